// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The analysis of a designed pi network: its match, harmonics and bandwidth;
// the stress of its parts at a power; its harmonics against a spurious limit.
#pragma once

#include <string>

#include "cli/report/field.h"

namespace tavilo::cli::report {

// The analysis of a designed network, or none: what every analysis section
// reads from.
const NetworkReport* DesignedAnalysis(const Source& source);

// "2nd", "3rd", "4th" ...
std::string Ordinal(int n);

// A level in dB as the analysis texts show it: two decimals.
std::string DbText(double db);

Section AnalysisSection();
Section StressSection();
Section SpuriousSection();

}  // namespace tavilo::cli::report
