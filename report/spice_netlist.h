// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A SPICE netlist of a pi network, for a circuit simulator: ngspice runs it as
// it is (ngspice -b FILE.cir) and prints the plate's input impedance and the
// transfer at f and its harmonics.
#pragma once

#include <span>
#include <string>

#include "calc/network_analysis.h"

namespace tavilo::report {

// The netlist, ASCII. designLines are comments that say which design made
// it. The plate is a 2 V AC source behind the plate resistance, so that a
// matched network has 1 V at the plate; the .control block sweeps 0.5 f to
// 5.5 f and then prints, at f, 2 f ... 5 f, zin = V(plate) / I and
// z21 = V(antenna) / I, I being the current into the network.
std::string SpiceNetlist(const calc::PiNetworkComponents& network,
                         std::span<const std::string> designLines);

}  // namespace tavilo::report
