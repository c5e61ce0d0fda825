// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A window system that passes every call on to the one a program has
// installed. A module that carries its own copy of the window layer installs
// one in that copy, so that its dialogs run on the program's window system.
#pragma once

#include "platform/dialog_host.h"

namespace tavilo::platform {

class ForwardingWindowSystem final : public WindowSystem {
  public:
    // `current` is the program's WindowSystem::Current, asked on every call,
    // so that the calls follow the window system the program has installed.
    explicit ForwardingWindowSystem(WindowSystem& (*current)()) : current_(current) {}

    std::unique_ptr<DialogHost> CreateDialogHost(Dialog& dialog,
                                                 const DialogTemplate& dialogTemplate,
                                                 Dialog* owner) override;
    IconHandle LoadIcon(int iconId) override;
    int SystemMetric(int index) const override;
    void PrepareDesktopIntegration(std::string_view desktopId, int iconId) override;
    void* FindModuleFunction(std::span<const std::string_view> paths, std::string_view function,
                             std::string* error) override;

  private:
    WindowSystem& (*current_)();
};

}  // namespace tavilo::platform
