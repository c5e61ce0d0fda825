// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The files one design may be written to beside its report: the SVG plot
// (--plot), the SPICE netlist (--netlist) and the Touchstone file
// (--touchstone).
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "cli/command_line/options.h"
#include "cli/jobs/design_record.h"

namespace tavilo::cli {

// Writes every file the options ask for, each replaced atomically. A design
// that was not made, or whose network cannot be analysed, writes none of
// them, and err says why. Returns false, having said why on err, when a file
// could not be written; the files after it are then not tried.
bool WriteDesignFiles(const Options& options, std::span<const std::string> inputs,
                      const DesignRecord& record, std::ostream& err);

}  // namespace tavilo::cli
