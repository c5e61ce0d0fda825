// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// S-parameters from the chain (ABCD) matrix of the pi network.
#include "calc/scattering.h"

#include <cmath>

namespace tavilo::calc {

TwoPortScattering PiNetworkScattering(const PiNetworkComponents& network, double frequencyHz,
                                      double port1Ohms, double port2Ohms) {
    using Complex = std::complex<double>;
    const double omega = frequencyHz * network.twoPi;
    // Shunt C1 at port 1, series L, shunt C2 at port 2, with their losses.
    const Complex y1 = CapacitorAdmittance(omega, network.c1Farads, network.c1LossOhms);
    const Complex z = CoilImpedance(omega, network.lHenries, network.lLossOhms);
    const Complex y2 = CapacitorAdmittance(omega, network.c2Farads, network.c2LossOhms);

    // Shunt y1, series z, shunt y2, multiplied out.
    const Complex a = 1.0 + z * y2;
    Complex b = z;
    const Complex c = y1 + y2 + y1 * z * y2;
    Complex d = 1.0 + z * y1;
    if (network.l2Henries != 0.0) {
        // Then the pi-L's second coil in series: times [1 z2; 0 1].
        const Complex z2 = CoilImpedance(omega, network.l2Henries, network.l2LossOhms);
        b = a * z2 + b;
        d = c * z2 + d;
    }

    // For real reference resistances R1 and R2:
    //   S11 = (A R2 + B - C R1 R2 - D R1) / den
    //   S22 = (-A R2 + B - C R1 R2 + D R1) / den
    //   S21 = 2 sqrt(R1 R2) / den, S12 = 2 (AD - BC) sqrt(R1 R2) / den
    // with den = A R2 + B + C R1 R2 + D R1.
    const double r1 = port1Ohms;
    const double r2 = port2Ohms;
    const Complex aR2 = a * r2;
    const Complex cR1R2 = c * (r1 * r2);
    const Complex dR1 = d * r1;
    const Complex den = aR2 + b + cR1R2 + dR1;
    const double root = 2.0 * std::sqrt(r1 * r2);
    TwoPortScattering s;
    s.s11 = (aR2 + b - cR1R2 - dR1) / den;
    s.s22 = (-aR2 + b - cR1R2 + dR1) / den;
    s.s21 = root / den;
    s.s12 = (a * d - b * c) * root / den;
    return s;
}

}  // namespace tavilo::calc
