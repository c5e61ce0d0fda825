// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// What the losses of the coil and the capacitors cost: the tank efficiency,
// the loss resistances, the match error they cause, C1 and C2 matched again
// with them, and at a power the watts each part turns into heat.
#pragma once

#include "cli/report/field.h"

namespace tavilo::cli::report {

Section LossSection();

}  // namespace tavilo::cli::report
