// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The pi-L's L section: how C2 is made up of the pi's own and the L section's
// shunt capacitance, and the stress and loss of the second coil, L2.
#pragma once

#include "cli/report/field.h"

namespace tavilo::cli::report {

Section LSectionSection();

}  // namespace tavilo::cli::report
