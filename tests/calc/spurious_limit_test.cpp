// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The spurious-emission limit and the harmonics held against it.
#include "calc/spurious_limit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace tavilo::calc {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(CommonSpuriousLimitDb, Is43PlusTenLogOfThePower) {
    EXPECT_DOUBLE_EQ(CommonSpuriousLimitDb(1.0), 43.0);
    EXPECT_DOUBLE_EQ(CommonSpuriousLimitDb(100.0), 63.0);
    EXPECT_DOUBLE_EQ(CommonSpuriousLimitDb(1000.0), 73.0);
    // 10 log10(1500) is about 31.76, so the limit is about 74.76 dB. A negative power has no
    // logarithm and gives NaN.
    EXPECT_NEAR(CommonSpuriousLimitDb(1500.0), 74.76, 0.005);
    EXPECT_TRUE(std::isnan(CommonSpuriousLimitDb(-1.0)));
}

// This is one row of the parameter table. limitDb is compared only when the outcome is Limit; for
// every other outcome the returned limit must be NaN.
struct RuleCase {
    SpuriousRule rule;
    double frequencyHz;
    std::optional<double> watts;
    RuleLimit::Outcome outcome;
    double limitDb;  // for RuleLimit::Outcome::Limit
    // PrintTo lets gtest name a failing row by its rule, frequency and power instead of dumping
    // raw bytes.
    friend void PrintTo(const RuleCase& c, std::ostream* os) {
        *os << (c.rule == SpuriousRule::Itu ? "itu " : "fcc ") << c.frequencyHz << " Hz "
            << (c.watts ? std::to_string(*c.watts) : std::string("no power")) << " W";
    }
};

class RuleLimits : public ::testing::TestWithParam<RuleCase> {};

// The outcome is checked first with ASSERT, because limitDb means something only for Limit. Any
// other outcome must leave it NaN so it cannot pass for a figure.
TEST_P(RuleLimits, TakeTheRowOfTheFrequencyAndNeverFallBelow0Db) {
    const RuleCase& c = GetParam();
    const RuleLimit limit = SpuriousLimitByRule(c.rule, c.frequencyHz, c.watts);
    ASSERT_EQ(limit.outcome, c.outcome);
    if (c.outcome == RuleLimit::Outcome::Limit) {
        EXPECT_NEAR(limit.limitDb, c.limitDb, 1e-9);
        EXPECT_FALSE(limit.source.empty());
        EXPECT_FALSE(limit.formula.empty());
    } else {
        EXPECT_TRUE(std::isnan(limit.limitDb));
    }
}

using Outcome = RuleLimit::Outcome;
constexpr auto kItu = SpuriousRule::Itu;
constexpr auto kFcc = SpuriousRule::Fcc;

// In these rows, ITU at 1e-4 W gives 43 - 40 = 3 dB, and 1e-5 W would give -7, hence
// PowerTooSmall. For FCC at 144 MHz, 1 W is capped at 25 uW, 46.02 dB. 0.1 W at 40 dB below lands
// exactly on 10 uW. 0.01 W is held at the 10 uW floor, 30 dB. 1e-5 W gives 0 dB, and 1e-6 W is
// below the floor.
INSTANTIATE_TEST_SUITE_P(
    Rows, RuleLimits,
    ::testing::Values(
        // Below 30 MHz the international rule stops at 50 dB: 73 dB at 1 kW
        // would ask more than it does.
        RuleCase{kItu, 3.5e6, 1000.0, Outcome::Limit, 50.0},
        RuleCase{kItu, 29.999999e6, 1500.0, Outcome::Limit, 50.0},
        RuleCase{kItu, 3.5e6, 1.0, Outcome::Limit, 43.0},
        RuleCase{kItu, 7e6, 5.0, Outcome::Limit, 43.0 + 10.0 * std::log10(5.0)},
        RuleCase{kItu, 1.8e6, 1e-4, Outcome::Limit, 3.0},
        // From 30 MHz up: 70 dB at most.
        RuleCase{kItu, 30e6, 1000.0, Outcome::Limit, 70.0},
        RuleCase{kItu, 50e6, 100.0, Outcome::Limit, 63.0},
        RuleCase{kItu, 1e9, 1e6, Outcome::Limit, 70.0},
        RuleCase{kItu, 3.5e6, std::nullopt, Outcome::NeedsPower, 0.0},
        RuleCase{kItu, kNaN, 100.0, Outcome::NoFigure, 0.0},
        RuleCase{kItu, 3.5e6, 1e-5, Outcome::PowerTooSmall, 0.0},
        RuleCase{kItu, 50e6, 1e-9, Outcome::PowerTooSmall, 0.0},
        // The US rule: 43 dB below 30 MHz whatever the power.
        RuleCase{kFcc, 7e6, std::nullopt, Outcome::Limit, 43.0},
        RuleCase{kFcc, 29.999999e6, 1e-9, Outcome::Limit, 43.0},
        RuleCase{kFcc, 0.0, 1000.0, Outcome::Limit, 43.0},
        // 60 dB from 30 to 225 MHz above 25 W (and without a power).
        RuleCase{kFcc, 30e6, std::nullopt, Outcome::Limit, 60.0},
        RuleCase{kFcc, 50e6, 1000.0, Outcome::Limit, 60.0},
        RuleCase{kFcc, 225e6, 25.0001, Outcome::Limit, 60.0},
        RuleCase{kFcc, 144e6, 25.0, Outcome::Limit, 60.0},
        // 25 W or less: 25 uW at most, 40 dB below, not below 10 uW.
        RuleCase{kFcc, 144e6, 1.0, Outcome::Limit, 10.0 * std::log10(1.0 / 25e-6)},
        RuleCase{kFcc, 144e6, 0.1, Outcome::Limit, 40.0},
        RuleCase{kFcc, 144e6, 0.01, Outcome::Limit, 30.0},
        RuleCase{kFcc, 144e6, 1e-5, Outcome::Limit, 0.0},
        RuleCase{kFcc, 144e6, 1e-6, Outcome::PowerTooSmall, 0.0},
        RuleCase{kFcc, 225.000001e6, 1000.0, Outcome::NoFigure, 0.0},
        RuleCase{kFcc, kNaN, std::nullopt, Outcome::NoFigure, 0.0}));

