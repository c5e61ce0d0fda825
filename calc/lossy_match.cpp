// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Newton's method on the plate admittance, in C1 and C2.
#include "calc/lossy_match.h"

#include <cmath>
#include <complex>

namespace tavilo::calc {

namespace {

using Complex = std::complex<double>;

constexpr int kMaxSteps = 100;

}  // namespace

std::optional<PiNetworkComponents> RematchWithLosses(const PiNetworkComponents& network,
                                                     const PartQuality& quality) {
    if (!IsAnalyzableNetwork(network) || !(quality.coilQ > 0.0) ||
        !(quality.capacitorQ > 0.0)) {
        return std::nullopt;
    }
    const double omega = network.frequencyHz * network.twoPi;
    const PiNetworkComponents lossy = WithLosses(network, quality);
    // A capacitor with R = 1 / (w C Qc) in series has the admittance w C a,
    // a = (1/Qc + j) / (1 + 1/Qc^2): linear in C, which keeps the derivatives
    // simple. Without loss a = j.
    const double d = 1.0 / quality.capacitorQ;
    const Complex a = Complex(d, 1.0) / (1.0 + d * d);
    const Complex coil(lossy.lLossOhms, omega * network.lHenries);
    // What the C2 node sees besides C2: the antenna, or the antenna behind
    // the pi-L's second coil.
    const Complex load =
        network.l2Henries != 0.0
            ? 1.0 / Complex(network.antennaOhms + lossy.l2LossOhms, omega * network.l2Henries)
            : Complex(1.0 / network.antennaOhms, 0.0);
    const double y1 = 1.0 / network.plateOhms;

    double c1 = network.c1Farads;
    double c2 = network.c2Farads;
    for (int step = 0; step < kMaxSteps; ++step) {
        const Complex antennaNode = load + omega * c2 * a;
        const Complex branch = coil + 1.0 / antennaNode;
        const Complex mismatch = omega * c1 * a + 1.0 / branch - y1;
        // d/dC1 and d/dC2 of the plate admittance.
        const Complex byC1 = omega * a;
        const Complex byC2 = omega * a / (branch * branch * antennaNode * antennaNode);
        const double det = byC1.real() * byC2.imag() - byC2.real() * byC1.imag();
        const double step1 = (byC2.real() * mismatch.imag() - byC2.imag() * mismatch.real()) / det;
        const double step2 = (byC1.imag() * mismatch.real() - byC1.real() * mismatch.imag()) / det;
        if (!std::isfinite(step1) || !std::isfinite(step2)) return std::nullopt;
        c1 += step1;
        c2 += step2;
        if (std::fabs(step1) <= c1 * 1e-15 && std::fabs(step2) <= c2 * 1e-15) break;
    }
    if (!(c1 > 0.0) || !(c2 > 0.0)) return std::nullopt;

    PiNetworkComponents matched = network;
    matched.c1Farads = c1;
    matched.c2Farads = c2;
    matched = WithLosses(matched, quality);
    const Complex zin = PlateImpedanceOhms(matched, network.frequencyHz);
    if (!(std::abs(zin - network.plateOhms) <= network.plateOhms * 1e-12)) return std::nullopt;
    return matched;
}

}  // namespace tavilo::calc
