// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The windows' behaviour on the in-memory window system: the message tables,
// the system menu, the icon, the coil calculator launcher, the notice box, the
// application's run and the resources it hands over, with a script playing
// the user's part.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/pi_network_app.h"
#include "platform/resources.h"
#include "res/resource_ids.h"
#include "tests/platform/memory_window_system.h"
#include "ui/about_dialog.h"
#include "ui/icon_placement.h"
#include "ui/inductor_dialog.h"
#include "ui/pi_network_dialog.h"

namespace tavilo {
namespace {

using platform::MemoryDialogHost;
using platform::Message;

// Installs the in-memory window system for the test's lifetime. The destructor body uninstalls it
// before the member is destroyed, so no later test finds a pointer to a dead system.
class Windows : public ::testing::Test {
  protected:
    Windows() { platform::WindowSystem::Install(&system); }
    ~Windows() override { platform::WindowSystem::Install(nullptr); }

    // Runs a fresh main window with the script, and returns how its run ended.
    int RunMain(const platform::MemoryWindowSystem::ModalScript& script) {
        ui::PiNetworkDialog dialog;
        application.SetMainWindow(&dialog);
        // The script must be queued before RunModal, which plays it while the dialog runs and
        // returns once the script closes the window.
        system.OnNextModalRun(script);
        return dialog.RunModal();
    }

