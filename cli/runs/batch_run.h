// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Designs every row of a batch file and writes each record as it comes.
#pragma once

#include "cli/command_line/exit_status.h"
#include "cli/command_line/options.h"
#include "cli/runs/run.h"

namespace tavilo::cli {

ExitStatus RunBatch(const Options& options, const Streams& streams);

}  // namespace tavilo::cli
