// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Matching again with losses: a network whose coil and capacitors lose power
// no longer presents the plate impedance it was designed for. Keeping L, C1
// and C2 are solved again so that it does.
#pragma once

#include <optional>

#include "calc/network_analysis.h"

namespace tavilo::calc {

// The network with its loss resistances (WithLosses) and C1, C2 chosen so
// that its Zin at f is R1 to within 1e-12 relative; L (and L2), R1, R2 and f
// as given, the capacitors' loss resistances following their new values.
// Starts from
// the network's own C1 and C2 (a lossless design), so it finds the match
// nearest to it. Nullopt when the network is not analyzable or no match with
// positive C1 and C2 is found (losses so large that the coil cannot deliver
// R1 any more).
std::optional<PiNetworkComponents> RematchWithLosses(const PiNetworkComponents& network,
                                                     const PartQuality& quality);

}  // namespace tavilo::calc
