// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The harmonics of the pi analysed beside those of a pi-L made from the same
// inputs: what the L section would add.
#pragma once

#include "cli/report/field.h"

namespace tavilo::cli::report {

Section PiLComparisonSection();

}  // namespace tavilo::cli::report
