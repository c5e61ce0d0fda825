// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// What the tube and the wiring bring to a pi design: the plate impedance of
// its operating point, and the setting of C1 once the tube's output
// capacitance and the strays are taken off the total at the plate.
#pragma once

#include "cli/report/field.h"

namespace tavilo::cli::report {

Section TankSection();

}  // namespace tavilo::cli::report
