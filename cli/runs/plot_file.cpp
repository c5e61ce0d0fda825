// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Writing the plot file.
#include "cli/runs/plot_file.h"

#include "cli/runs/atomic_file.h"
#include "report/transfer_plot_svg.h"

namespace tavilo::cli {

// Renders the SVG from the network and the antenna power, then hands it to the atomic writer. The
// result is that writer's reason for failing, or nullopt.
std::optional<std::string> WritePlotFile(const std::string& path,
                                         const calc::PiNetworkComponents& network,
                                         std::optional<double> antennaWatts) {
    return WriteFileAtomically(path, report::TransferPlotSvg(network, antennaWatts));
}

}  // namespace tavilo::cli
