// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The design's own section: the row, the inputs given, the status, and the
// window's results as numbers and texts; and the closing message.
#pragma once

#include "cli/jobs/job.h"
#include "cli/report/field.h"

namespace tavilo::cli::report {

Section DesignSection(const JobLayout& layout);
Section MessageSection();

}  // namespace tavilo::cli::report
