// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The pi network as a two-port, for a network analyser or a circuit
// simulator: its scattering parameters at any frequency and reference
// resistances.
#pragma once

#include <complex>

#include "calc/network_analysis.h"

namespace tavilo::calc {

// S-parameters of a two-port. Port 1 is the plate node, port 2 the antenna
// node; the antenna resistance is not part of the two-port but the load on
// port 2.
struct TwoPortScattering {
    std::complex<double> s11;
    std::complex<double> s21;
    std::complex<double> s12;
    std::complex<double> s22;
};

// The C1-L-C2 two-port at frequencyHz (angular frequency with the network's
// twoPi), referred to the real resistances port1Ohms and port2Ohms (> 0).
// With the design's plate and antenna resistances as references, S11 at f is
// the reflection the plate sees, so a matched design has S11 near 0 there.
TwoPortScattering PiNetworkScattering(const PiNetworkComponents& network, double frequencyHz,
                                      double port1Ohms, double port2Ohms);

}  // namespace tavilo::calc
