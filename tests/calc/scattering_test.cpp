// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
#include "calc/scattering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "calc/network_analysis.h"

namespace tavilo::calc {
namespace {

// The 3.5 MHz design of 5000 ohms to 50 ohms at Q0 12.
PiNetworkComponents Design35() {
    // The component values are fixed literals, not solved here, so these tests exercise only the
    // scattering and plate-impedance code and not the pi solver.
    PiNetworkComponents n;
    n.plateOhms = 5000.0;
    n.antennaOhms = 50.0;
    n.frequencyHz = 3.5e6;
    n.c1Farads = 104.00732740471194e-12;
    n.lHenries = 20.70292227768188e-6;
    n.c2Farads = 512.7492577084191e-12;
    return n;
}

TEST(PiNetworkScattering, ReflectionAtThePlateIsTheLadderMatch) {
    const PiNetworkComponents n = Design35();
    for (const double hz : {1.75e6, 3.5e6, 7e6, 17.5e6}) {
        const std::complex<double> zin = PlateImpedanceOhms(n, hz);
        // S11 must equal the reflection of the ladder's plate impedance against the plate
        // resistance. This is checked at half, one, two and five times the design frequency.
        const std::complex<double> expected = (zin - n.plateOhms) / (zin + n.plateOhms);
        const TwoPortScattering s = PiNetworkScattering(n, hz, n.plateOhms, n.antennaOhms);
        EXPECT_NEAR(std::abs(s.s11 - expected), 0.0, 1e-12) << hz;
    }
    const TwoPortScattering atF = PiNetworkScattering(n, 3.5e6, n.plateOhms, n.antennaOhms);
    // At the design frequency the match is close enough that |S11| stays below 0.001, a return
    // loss of more than 60 dB.
    EXPECT_LT(20.0 * std::log10(std::abs(atF.s11)), -60.0);
}

TEST(PiNetworkScattering, LosslessAndReciprocalAtAnyReference) {
    const PiNetworkComponents n = Design35();
    // The network has no loss resistances. So |S11|^2 + |S21|^2 must be 1 even with a 50 ohm plate
    // reference that badly mismatches it.
    for (const double r : {50.0, 5000.0}) {
        for (const double hz : {1e6, 3.5e6, 10.5e6}) {
            const TwoPortScattering s = PiNetworkScattering(n, hz, r, 50.0);
            EXPECT_NEAR(std::abs(s.s12 - s.s21), 0.0, 1e-12);
            EXPECT_NEAR(std::norm(s.s11) + std::norm(s.s21), 1.0, 1e-12);
            EXPECT_NEAR(std::norm(s.s22) + std::norm(s.s12), 1.0, 1e-12);
        }
    }
}

TEST(PiNetworkScattering, ALoneSeriesCoilBetweenEqualReferences) {
    // Z = jX between two R: S21 = 2R / (2R + jX), S11 = jX / (2R + jX).
    PiNetworkComponents n;
    n.lHenries = 1e-6;
    const double hz = 1e6;
    // X is about 6.283 ohms, so S21 is 100 / (100 + j6.283), a magnitude near 0.998.
    const std::complex<double> z(0.0, hz * kExactTwoPi * 1e-6);
    const TwoPortScattering s = PiNetworkScattering(n, hz, 50.0, 50.0);
    EXPECT_NEAR(std::abs(s.s21 - 100.0 / (100.0 + z)), 0.0, 1e-15);
    EXPECT_NEAR(std::abs(s.s11 - z / (100.0 + z)), 0.0, 1e-15);
    // With equal references, the symmetric coil reflects the same from either port.
    EXPECT_NEAR(std::abs(s.s22 - s.s11), 0.0, 1e-15);
}

}  // namespace
}  // namespace tavilo::calc
