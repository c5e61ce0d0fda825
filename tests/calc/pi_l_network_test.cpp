// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The pi-L: a pi down to an intermediate resistance, then an L section to the
// antenna. Its match, its harmonics against the plain pi's, its power balance
// with losses, and the chain-matrix S-parameters against the ladder reduction.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <optional>

#include "calc/l_section.h"
#include "calc/lossy_match.h"
#include "calc/network_analysis.h"
#include "calc/pi_network.h"
#include "calc/scattering.h"

namespace tavilo::calc {
namespace {

// A pi from R1 down to Rm at Q0, then the L section from Rm to R2, its shunt
// capacitance merged into C2.
PiNetworkComponents PiL(double r1, double r2, double rm, double q0, double f) {
    const PiNetworkInputs pi{r1, rm, q0, f, 0.0};
    PiNetworkComponents network = ComponentsOfDesign(pi, SolvePiNetwork(pi));
    const LSection section = SolveLSection(rm, r2, f);
    network.antennaOhms = r2;
    network.c2Farads = network.c2Farads + section.shuntFarads;
    network.l2Henries = section.seriesHenries;
    return network;
}

PiNetworkComponents Pi(double r1, double r2, double q0, double f) {
    const PiNetworkInputs pi{r1, r2, q0, f, 0.0};
    return ComponentsOfDesign(pi, SolvePiNetwork(pi));
}

TEST(PiLNetwork, PresentsThePlateImpedanceAndSuppressesHarmonicsMoreThanThePi) {
    for (const double f : {3.6e6, 14.2e6}) {
        SCOPED_TRACE(f);
        const PiNetworkAnalysis piL = AnalyzePiNetwork(PiL(3000, 50, 300, 12, f));
        const PiNetworkAnalysis pi = AnalyzePiNetwork(Pi(3000, 50, 12, f));
        ASSERT_TRUE(piL.analyzable);
        // Only the designs' rounded 2 pi stands between them and R1.
        EXPECT_LT(piL.match.relativeError, 1e-6);
        EXPECT_NEAR(piL.efficiency, 1.0, 1e-12);
        const double gain = piL.harmonics[0].attenuationDb - pi.harmonics[0].attenuationDb;
        EXPECT_GT(gain, 10.0);
        EXPECT_LT(gain, 20.0);
        for (int i = 1; i < kHarmonicCount; ++i) {
            EXPECT_GT(piL.harmonics[i].attenuationDb, pi.harmonics[i].attenuationDb);
        }
        // A bandwidth is found on both sides of f.
        EXPECT_LT(piL.bandwidth.lowerEdgeHz, f);
        EXPECT_GT(piL.bandwidth.upperEdgeHz, f);
        EXPECT_GT(piL.bandwidth.operatingQ, 2.0);
    }
}

TEST(PiLNetwork, TheLSectionAloneMatchesRmToTheAntenna) {
    const LSection section = SolveLSection(300, 50, 7e6);
    const double omega = 7e6 * kRoundedTwoPi;
    // 50 + jX_L in parallel with the shunt capacitor is Rm.
    const std::complex<double> load(50.0, omega * section.seriesHenries);
    const std::complex<double> z =
        1.0 / (1.0 / load + std::complex<double>(0.0, omega * section.shuntFarads));
    EXPECT_NEAR(z.real(), 300.0, 1e-9);
    EXPECT_NEAR(z.imag(), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(section.q, std::sqrt(5.0));
    for (const double rm : {50.0, 20.0, 0.0, -300.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(SolveLSection(rm, 50, 7e6).seriesHenries)) << rm;
    }
}

TEST(PiLNetwork, PowerBalancesWithTheSecondCoilsLossAndRematchingRestoresTheMatch) {
    const PiNetworkComponents lossless = PiL(3000, 50, 300, 12, 7.1e6);
    const PartQuality quality{200, 800};
    const PiNetworkComponents lossy = WithLosses(lossless, quality);
    EXPECT_GT(lossy.l2LossOhms, 0.0);
    const PiNetworkStress stress = AnalyzeStress(lossy, 1000);
    const double losses =
        stress.c1.lossWatts + stress.l.lossWatts + stress.c2.lossWatts + stress.l2.lossWatts;
    EXPECT_GT(stress.l2.lossWatts, 0.0);
    EXPECT_NEAR(stress.plateWatts, 1000 + losses, 1e-9 * stress.plateWatts);
    // L2 carries the antenna current.
    EXPECT_NEAR(stress.l2.rmsAmps, std::sqrt(1000.0 / 50.0), 1e-9);

    const std::optional<PiNetworkComponents> matched = RematchWithLosses(lossless, quality);
    ASSERT_TRUE(matched.has_value());
    EXPECT_EQ(matched->l2Henries, lossless.l2Henries);
    EXPECT_LT(AnalyzePiNetwork(*matched).match.relativeError, 1e-12);
}

TEST(PiLNetwork, ChainMatrixAndLadderReductionAgree) {
    const PiNetworkComponents network = WithLosses(PiL(5000, 50, 300, 12, 3.5e6), {250, 1000});
    for (const double f : {3.5e6, 7e6, 17.5e6}) {
        const TwoPortScattering s = PiNetworkScattering(network, f, 5000, 50);
        const std::complex<double> zin = PlateImpedanceOhms(network, f);
        EXPECT_LT(std::abs(s.s11 - (zin - 5000.0) / (zin + 5000.0)), 1e-12) << f;
        EXPECT_LT(std::abs(s.s12 - s.s21), 1e-12) << f;
    }
}

}  // namespace
}  // namespace tavilo::calc
