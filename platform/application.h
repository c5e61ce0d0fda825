// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The application base class: one static instance per program, driven by the
// window system's entry function.
#pragma once

#include <string_view>

#include "platform/message_table.h"

namespace tavilo::platform {

class Dialog;

class Application : public CommandTarget {
  public:
    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application's initialise step, called once by the entry function
    // after the window system is set up. False ends the program without a
    // message loop of the application's own.
    virtual bool PrepareApplication() = 0;

    // The dialog that owns every dialog run without a parent.
    Dialog* MainWindow() const { return mainWindow_; }
    void SetMainWindow(Dialog* dialog) { mainWindow_ = dialog; }

    // The one application object, or null before it is constructed.
    static Application* Current();

  protected:
    const MessageTable* GetMessageTable() const override { return &kMessageTable; }
    static const MessageTable kMessageTable;

    // Per-application set-up of the desktop integration: the id under which
    // the desktop knows the program (its desktop entry's name), and the icon
    // group that is every window's default icon.
    void PrepareDesktopIntegration(std::string_view desktopId, int iconId);

    // The Help command. The program has no help content; the request is
    // accepted and nothing is shown.
    void OnHelp() {}

  private:
    Dialog* mainWindow_ = nullptr;
};

// Ids of the commands the application class handles itself.
inline constexpr int IDM_HELP = 0xE146;

// The window system's entry function: sets the window system up, calls the
// application's PrepareApplication and returns the process exit code. The
// command line is not read. Without a graphical display it writes the
// program's noDisplayMessage to standard error and returns 1.
int RunApplication(int argc, char** argv, std::string_view noDisplayMessage);

}  // namespace tavilo::platform
