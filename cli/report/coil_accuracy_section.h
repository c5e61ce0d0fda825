// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The coil formula against the current sheet, for turns and inductance.
#pragma once

#include "cli/report/field.h"

namespace tavilo::cli::report {

Section CoilAccuracySection();

}  // namespace tavilo::cli::report
