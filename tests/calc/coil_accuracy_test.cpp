// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Nagaoka's coefficient against published values and its known limits, the
// current sheet against the long-solenoid formula, and the short-coil limit
// of Wheeler's formula.
#include "calc/coil_accuracy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

#include "calc/coil.h"
#include "tests/param_name.h"

namespace tavilo::calc {
namespace {

constexpr double kPi = std::numbers::pi;

struct PublishedNagaoka {
    double diameterOverLength;
    double coefficient;  // four decimals, as tabulated
    friend void PrintTo(const PublishedNagaoka& c, std::ostream* os) {
        *os << "D/l=" << c.diameterOverLength;
    }
};

class NagaokaTable : public ::testing::TestWithParam<PublishedNagaoka> {};

TEST_P(NagaokaTable, AgreesToTheTabulatedFourDecimals) {
    const PublishedNagaoka& c = GetParam();
    EXPECT_NEAR(NagaokaCoefficient(c.diameterOverLength), c.coefficient, 0.5e-4);
}

INSTANTIATE_TEST_SUITE_P(Published, NagaokaTable,
                         ::testing::Values(PublishedNagaoka{1.0, 0.6884},
                                           PublishedNagaoka{2.0, 0.5255},
                                           PublishedNagaoka{10.0, 0.2033}),
                         tavilo::testing::PrintedName());

TEST(NagaokaCoefficient, ApproachesTheLongAndShortCoilSeries) {
    // Long coil: K = 1 - 4 (D/l) / (3 pi) + (D/l)^2 / 8 - ...
    for (const double ratio : {1e-9, 1e-6, 1e-3}) {
        EXPECT_NEAR(NagaokaCoefficient(ratio),
                    1.0 - 4.0 * ratio / (3.0 * kPi) + ratio * ratio / 8.0,
                    ratio * ratio * ratio + 1e-15)
            << ratio;
    }
    EXPECT_EQ(NagaokaCoefficient(0.0), 1.0);
    // Short coil: K = (2/pi) (l/D) (ln(4 D/l) - 1/2) + O((l/D)^2 ln(D/l)).
    for (const double ratio : {100.0, 1000.0}) {
        const double expected = 2.0 / kPi / ratio * (std::log(4.0 * ratio) - 0.5);
        EXPECT_NEAR(NagaokaCoefficient(ratio), expected, expected * 2.0 / ratio) << ratio;
    }
    EXPECT_EQ(NagaokaCoefficient(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_TRUE(std::isnan(NagaokaCoefficient(-1.0)));
    EXPECT_TRUE(std::isnan(NagaokaCoefficient(std::numeric_limits<double>::quiet_NaN())));
}

TEST(NagaokaCoefficient, IsSmoothWhereTheSeriesHandsOverToTheIntegrals) {
    // k^2 = 1/4 at D/l = 1/sqrt(3): the two ways of forming K - E meet there.
    const double handOver = 1.0 / std::sqrt(3.0);
    const double below = NagaokaCoefficient(std::nextafter(handOver, 0.0));
    const double above = NagaokaCoefficient(std::nextafter(handOver, 1.0));
    EXPECT_NEAR(below, above, 1e-15);
}

TEST(CurrentSheetInductance, LongCoilIsMu0N2AOverLength) {
    // 100 turns, 0.01 in across, 100 in long: K = 1 - 4.2e-5, in SI units with
    // the CODATA 2018 mu0.
    const double mu0 = 1.25663706212e-6;
    const double metresPerInch = 0.0254;
    const double area = kPi * std::pow(0.01 * metresPerInch / 2.0, 2);
    const double expectedUh =
        mu0 * 100.0 * 100.0 * area / (100.0 * metresPerInch) * NagaokaCoefficient(1e-4) * 1e6;
    EXPECT_NEAR(CurrentSheetInductanceUh(100, 0.01, 100), expectedUh, expectedUh * 1e-8);
    EXPECT_NEAR(NagaokaCoefficient(1e-4), 1.0 - 4e-4 / (3.0 * kPi) + 1e-8 / 8.0, 1e-12);
}

TEST(CompareWithCurrentSheet, ReportsTheShapeAndBothInductances) {
    // 14 turns, 2 in across, 0.5 in long: Wheeler gives exactly 14 uH.
    const CoilAccuracy coil = CompareWithCurrentSheet(14, 2, 0.5);
    EXPECT_EQ(coil.lengthToDiameter, 0.25);
    EXPECT_EQ(coil.wheelerUh, 14.0);
    EXPECT_EQ(coil.nagaokaCoefficient, NagaokaCoefficient(4.0));
    EXPECT_NEAR(coil.currentSheetUh, CurrentSheetInductanceUh(14, 2, 0.5), 1e-12);
    EXPECT_NEAR(coil.wheelerDifferencePercent, 100.0 * (14.0 / coil.currentSheetUh - 1.0), 1e-12);
    EXPECT_TRUE(coil.wheelerReadsLow);
    // The difference belongs to the shape, so it survives zero turns.
    EXPECT_EQ(CompareWithCurrentSheet(0, 2, 0.5).wheelerDifferencePercent,
              coil.wheelerDifferencePercent);
}

TEST(CompareWithCurrentSheet, WheelerReadsLowByMoreThanHalfAPercentBelowFourTenths) {
    // The warning's claim, over a fine sweep of lengths under 0.4 D.
    for (int thousandths = 1; thousandths < 400; ++thousandths) {
        const double lengthToDiameter = thousandths / 1000.0;
        const CoilAccuracy coil = CompareWithCurrentSheet(10, 1.0, lengthToDiameter);
        EXPECT_LT(coil.wheelerDifferencePercent, -0.5) << lengthToDiameter;
        EXPECT_TRUE(coil.wheelerReadsLow) << lengthToDiameter;
    }
    // At 0.4 D itself it still reads 0.54 % low, and the flag goes off.
    const CoilAccuracy atLimit = CompareWithCurrentSheet(10, 2.5, 1.0);
    EXPECT_NEAR(atLimit.wheelerDifferencePercent, -0.544, 0.001);
    EXPECT_FALSE(atLimit.wheelerReadsLow);
    // A little longer the error is within 0.5 %, and the coil of equal length
    // and diameter is within 0.1 %.
    EXPECT_GT(CompareWithCurrentSheet(10, 1.0, 0.41).wheelerDifferencePercent, -0.5);
    EXPECT_NEAR(CompareWithCurrentSheet(10, 1.0, 1.0).wheelerDifferencePercent, -0.096, 0.001);
}

struct WindingCase {
    double turns;
    double diameterIn;
    double lengthIn;
    const char* notPhysical;
    bool comparable;
    friend void PrintTo(const WindingCase& c, std::ostream* os) {
        *os << c.turns << " turns, " << c.diameterIn << " in x " << c.lengthIn << " in";
    }
};

class HostileWinding : public ::testing::TestWithParam<WindingCase> {};

// A comparison that cannot be made gives no difference and no advice, and a
// negative size is named instead of compared.
TEST_P(HostileWinding, IsComparedOnlyWhenTheComparisonMeansSomething) {
    const WindingCase& c = GetParam();
    const CoilAccuracy coil = CompareWithCurrentSheet(c.turns, c.diameterIn, c.lengthIn);
    EXPECT_EQ(coil.notPhysical, c.notPhysical);
    EXPECT_EQ(coil.comparable, c.comparable);
    if (c.comparable) {
        EXPECT_TRUE(std::isfinite(coil.wheelerDifferencePercent));
    } else {
        EXPECT_TRUE(std::isnan(coil.wheelerDifferencePercent));
        EXPECT_FALSE(coil.wheelerReadsLow);
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Windings, HostileWinding,
    ::testing::Values(WindingCase{14, 2, 0.5, "", true}, WindingCase{0, 2, 0.5, "", true},
                      WindingCase{-10, 1, 1, "negative turns", false},
                      WindingCase{10, -1, 1, "negative diameter", false},
                      WindingCase{10, 2, -0.5, "negative length", false},
                      // The signs cancel in D / Len, and N^2 hides the turns'.
                      WindingCase{14, -2, -0.5, "negative diameter and length", false},
                      WindingCase{-1, -1, -1, "negative turns, diameter and length", false},
                      WindingCase{-3, 1, -1, "negative turns and length", false},
                      WindingCase{kNaN, 2, 0.5, "", false}, WindingCase{10, 1, 0, "", false},
                      WindingCase{10, 0, 1, "", false}, WindingCase{1e300, 1, 1, "", false},
                      WindingCase{10, kNaN, 1, "", false}));

}  // namespace
}  // namespace tavilo::calc
