// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Designs every row of a batch file and writes each record as it comes.
#pragma once

#include <cstddef>

#include "cli/command_line/exit_status.h"
#include "cli/command_line/options.h"
#include "cli/jobs/job.h"
#include "cli/runs/batch_reader.h"
#include "cli/runs/run.h"

namespace tavilo::cli {

// A row of more than rowLimit bytes ends the batch; tests and the fuzzer
// reach that with less than the real limit.
// The columns a batch of the layout's command may hold, for its reader.
BatchColumns BatchColumnsOf(const JobLayout& layout);

ExitStatus RunBatch(const Options& options, const Streams& streams,
                    std::size_t rowLimit = kBatchRowLimit);

}  // namespace tavilo::cli
