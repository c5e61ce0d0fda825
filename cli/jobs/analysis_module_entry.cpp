// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The one function the analysis module (tavilo-analysis.so) exports: the
// maker of the Network Analysis window, for the desktop program to load when
// the window first opens. The window and its analyst live here, so the
// program carries neither.
#include "cli/jobs/window_analyst.h"
#include "platform/forwarding_window_system.h"
#include "platform/resources.h"
#include "res/resources.h"
#include "ui/network_analysis_dialog.h"

extern "C" __attribute__((visibility("default"))) const tavilo::ui::AnalysisWindowMaker*
tavilo_network_analysis(tavilo::platform::WindowSystem& (*windowSystem)()) {
    // The module's copy of the window layer: its dialogs run on the
    // program's window system and find their templates and texts in the
    // same resources as the program's.
    static tavilo::platform::ForwardingWindowSystem forwarding(windowSystem);
    tavilo::platform::WindowSystem::Install(&forwarding);
    tavilo::platform::SetResourceModule(&tavilo::res::kResourceModule);
    static const tavilo::cli::WindowAnalyst analyst;
    static const tavilo::ui::NetworkAnalysisWindows windows(analyst);
    return &windows;
}
