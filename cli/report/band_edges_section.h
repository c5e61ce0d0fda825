// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// bands --edges in the machine formats: each band's edges with its centre's
// coil, and the summary over the bands, written once after the rows.
#pragma once

#include "cli/report/field.h"

namespace tavilo::cli::report {

Section BandEdgesSection();
Section BandSummarySection();

}  // namespace tavilo::cli::report
