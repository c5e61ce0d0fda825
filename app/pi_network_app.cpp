// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The application object.
#include "app/pi_network_app.h"

#include "platform/resources.h"
#include "res/app_identity.h"
#include "res/resources.h"
#include "ui/pi_network_dialog.h"

namespace tavilo::app {

using namespace platform;

const MessageEntry PiNetworkApp::kMessageRows[] = {
    OnCommandRange<&PiNetworkApp::OnHelp>(IDM_HELP, IDM_HELP),
};
const MessageTable PiNetworkApp::kMessageTable{&Application::kMessageTable, kMessageRows};

PiNetworkApp::PiNetworkApp() {
    // The window layer finds the program's templates, strings and icon here.
    SetResourceModule(&res::kResourceModule);
    // The Network Analysis window analyses as tavilo-cli analyze does; the
    // window and its analyze job come from the module that holds them.
    ui::AnalysisWindowMaker::Install(&analysisWindows_);
}

PiNetworkApp::~PiNetworkApp() {
    if (ui::AnalysisWindowMaker::Installed() == &analysisWindows_) {
        ui::AnalysisWindowMaker::Install(nullptr);
    }
}

bool PiNetworkApp::PrepareApplication() {
    PrepareDesktopIntegration(res::kApplicationId, res::kApplicationIconId);
    ui::PiNetworkDialog dialog;
    SetMainWindow(&dialog);
    // However the run ends (OK, Cancel, the close box, a failure to create
    // the window), the program ends with it.
    dialog.RunModal();
    return false;
}

}  // namespace tavilo::app
