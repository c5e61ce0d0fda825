// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The analysis of a designed pi network: its match, harmonics and bandwidth;
// the stress of its parts at a power; its harmonics against a spurious limit.
#pragma once

#include "cli/report/field.h"

namespace tavilo::cli::report {

Section AnalysisSection();
Section StressSection();
Section SpuriousSection();

}  // namespace tavilo::cli::report