    platform::MemoryWindowSystem system;
    app::PiNetworkApp application;
};

TEST_F(Windows, MainWindowOpensWithItsDefaultsMenuAndIcon) {
    RunMain([](MemoryDialogHost& host) {
        EXPECT_EQ(host.ControlText(res::IDC_ANTENNA_Z), "50");
        EXPECT_EQ(host.ControlText(res::IDC_Q0), "12");
        for (const int id : {res::IDC_PLATE_Z, res::IDC_FREQ, res::IDC_Q1, res::IDC_Q2, res::IDC_C1,
                             res::IDC_C2, res::IDC_L}) {
            EXPECT_EQ(host.ControlText(id), "") << id;
        }
        // The air-capacitor minimum the form starts with is shown selected.
        EXPECT_TRUE(host.radioChecked.at(res::IDC_AIR_CAPS));
        EXPECT_FALSE(host.radioChecked.at(res::IDC_VACUUM_CAPS));

        // The Network Analysis item stands above the separator, with its
        // shortcut after the tab; About stays the last item.
        ASSERT_EQ(host.systemMenu.size(), 5u);
        EXPECT_EQ(host.systemMenu[0].commandId, platform::SC_MOVE);
        EXPECT_EQ(host.systemMenu[1].commandId, platform::SC_CLOSE);
        EXPECT_EQ(host.systemMenu[2].commandId, res::IDM_NETWORK_ANALYSIS);
        EXPECT_EQ(host.systemMenu[2].text, "&Network Analysis...\tCtrl+Shift+A");
        EXPECT_EQ(host.systemMenu[3].flags, platform::MF_SEPARATOR);
        EXPECT_EQ(host.systemMenu[4].commandId, res::IDM_ABOUT);
        EXPECT_EQ(host.systemMenu[4].text, "&About Tavilo...");

        // host.dialog() returns the base dialog, so the cast is needed to reach appIcon. One
        // nonzero icon serves both the big and the small slot.
        const auto& dialog = static_cast<const ui::PiNetworkDialog&>(host.dialog());
        EXPECT_NE(dialog.appIcon(), 0u);
        EXPECT_EQ(host.icons.at(platform::ICON_BIG), dialog.appIcon());
        EXPECT_EQ(host.icons.at(platform::ICON_SMALL), dialog.appIcon());
        // Each script ends the run itself; without a closing command RunModal would not return a
        // result to check.
        host.SystemCommand(platform::SC_CLOSE);
    });
}

struct EndingCase {
    const char* name;
    Message message;
    int result;
    friend void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }
};

class MainWindowEndings : public Windows, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(MainWindowEndings, EndTheRunThroughTheDefaultHandling) {
    const EndingCase& c = GetParam();
    // The message is handed straight to the dialog inside its run; the run's result must be the
    // expected code.
    EXPECT_EQ(RunMain([&](MemoryDialogHost& host) { host.dialog().HandleMessage(c.message); }),
              c.result);
}

// Only Enter ends with IDOK; Escape, the close box and WM_CLOSE all end with IDCANCEL.
INSTANTIATE_TEST_SUITE_P(
    EnterEscapeCloseBox, MainWindowEndings,
    ::testing::Values(
        EndingCase{"enter_gives_ok", platform::CommandMessage(platform::IDOK), platform::IDOK},
        EndingCase{"escape_gives_cancel", platform::CommandMessage(platform::IDCANCEL),
                   platform::IDCANCEL},
        EndingCase{
            "close_box", {platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0}, platform::IDCANCEL},
        EndingCase{"close_message", {platform::WM_CLOSE, 0, 0}, platform::IDCANCEL}),
    [](const ::testing::TestParamInfo<EndingCase>& test) { return test.param.name; });

TEST_F(Windows, EverySystemCommandFrom0x10To0x1FOpensTheAboutBox) {
    RunMain([this](MemoryDialogHost& host) {
        host.SetControlText(res::IDC_PLATE_Z, "5000");
        // Each of the sixteen ids queues a fresh About script that clicks OK, since each About box
        // is its own modal run.
        for (unsigned id = 0x10; id <= 0x1F; ++id) {
            system.OnNextModalRun([](MemoryDialogHost& about) { about.Click(platform::IDOK); });
            host.SystemCommand(id);
        }
        // The About box closes through Escape and the close box as well.
        system.OnNextModalRun([](MemoryDialogHost& about) { about.Click(platform::IDCANCEL); });
        host.SystemCommand(res::IDM_ABOUT);
        system.OnNextModalRun(
            [](MemoryDialogHost& about) { about.SystemCommand(platform::SC_CLOSE); });
        host.SystemCommand(res::IDM_ABOUT);

        // The platform's own commands, and commands of no item, take the
        // default path: no About box.
        host.SystemCommand(platform::SC_MOVE);
        // 0x30 lies outside 0x10 to 0x1F, so it opens no About box, and the plate text shows
        // nothing in the main window was reset.
        host.SystemCommand(0x30);
        EXPECT_EQ(host.ControlText(res::IDC_PLATE_Z), "5000");
        host.SystemCommand(platform::SC_CLOSE);
    });
    // runTemplates[0] is the main window's own run; the remaining 18 are the 16 looped ids plus
    // the two IDM_ABOUT presses.
    const std::vector<int> aboutRuns(system.runTemplates.begin() + 1, system.runTemplates.end());
    EXPECT_EQ(aboutRuns, std::vector<int>(18, res::IDD_ABOUT));
}

struct PlacementCase {
    int clientWidth;
    int clientHeight;
    ui::IconOrigin origin;
};

// The cases fit origin = (client − icon + 1) / 2 with division truncating towards zero: (29 − 32 +
// 1)/2 = −1 and (0 − 32 + 1)/2 = −31/2 = −15.
TEST(IconPlacement, CentresTheIconTruncatingTowardsZero) {
    const PlacementCase cases[] = {
        {36, 36, {2, 2}},   {32, 32, {0, 0}}, {30, 32, {0, 0}},   {29, 32, {-1, 0}},
        {100, 50, {34, 9}}, {33, 31, {1, 0}}, {0, 0, {-15, -15}},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(ui::CenteredIconOrigin({0, 0, c.clientWidth, c.clientHeight}, 32, 32), c.origin)
            << c.clientWidth << "x" << c.clientHeight;
    }
    // Only the size of the client area counts, not where it starts.
    EXPECT_EQ(ui::CenteredIconOrigin({10, 20, 46, 56}, 32, 32), (ui::IconOrigin{2, 2}));
}

TEST_F(Windows, PaintsTheIconOnlyWhileMinimised) {
    RunMain([](MemoryDialogHost& host) {
        // While not minimised, painting takes the default path and draws no icon.
        host.Paint();
        EXPECT_EQ(host.defaultPaints, 1);
        EXPECT_TRUE(host.drawnIcons.empty());

        host.iconic = true;
        host.clientRect = {0, 0, 36, 36};
        // Minimised in a 36×36 client area, painting does not go through the default path: the
        // icon's background is erased and the icon drawn at (2, 2).
        host.Paint();
        EXPECT_EQ(host.defaultPaints, 1);
        EXPECT_EQ(host.iconBackgroundErasures, 1);
        ASSERT_EQ(host.drawnIcons.size(), 1u);
        EXPECT_EQ(host.drawnIcons[0].x, 2);
        EXPECT_EQ(host.drawnIcons[0].y, 2);
        const auto& dialog = static_cast<const ui::PiNetworkDialog&>(host.dialog());
        EXPECT_EQ(host.drawnIcons[0].icon, dialog.appIcon());

        // Dragging the minimised window shows the same icon.
        EXPECT_EQ(host.dialog().HandleMessage({platform::WM_QUERYDRAGICON}),
                  static_cast<std::intptr_t>(dialog.appIcon()));
        host.SystemCommand(platform::SC_CLOSE);
    });
}

TEST_F(Windows, CoilCalculatorOpensWithTheMainWindowsLTextAndHandsNothingBack) {
    RunMain([this](MemoryDialogHost& host) {
        std::vector<std::string> opened;
        auto openCoil = [&](const platform::MemoryWindowSystem::ModalScript& coilScript) {
            // coilScript is copied into the queued script; opened and host are taken by reference,
            // which holds because the script runs inside the Click below.
            system.OnNextModalRun([&, coilScript](MemoryDialogHost& coil) {
                opened.push_back(coil.ControlText(res::IDC_COIL_L));
                EXPECT_EQ(coil.owner(), &host.dialog());
                coilScript(coil);
            });
            host.Click(res::IDC_CALC_INDUCTOR);
        };
        auto cancel = [](MemoryDialogHost& coil) { coil.Click(platform::IDCANCEL); };

        openCoil(cancel);  // right after start: empty
        host.SetControlText(res::IDC_L, "5");
        openCoil(cancel);  // typed, no calculation

        host.SetControlText(res::IDC_PLATE_Z, "5000");
        host.SetControlText(res::IDC_FREQ, "30");
        // The main window calculates before the third opening, so the coil window opens with the
        // computed L text.
        host.Click(res::IDC_CALCULATE);
        const auto mainTexts = host.ControlTexts();
        openCoil([](MemoryDialogHost& coil) {
            coil.SetControlText(res::IDC_COIL_TURNS, "10");
            coil.SetControlText(res::IDC_COIL_DIAMETER, "1");
            coil.SetControlText(res::IDC_COIL_LENGTH, "1");
            coil.Click(res::IDC_CALC_L);
            EXPECT_EQ(coil.ControlText(res::IDC_COIL_L), "1.724138");
            coil.SystemCommand(platform::SC_CLOSE);
        });
        // Calc. L in the coil window hands nothing back: every main-window text is unchanged after
        // it closes.
        EXPECT_EQ(host.ControlTexts(), mainTexts);

        // The third text is the L from 5000 over 50 at 30 MHz on air capacitors, as in the
        // air_minimum_raises_q0 case.
        EXPECT_THAT(opened, ::testing::ElementsAre("", "5", "0.685857"));
        host.SystemCommand(platform::SC_CLOSE);
    });
}

TEST_F(Windows, NoticeBoxShowsTheOwnershipNoticeAndChangesNothing) {
    // The responder answers every message box with OK, so the notice box returns without a script.
    system.SetMessageBoxResponder([](const platform::ShownMessage&) { return platform::IDOK; });
    RunMain([](MemoryDialogHost& host) {
        const auto before = host.ControlTexts();
        host.Click(res::IDC_NOTICE);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].caption, "Copyright Notice");
        EXPECT_EQ(host.messages[0].style, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        EXPECT_THAT(host.messages[0].text, ::testing::HasSubstr("Tavilo developers"));
        EXPECT_THAT(host.messages[0].text, ::testing::HasSubstr("may not be sold or resold"));
        EXPECT_EQ(host.ControlTexts(), before);
        host.SystemCommand(platform::SC_CLOSE);
    });
}

