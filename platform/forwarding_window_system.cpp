// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The window system that forwards to the program's.
#include "platform/forwarding_window_system.h"

namespace tavilo::platform {

std::unique_ptr<DialogHost> ForwardingWindowSystem::CreateDialogHost(
    Dialog& dialog, const DialogTemplate& dialogTemplate, Dialog* owner) {
    // current_ is called anew on each forward rather than cached, so a window system installed
    // after this object was built still receives the dialog; the host returned comes from that
    // window system.
    return current_().CreateDialogHost(dialog, dialogTemplate, owner);
}

IconHandle ForwardingWindowSystem::LoadIcon(int iconId) {
    return current_().LoadIcon(iconId);
}

int ForwardingWindowSystem::SystemMetric(int index) const {
    return current_().SystemMetric(index);
}

void ForwardingWindowSystem::PrepareDesktopIntegration(std::string_view desktopId, int iconId) {
    current_().PrepareDesktopIntegration(desktopId, iconId);
}

void* ForwardingWindowSystem::FindModuleFunction(std::span<const std::string_view> paths,
                                                 std::string_view function, std::string* error) {
    // error goes through unchanged, so the window system that answers writes the reason; one
    // keeping the base implementation reports that it loads no modules.
    return current_().FindModuleFunction(paths, function, error);
}

}  // namespace tavilo::platform
