// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The application base class.
#include "platform/application.h"

#include "platform/dialog_host.h"

namespace tavilo::platform {

namespace {
// The last constructed application becomes current.
Application* gApplication = nullptr;
}  // namespace

// Has no entries of its own, so every message falls through to CommandTarget's table.
const MessageTable Application::kMessageTable{&CommandTarget::kMessageTable, {}};

Application::Application() {
    gApplication = this;
}

Application::~Application() {
    // The pointer is cleared only if it still names this object, so destroying an older instance
    // leaves a newer one current.
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::Current() {
    return gApplication;
}

void Application::PrepareDesktopIntegration(std::string_view desktopId, int iconId) {
    WindowSystem::Current().PrepareDesktopIntegration(desktopId, iconId);
}

}  // namespace tavilo::platform
