// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The one function the analysis module (tavilo-analysis.so) exports: the
// window's analyst, for the desktop program to load when its Network
// Analysis window first analyses.
#include "cli/jobs/window_analyst.h"

extern "C" __attribute__((visibility("default"))) const tavilo::ui::NetworkAnalyst*
tavilo_network_analyst() {
    static const tavilo::cli::WindowAnalyst analyst;
    return &analyst;
}