TEST_F(Windows, CapacitorButtonsChooseTheMinimumAndCalculateAsksThroughTheWindow) {
    system.SetMessageBoxResponder([](const platform::ShownMessage& box) {
        EXPECT_EQ(box.caption, "Improper input");
        return platform::IDOK;
    });
    RunMain([](MemoryDialogHost& host) {
        host.SetControlText(res::IDC_PLATE_Z, "5000");
        host.SetControlText(res::IDC_FREQ, "30");
        // Vacuum caps with 5000 over 50 at 30 MHz hold C1 at 35 pF and raise Q0 to 36.131756.
        host.Click(res::IDC_VACUUM_CAPS);
        host.Click(res::IDC_CALCULATE);
        EXPECT_EQ(host.ControlText(res::IDC_C1), "35.000000");
        EXPECT_EQ(host.ControlText(res::IDC_Q0), "36.131756");

        host.SetControlText(res::IDC_PLATE_Z, "100");
        host.SetControlText(res::IDC_ANTENNA_Z, "20");
        host.SetControlText(res::IDC_Q0, "1");
        host.SetControlText(res::IDC_FREQ, "1");
        // Q0 1 below the bound 2 prompts once, and the responder's OK moves Q0 to 3.
        host.Click(res::IDC_CALCULATE);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.ControlText(res::IDC_Q0), "3.000000");
        host.SystemCommand(platform::SC_CLOSE);
    });
}

