// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The Network Analysis window's own logic on the in-memory window system:
// what it asks the analyst for (the main window's design as Calculate read
// it, the power as the field reads it) and the one line it shows.
#include "ui/network_analysis_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/pi_network_app.h"
#include "res/resource_ids.h"
#include "tests/param_name.h"
#include "tests/platform/memory_window_system.h"
#include "ui/pi_network_dialog.h"

namespace tavilo {
namespace {

using platform::MemoryDialogHost;
using ::testing::HasSubstr;

struct PowerCase {
    const char* name;
    const char* text;
    std::optional<double> watts;
    const char* problem;  // a part of the reason, "" for none
    friend void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.name; }
};

class PowerField : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerField, ReadsAsTheWindowReadsAFieldAndSaysWhyItGivesNoPower) {
    const PowerCase& c = GetParam();
    std::string problem = "left over";
    EXPECT_EQ(ui::ReadPowerField(c.text, &problem), c.watts);
    if (*c.problem == '\0') {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_THAT(problem, HasSubstr(c.problem));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PowerField,
    ::testing::Values(PowerCase{"empty", "", std::nullopt, ""},
                      PowerCase{"blanks", " \t ", std::nullopt, ""},
                      PowerCase{"watts", "1000", 1000.0, ""},
                      PowerCase{"comma_stops_the_number", "1,5", 1.0, ""},
                      PowerCase{"suffix_read_as_the_fields_do", "1.5kW", 1.5, ""},
                      PowerCase{"words", "much", std::nullopt, "not a number"},
                      PowerCase{"zero", "0", std::nullopt, "above 0"},
                      PowerCase{"negative", "-5", std::nullopt, "above 0"},
                      PowerCase{"infinite", "inf", std::nullopt, "above 0"},
                      PowerCase{"not_a_number", "nan", std::nullopt, "above 0"}),
    testing::PrintedName());

// Records what the window asks and answers with an empty analysis.
class RecordingAnalyst final : public ui::NetworkAnalyst {
  public:
    ui::AnalysisDocument Analyze(const ui::AnalysisRequest& request) const override {
        requests.push_back(request);
        ui::AnalysisDocument document;
        document.analysed = true;
        document.reportText = "report of " + request.design.plate;
        return document;
    }
    std::optional<std::string> SaveFile(const std::string&, const std::string&) const override {
        return std::nullopt;
    }
    mutable std::vector<ui::AnalysisRequest> requests;
};

class AnalysisWindow : public ::testing::Test {
  protected:
    AnalysisWindow() {
        platform::WindowSystem::Install(&system);
        ui::AnalysisWindowMaker::Install(&windows);
    }
    ~AnalysisWindow() override {
        ui::AnalysisWindowMaker::Install(nullptr);
        platform::WindowSystem::Install(nullptr);
    }

    // Runs a main window; the script plays the user.
    void RunMain(const std::function<void(MemoryDialogHost&, ui::PiNetworkDialog&)>& script) {
        ui::PiNetworkDialog dialog;
        application.SetMainWindow(&dialog);
        system.OnNextModalRun([&](MemoryDialogHost& host) {
            script(host, dialog);
            host.SystemCommand(platform::SC_CLOSE);
        });
        dialog.RunModal();
    }

    // The window the main window opened, with its analysis.
    static ui::NetworkAnalysisDialog& Window(ui::PiNetworkDialog& main) {
        return static_cast<ui::NetworkAnalysisDialog&>(*main.analysisWindow());
    }

    static MemoryDialogHost& HostOf(ui::PiNetworkDialog& main) {
        return *static_cast<MemoryDialogHost*>(main.analysisWindow()->host());
    }

    static void Design(MemoryDialogHost& main, const char* plate, const char* q0) {
        main.SetControlText(res::IDC_PLATE_Z, plate);
        main.SetControlText(res::IDC_ANTENNA_Z, "50");
        main.SetControlText(res::IDC_Q0, q0);
        main.SetControlText(res::IDC_FREQ, "3.5");
        main.Click(res::IDC_CALCULATE);
    }

