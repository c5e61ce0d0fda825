// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The design's own section: the row, the inputs given, the status, and the
// window's results as numbers and texts; and the closing message.
#pragma once

#include <string>
#include <string_view>

#include "cli/jobs/job.h"
#include "cli/report/field.h"

namespace tavilo::cli::report {

Section DesignSection(const JobLayout& layout);
Section MessageSection();

// Whether the text format lists an input among those given: an optional one
// that was left out needs no line, unless it is a field the window has.
bool EchoesInput(const InputField& input, std::string_view given);

// The note under a pi design whose C1 the capacitor's minimum held:
// totalMinPf is the minimum at the plate, the capacitor's own plus what the
// tube and the wiring add.
void AppendMinimumC1Note(std::string& out, double totalMinPf, const TankRecord& tank);

}  // namespace tavilo::cli::report
