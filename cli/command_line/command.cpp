// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Commands and their jobs.
#include "cli/command_line/command.h"

#include "cli/jobs/analyze_job.h"
#include "cli/jobs/band_list.h"
#include "cli/jobs/coil_job.h"
#include "cli/jobs/pi_job.h"
#include "cli/jobs/pil_job.h"

namespace tavilo::cli {

// Each command maps to its job's layout; turns and inductance share the coil job's, told apart by
// CoilCommand. Pi breaks out of the switch, so PiJobLayout after it also answers a value outside
// the enum, and every path returns a layout.
const JobLayout& LayoutOf(Command command) {
    switch (command) {
        case Command::Turns:
            return CoilJobLayout(CoilCommand::Turns);
        case Command::Inductance:
            return CoilJobLayout(CoilCommand::Inductance);
        case Command::Analyze:
            return AnalyzeJobLayout();
        case Command::Bands:
            return BandsJobLayout();
        case Command::Pil:
            return PilJobLayout();
        case Command::Pi:
            break;
    }
    return PiJobLayout();
}

}  // namespace tavilo::cli