    platform::MemoryWindowSystem system;
    app::PiNetworkApp application;  // installs its own window maker; the test's replaces it
    RecordingAnalyst analyst;
    ui::NetworkAnalysisWindows windows{analyst};
};

TEST_F(AnalysisWindow, WithoutADesignItSaysSoAndAsksNothing) {
    RunMain([this](MemoryDialogHost& main, ui::PiNetworkDialog& dialog) {
        main.SystemCommand(res::IDM_NETWORK_ANALYSIS);
        ASSERT_NE(dialog.analysisWindow(), nullptr);
        EXPECT_THAT(HostOf(dialog).ControlText(res::IDC_ANALYSIS_NOTE), HasSubstr("No design yet"));
        EXPECT_TRUE(analyst.requests.empty());
        // Copy has nothing to give.
        EXPECT_EQ(Window(dialog).document().reportText, "");
    });
}

TEST_F(AnalysisWindow, AsksForTheDesignAsCalculateReadItAndThePowerAsTyped) {
    RunMain([this](MemoryDialogHost& main, ui::PiNetworkDialog& dialog) {
        main.Click(res::IDC_VACUUM_CAPS);
        Design(main, "5000", "12");
        main.SystemCommand(res::IDM_NETWORK_ANALYSIS);
        ASSERT_EQ(analyst.requests.size(), 1u);
        const ui::DesignInputs vacuum{"5000", "50", "12", "3.5", true, false};
        EXPECT_EQ(analyst.requests[0].design, vacuum);
        EXPECT_EQ(analyst.requests[0].antennaWatts, std::nullopt);
        MemoryDialogHost& window = HostOf(dialog);
        EXPECT_THAT(window.ControlText(res::IDC_ANALYSIS_NOTE), HasSubstr("Type the power"));

        // A power typed: asked again with it; a text that is no power says why.
        window.SetControlText(res::IDC_ANALYSIS_POWER, "400");
        dialog.analysisWindow()->HandleMessage(
            platform::CommandMessage(res::IDC_ANALYSIS_POWER, platform::EN_CHANGE));
        ASSERT_EQ(analyst.requests.size(), 2u);
        EXPECT_EQ(analyst.requests[1].antennaWatts, 400.0);
        EXPECT_EQ(window.ControlText(res::IDC_ANALYSIS_NOTE), "");
        window.SetControlText(res::IDC_ANALYSIS_POWER, "much");
        // Enter in the field shows it too, and keeps the window.
        window.Click(platform::IDOK);
        ASSERT_EQ(analyst.requests.size(), 3u);
        EXPECT_EQ(analyst.requests[2].antennaWatts, std::nullopt);
        EXPECT_THAT(window.ControlText(res::IDC_ANALYSIS_NOTE), HasSubstr("not a number"));

        // Copy gives the analyst's report.
        window.Click(res::IDC_ANALYSIS_COPY);
        EXPECT_EQ(Window(dialog).document().reportText, "report of 5000");
    });
}

TEST_F(AnalysisWindow, TakesTheQ0AsTypedAndTheAnswerToItsPrompt) {
    RunMain([this](MemoryDialogHost& main, ui::PiNetworkDialog& dialog) {
        // 5000 ohms to 50 needs a Q0 above 9.95: OK goes on with it raised.
        system.SetMessageBoxResponder([](const platform::ShownMessage&) { return platform::IDOK; });
        Design(main, "5000", "5");
        EXPECT_NE(main.ControlText(res::IDC_Q0), "5");  // the window shows the raised Q0
        main.SystemCommand(res::IDM_NETWORK_ANALYSIS);
        ASSERT_EQ(analyst.requests.size(), 1u);
        const ui::DesignInputs raised{"5000", "50", "5", "3.5", false, true};
        EXPECT_EQ(analyst.requests[0].design, raised);

        // Cancel leaves the design, and the analysis, as they were.
        system.SetMessageBoxResponder(
            [](const platform::ShownMessage&) { return platform::IDCANCEL; });
        Design(main, "3000", "5");
        EXPECT_EQ(Window(dialog).document().reportText, "report of 5000");
        main.SystemCommand(res::IDM_NETWORK_ANALYSIS);
        EXPECT_EQ(analyst.requests.back().design, raised);
    });
}

// A window system connects a field's edits only where the dialog's table has
// a row for them: the power field here, none of the main window's fields.
TEST_F(AnalysisWindow, SaysWhichMessagesItHandlesWithoutHandlingThem) {
    ui::NetworkAnalysisDialog analysis(analyst, nullptr);
    EXPECT_TRUE(
        analysis.Handles(platform::CommandMessage(res::IDC_ANALYSIS_POWER, platform::EN_CHANGE)));
    EXPECT_FALSE(
        analysis.Handles(platform::CommandMessage(res::IDC_ANALYSIS_NOTE, platform::EN_CHANGE)));
    // The rows of the base tables count; asking runs none (Copy without a
    // window would throw).
    EXPECT_TRUE(analysis.Handles(platform::CommandMessage(res::IDC_ANALYSIS_COPY)));
    EXPECT_TRUE(analysis.Handles(platform::CommandMessage(platform::IDCANCEL)));
    EXPECT_TRUE(analyst.requests.empty());

    ui::PiNetworkDialog main;
    for (const int field : {res::IDC_PLATE_Z, res::IDC_ANTENNA_Z, res::IDC_Q0, res::IDC_FREQ}) {
        EXPECT_FALSE(main.Handles(platform::CommandMessage(field, platform::EN_CHANGE))) << field;
    }
    EXPECT_TRUE(main.Handles(platform::CommandMessage(res::IDC_CALCULATE)));
}

// A maker that has no window to give, as when the module cannot be loaded.
class NoWindows final : public ui::AnalysisWindowMaker {
  public:
    std::unique_ptr<ui::AnalysisWindow> MakeWindow(platform::Dialog*,
                                                   std::string* error) const override {
        ++asked;
        *error = "no module at /nowhere/tavilo-analysis.so";
        return nullptr;
    }
    mutable int asked = 0;
};

TEST_F(AnalysisWindow, WithoutAWindowToOpenTheItemSaysWhyAndAsksAgainNextTime) {
    NoWindows none;
    ui::AnalysisWindowMaker::Install(&none);
    system.SetMessageBoxResponder([](const platform::ShownMessage&) { return platform::IDOK; });
    RunMain([&none](MemoryDialogHost& main, ui::PiNetworkDialog& dialog) {
        main.SystemCommand(res::IDM_NETWORK_ANALYSIS);
        EXPECT_EQ(dialog.analysisWindow(), nullptr);
        ASSERT_EQ(main.messages.size(), 1u);
        EXPECT_EQ(main.messages[0].caption, "Network Analysis");
        EXPECT_EQ(main.messages[0].style, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        EXPECT_EQ(main.messages[0].text,
                  "The Network Analysis window could not be loaded: no module at "
                  "/nowhere/tavilo-analysis.so");
        main.SystemCommand(res::IDM_NETWORK_ANALYSIS);
        EXPECT_EQ(none.asked, 2);
        EXPECT_EQ(main.messages.size(), 2u);
    });
}

}  // namespace
}  // namespace tavilo
