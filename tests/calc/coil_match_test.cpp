// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The pi for a given coil against the Q0 designs: handed the L a Q0 design
// chose, it must give back that design's Q1, Q2, C1 and C2.
#include "calc/coil_match.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "calc/angular.h"
#include "calc/network_analysis.h"
#include "calc/pi_network.h"

namespace tavilo::calc {
namespace {

struct DesignCase {
    const char* name;
    double plateOhms;
    double antennaOhms;
    double q0;
    double frequencyHz;
};

void PrintTo(const DesignCase& c, std::ostream* os) {
    *os << c.name;
}

class CoilMatchOfADesign : public testing::TestWithParam<DesignCase> {};

TEST_P(CoilMatchOfADesign, GivesBackTheDesignThatChoseTheCoil) {
    const DesignCase& c = GetParam();
    const PiNetworkInputs inputs{c.plateOhms, c.antennaOhms, c.q0, c.frequencyHz, 0.0};
    const PiNetworkResult design = SolvePiNetwork(inputs);
    const CoilMatch match =
        MatchWithCoil(c.plateOhms, c.antennaOhms, c.frequencyHz, design.lHenries,
                      BranchOfLoadedQ(c.plateOhms, c.antennaOhms, c.q0), kRoundedTwoPi);
    ASSERT_TRUE(match.matched);
    constexpr double kTolerance = 1e-9;
    EXPECT_NEAR(match.inputQ / design.inputQ, 1.0, kTolerance);
    EXPECT_NEAR(match.outputQ / design.outputQ, 1.0, kTolerance);
    EXPECT_NEAR(match.loadedQ / design.loadedQ, 1.0, kTolerance);
    EXPECT_NEAR(match.c1Farads / design.c1Farads, 1.0, kTolerance);
    EXPECT_NEAR(match.c2Farads / design.c2Farads, 1.0, kTolerance);
}

TEST_P(CoilMatchOfADesign, PresentsThePlateImpedanceToTheAnalysis) {
    const DesignCase& c = GetParam();
    const PiNetworkResult design =
        SolvePiNetwork({c.plateOhms, c.antennaOhms, c.q0, c.frequencyHz, 0.0});
    // A coil a little off the design's, matched on the design's branch.
    const CoilMatchBranch branch = BranchOfLoadedQ(c.plateOhms, c.antennaOhms, c.q0);
    const double l = design.lHenries * (branch == CoilMatchBranch::HigherQ ? 0.9 : 1.01);
    const CoilMatch match = MatchWithCoil(c.plateOhms, c.antennaOhms, c.frequencyHz, l, branch);
    ASSERT_TRUE(match.matched);
    PiNetworkComponents network;
    network.plateOhms = c.plateOhms;
    network.antennaOhms = c.antennaOhms;
    network.frequencyHz = c.frequencyHz;
    network.c1Farads = match.c1Farads;
    network.lHenries = l;
    network.c2Farads = match.c2Farads;
    EXPECT_LT(AnalyzePiNetwork(network).match.relativeError, 1e-12);
    // Along the higher-Q branch a smaller coil raises Q; along the lower-Q
    // one a larger coil does.
    EXPECT_GT(match.loadedQ, design.loadedQ);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, CoilMatchOfADesign,
    testing::Values(DesignCase{"step_down_3_5_mhz", 5000, 50, 12, 3.5e6},
                    DesignCase{"step_down_28_mhz", 2000, 75, 15, 28.85e6},
                    DesignCase{"near_the_q0_bound", 1000, 75.7, 3.6, 7e6},
                    DesignCase{"high_ratio_1_8_mhz", 8000, 50, 20, 1.85e6}),
    [](const testing::TestParamInfo<DesignCase>& param) { return param.param.name; });

TEST(CoilMatch, TheLargestCoilIsTheLastThatMatches) {
    const double largest = LargestMatchingCoilHenries(1000, 75.7, 7e6);
    const CoilMatch atLargest = MatchWithCoil(1000, 75.7, 7e6, largest);
    ASSERT_TRUE(atLargest.matched);
    // There the virtual resistance is R1 R2 / (R1 + R2).
    // (R1 R2 - X^2 cancels there, so only to about the root of the rounding.)
    EXPECT_NEAR(atLargest.virtualOhms / (1000 * 75.7 / 1075.7), 1.0, 1e-6);
    EXPECT_FALSE(MatchWithCoil(1000, 75.7, 7e6, largest * 1.000001).matched);
    EXPECT_FALSE(
        MatchWithCoil(1000, 75.7, 7e6, largest * 1.000001, CoilMatchBranch::LowerQ).matched);
}

TEST(CoilMatch, TheLowerQBranchEndsWhereQ2Vanishes) {
    // There Rv = R2: X = sqrt(R2 (R1 - R2)), Q0 the bound sqrt(R1/R2 - 1).
    const double x = std::sqrt(75.7 * (1000 - 75.7));
    const double l = x / (7e6 * kExactTwoPi);
    const CoilMatch above = MatchWithCoil(1000, 75.7, 7e6, l * 1.001, CoilMatchBranch::LowerQ);
    ASSERT_TRUE(above.matched);
    EXPECT_NEAR(above.loadedQ, MinimumQ0(1000, 75.7), 0.1);
    EXPECT_FALSE(MatchWithCoil(1000, 75.7, 7e6, l * 0.999, CoilMatchBranch::LowerQ).matched);
}

TEST(CoilMatch, InputsThatAreNoNetworkMatchNothing) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const double bad : {0.0, -1.0, kNaN, kInf}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(MatchWithCoil(bad, 50, 7e6, 3e-6).matched);
        EXPECT_FALSE(MatchWithCoil(1000, bad, 7e6, 3e-6).matched);
        EXPECT_FALSE(MatchWithCoil(1000, 50, bad, 3e-6).matched);
        const CoilMatch none = MatchWithCoil(1000, 50, 7e6, bad);
        EXPECT_FALSE(none.matched);
        EXPECT_TRUE(std::isnan(none.c1Farads) && std::isnan(none.c2Farads));
    }
}

}  // namespace
}  // namespace tavilo::calc
