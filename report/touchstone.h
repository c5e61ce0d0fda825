// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A Touchstone file of a pi network: its two-port S-parameters over the sweep
// of 0.5 f to 5.5 f, for a network analyser's software or a circuit
// simulator. Port 1 is the plate node, port 2 the antenna node.
#pragma once

#include <span>
#include <string>

#include "calc/network_analysis.h"

namespace tavilo::report {

enum class TouchstoneVersion {
    // 1.1: every port referred to 50 ohms, for readers that know no other.
    V1,
    // 2.0: port 1 referred to the plate resistance and port 2 to the
    // antenna's ([Reference]), so that S11 is the plate's mismatch.
    V2,
};

inline constexpr double kTouchstoneV1ReferenceOhms = 50.0;

// The file, ASCII, frequencies in Hz, S-parameters as real and imaginary
// parts in the order S11 S21 S12 S22. designLines are comments that say which
// design made it.
std::string TouchstoneFile(const calc::PiNetworkComponents& network, TouchstoneVersion version,
                           std::span<const std::string> designLines);

}  // namespace tavilo::report