// The ITU threshold lies between 1e-5 and 1e-4 W, and the FCC one between 9.99e-6 and 1e-5 W. The
// loop then checks that SmallestCarrierWatts is exactly that edge: the next double above it holds
// and 0.1% below it fails.
TEST(RuleHoldsAtPower, IsFalseExactlyWhereSomeRowWouldGiveALimitBelow0Db) {
    EXPECT_TRUE(RuleHoldsAtPower(kItu, 1e-4));
    EXPECT_FALSE(RuleHoldsAtPower(kItu, 1e-5));
    EXPECT_TRUE(RuleHoldsAtPower(kFcc, 1e-5));
    EXPECT_FALSE(RuleHoldsAtPower(kFcc, 9.99e-6));
    for (const SpuriousRule rule : {kItu, kFcc}) {
        EXPECT_TRUE(RuleHoldsAtPower(rule, std::nextafter(SmallestCarrierWatts(rule), 1.0)));
        EXPECT_FALSE(RuleHoldsAtPower(rule, SmallestCarrierWatts(rule) * 0.999));
        // Over powers from a picowatt to a terawatt and frequencies across
        // every row, a power the rule holds at never gives a limit below 0.
        for (double watts = 1e-12; watts < 1e12; watts *= 1.7) {
            for (const double hz : {1e5, 29.9e6, 30e6, 100e6, 225e6, 226e6, 2e9}) {
                const RuleLimit limit = SpuriousLimitByRule(rule, hz, watts);
                if (limit.outcome == Outcome::Limit) {
                    EXPECT_GE(limit.limitDb, 0.0) << watts << " W at " << hz;
                }
                // A PowerTooSmall from any row must make the rule fail at that power as a whole.
                if (limit.outcome == Outcome::PowerTooSmall) {
                    EXPECT_FALSE(RuleHoldsAtPower(rule, watts)) << watts << " W at " << hz;
                }
            }
        }
    }
}

// Only the first two entries are set from the arguments, each as harmonic number, frequency and
// attenuation in dB.
PiNetworkAnalysis WithHarmonics(double second, double third) {
    PiNetworkAnalysis analysis;
    analysis.harmonics[0] = {2, 7e6, second};
    analysis.harmonics[1] = {3, 10.5e6, third};
    analysis.harmonics[2] = {4, 14e6, 99.0};  // never held to the limit
    return analysis;
}

TEST(CheckHarmonicsAgainstLimit, PassesAtOrAboveTheLimitOnly) {
    const auto checks = CheckHarmonicsAgainstLimit(WithHarmonics(33.25, 44.0), 44.0);
    EXPECT_EQ(checks[0].harmonic, 2);
    EXPECT_FALSE(checks[0].meetsLimit);
    // The margin is the attenuation minus the limit: 33.25 - 44 = -10.75. Both values are exact in
    // binary, so the margin is compared exactly.
    EXPECT_DOUBLE_EQ(checks[0].marginDb, -10.75);
    EXPECT_EQ(checks[1].harmonic, 3);
    EXPECT_TRUE(checks[1].meetsLimit);  // equal to the limit
    EXPECT_EQ(checks[1].marginDb, 0.0);
}

// Any comparison with NaN is false, so an unknown attenuation or an unknown limit fails the check
// rather than passing it.
TEST(CheckHarmonicsAgainstLimit, ANaNNeverPasses) {
    const auto unknown = CheckHarmonicsAgainstLimit(WithHarmonics(kNaN, 50.0), 40.0);
    EXPECT_FALSE(unknown[0].meetsLimit);
    EXPECT_TRUE(unknown[1].meetsLimit);
    const auto noLimit = CheckHarmonicsAgainstLimit(WithHarmonics(50.0, 50.0), kNaN);
    EXPECT_FALSE(noLimit[0].meetsLimit);
    EXPECT_FALSE(noLimit[1].meetsLimit);
}

}  // namespace
}  // namespace tavilo::calc
