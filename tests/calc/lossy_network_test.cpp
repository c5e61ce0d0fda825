// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A pi network with lossy parts: a published lossy design, the power balance,
// the textbook efficiency 1 - Q_loaded / Q_unloaded, and matching again.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "calc/coil_match.h"
#include "calc/lossy_match.h"
#include "calc/network_analysis.h"
#include "calc/pi_network.h"

namespace tavilo::calc {
namespace {

constexpr double kLossless = std::numeric_limits<double>::infinity();

// The lossless pi for a coil, as a network.
PiNetworkComponents AroundCoil(double r1, double r2, double f, double l) {
    const CoilMatch match = MatchWithCoil(r1, r2, f, l);
    PiNetworkComponents network;
    network.plateOhms = r1;
    network.antennaOhms = r2;
    network.frequencyHz = f;
    network.c1Farads = match.c1Farads;
    network.lHenries = l;
    network.c2Farads = match.c2Farads;
    return network;
}

TEST(LossyNetwork, MatchesThePublishedLossyDesign) {
    // 7 MHz, 1000 ohms to 75.7 ohms, a 3.000 uH coil of unloaded Q 250,
    // matched with its loss: C1 213.010 pF, C2 738.782 pF, 95.315 %.
    const std::optional<PiNetworkComponents> matched =
        RematchWithLosses(AroundCoil(1000, 75.7, 7e6, 3e-6), {250, kLossless});
    ASSERT_TRUE(matched.has_value());
    EXPECT_NEAR(matched->c1Farads * 1e12, 213.010, 0.0005);
    EXPECT_NEAR(matched->c2Farads * 1e12, 738.782, 0.0005);
    EXPECT_EQ(matched->lHenries, 3e-6);
    const PiNetworkAnalysis analysis = AnalyzePiNetwork(*matched);
    EXPECT_NEAR(analysis.efficiency * 100, 95.315, 0.0005);
    EXPECT_LT(analysis.match.relativeError, 1e-12);
}

TEST(LossyNetwork, LosesToTheCoilWhatTheTextbookRuleSays) {
    // With a coil of high unloaded Q, efficiency is 1 - Q0 / QU to a fraction
    // of a percent: the coil stores Q0 times the power delivered.
    const PiNetworkInputs inputs{5000, 50, 12, 3.5e6, 0};
    for (const double coilQ : {300.0, 1000.0, 3000.0}) {
        SCOPED_TRACE(coilQ);
        const PiNetworkComponents network =
            WithLosses(ComponentsOfDesign(inputs, SolvePiNetwork(inputs)), {coilQ, kLossless});
        const double efficiency = AnalyzePiNetwork(network).efficiency;
        EXPECT_NEAR(efficiency, 1.0 - 12.0 / coilQ, 0.002);
        EXPECT_LT(efficiency, 1.0);
    }
}

TEST(LossyNetwork, PowerFromThePlateIsTheAntennasAndThePartsLosses) {
    const PiNetworkInputs inputs{3000, 50, 12, 14.175e6, 0};
    const PiNetworkComponents network =
        WithLosses(ComponentsOfDesign(inputs, SolvePiNetwork(inputs)), {200, 1000});
    EXPECT_GT(network.lLossOhms, 0.0);
    EXPECT_GT(network.c1LossOhms, 0.0);
    EXPECT_GT(network.c2LossOhms, 0.0);
    const PiNetworkStress stress = AnalyzeStress(network, 1000);
    const double losses = stress.c1.lossWatts + stress.l.lossWatts + stress.c2.lossWatts;
    EXPECT_NEAR(stress.plateWatts, 1000 + losses, 1e-9 * stress.plateWatts);
    EXPECT_GT(stress.l.lossWatts, stress.c1.lossWatts);
    // The same balance gives the efficiency.
    EXPECT_NEAR(AnalyzePiNetwork(network).efficiency, 1000 / stress.plateWatts, 1e-12);
}

TEST(LossyNetwork, RematchingRestoresThePlateImpedanceWithCapacitorLossesToo) {
    const PiNetworkInputs inputs{3000, 50, 12, 14.175e6, 0};
    const PiNetworkComponents design = ComponentsOfDesign(inputs, SolvePiNetwork(inputs));
    const PartQuality quality{150, 500};
    // The losses alone spoil the match ...
    EXPECT_GT(AnalyzePiNetwork(WithLosses(design, quality)).match.relativeError, 0.01);
    // ... and C1, C2 solved again restore it, with L kept.
    const std::optional<PiNetworkComponents> matched = RematchWithLosses(design, quality);
    ASSERT_TRUE(matched.has_value());
    EXPECT_EQ(matched->lHenries, design.lHenries);
    EXPECT_LT(AnalyzePiNetwork(*matched).match.relativeError, 1e-12);
    // Each capacitor's loss follows its new value.
    const double omega = design.frequencyHz * design.twoPi;
    EXPECT_DOUBLE_EQ(matched->c2LossOhms, 1.0 / (omega * matched->c2Farads * 500));
}

TEST(LossyNetwork, ACoilTooPoorToDeliverThePlateImpedanceIsNoMatch) {
    // A coil whose loss resistance alone is near R2 cannot be matched around.
    const PiNetworkComponents network = AroundCoil(1000, 75.7, 7e6, 3e-6);
    EXPECT_FALSE(RematchWithLosses(network, {1.0, kLossless}).has_value());
    PiNetworkComponents broken = network;
    broken.lHenries = -1;
    EXPECT_FALSE(RematchWithLosses(broken, {250, kLossless}).has_value());
}

}  // namespace
}  // namespace tavilo::calc