TEST_F(Windows, ApplicationRunsTheMainWindowOnceAndEnds) {
    system.OnNextModalRun([&](MemoryDialogHost& host) {
        EXPECT_EQ(application.MainWindow(), &host.dialog());
        host.dialog().HandleMessage(platform::CommandMessage(platform::IDOK));
    });
    // The run is queued before PrepareApplication, which opens the main window once and returns
    // false after it ends.
    EXPECT_FALSE(application.PrepareApplication());
    // The desktop knows the program by its desktop entry's id and its icon.
    EXPECT_EQ(system.desktopId, "io.github.tavilo.Tavilo");
    EXPECT_EQ(system.desktopIconId, res::IDI_APP);
    EXPECT_EQ(system.runTemplates, std::vector<int>{res::IDD_PI_NETWORK});
    // Nothing may follow the reference once the window is gone.
    EXPECT_EQ(application.MainWindow(), nullptr);
    // The Help command reaches the application's table.
    EXPECT_TRUE(application.Dispatch(platform::CommandMessage(platform::IDM_HELP)));
}

TEST(ResourceModule, TheLookupsFindTheResourcesTheApplicationHandsOver) {
    // With no resource module, each lookup returns null or empty.
    platform::SetResourceModule(nullptr);
    EXPECT_EQ(platform::FindDialogTemplate(res::IDD_PI_NETWORK), nullptr);
    EXPECT_EQ(platform::LoadString(res::IDS_ABOUT_ITEM), "");
    EXPECT_TRUE(platform::FindIconGroup(res::IDI_APP).empty());
    {
        // Without its template a dialog's run fails before any window exists.
        platform::MemoryWindowSystem system;
        platform::WindowSystem::Install(&system);
        ui::AboutDialog about;
        // The run returns −1 and records no template, so no window was made.
        EXPECT_EQ(about.RunModal(), -1);
        EXPECT_TRUE(system.runTemplates.empty());
        platform::WindowSystem::Install(nullptr);
    }

    // Building the application hands its resources to the lookups, which then find the three
    // dialogs, the About string and the icon; id 1 still finds nothing.
    const app::PiNetworkApp application;
    const platform::DialogTemplate* about = platform::FindDialogTemplate(res::IDD_ABOUT);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->caption, "About Tavilo");
    const platform::DialogTemplate* main = platform::FindDialogTemplate(res::IDD_PI_NETWORK);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->caption, "PI Network V1.0");
    const platform::DialogTemplate* coil = platform::FindDialogTemplate(res::IDD_INDUCTOR);
    ASSERT_NE(coil, nullptr);
    EXPECT_EQ(coil->caption, "Inductor Calculator");
    EXPECT_EQ(platform::FindDialogTemplate(1), nullptr);
    EXPECT_EQ(platform::LoadString(res::IDS_ABOUT_ITEM), "&About Tavilo...");
    EXPECT_EQ(platform::LoadString(1), "");
    EXPECT_FALSE(platform::FindIconGroup(res::IDI_APP).empty());
    EXPECT_TRUE(platform::FindIconGroup(1).empty());
}

}  // namespace
}  // namespace tavilo
