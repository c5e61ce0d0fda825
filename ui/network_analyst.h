// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// What the Network Analysis window asks of the program: the analysis of the
// main window's design, as tables, the report text and the plot, and a place
// to save the plot. The window itself comes from the maker the program
// installs: the program's maker loads it, with its analyst, from a module.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog.h"
#include "platform/table_content.h"

namespace tavilo::platform {
class WindowSystem;
}  // namespace tavilo::platform

namespace tavilo::ui {

// A design as the main window's Calculate made it: the texts it read, the
// capacitor chosen and whether the Q0 prompt was answered with OK.
struct DesignInputs {
    std::string plate;
    std::string antenna;
    std::string q0;  // as typed, before Calculate wrote its result over it
    std::string freq;
    bool vacuumCaps = false;
    bool q0Raised = false;

    bool operator==(const DesignInputs&) const = default;
};

struct AnalysisRequest {
    DesignInputs design;
    // The power into the antenna, in watts: with it come the stress of the
    // parts and the harmonics against the spurious-emission rule.
    std::optional<double> antennaWatts;
};

struct AnalysisDocument {
    // False when the inputs make no design (the message says why) or no
    // network that can be analysed.
    bool analysed = false;
    // One line for the reader: why there is no analysis, or what a section
    // leaves out and why.
    std::string message;
    // The report's sections, in its order.
    platform::TableContent sections;
    // The whole text report, as the command-line designer writes it.
    std::string reportText;
    // The transfer plot, an SVG document.
    std::string plotSvg;
};

class NetworkAnalyst {
  public:
    virtual ~NetworkAnalyst() = default;

    virtual AnalysisDocument Analyze(const AnalysisRequest& request) const = 0;
    // Writes bytes to path, replacing what it held at once or not at all.
    // Returns why it could not be written, or nullopt.
    virtual std::optional<std::string> SaveFile(const std::string& path,
                                                const std::string& bytes) const = 0;

  protected:
    NetworkAnalyst() = default;
    NetworkAnalyst(const NetworkAnalyst&) = default;
    NetworkAnalyst& operator=(const NetworkAnalyst&) = default;
};

// The Network Analysis window as the main window drives it.
class AnalysisWindow : public platform::Dialog {
  public:
    using Dialog::Dialog;

    // Shows the window, in front, with the design (none: no design yet).
    virtual void Open(const std::optional<DesignInputs>& design) = 0;
    // A new design: shown at once when the window is open, else when it opens.
    virtual void ShowDesign(const std::optional<DesignInputs>& design) = 0;
};

class AnalysisWindowMaker;

// The function the analysis module exports: the window maker it holds, which
// lives as long as the program. The module carries its own copy of the
// window layer; `windowSystem` is the program's, which that copy uses.
using AnalysisModuleEntry =
    const AnalysisWindowMaker* (*)(platform::WindowSystem& (*windowSystem)());
inline constexpr std::string_view kAnalysisModuleEntryName = "tavilo_network_analysis";

class AnalysisWindowMaker {
  public:
    virtual ~AnalysisWindowMaker() = default;

    // A new Network Analysis window owned by `parent`; null, with `error`
    // saying why, when there is none to be had.
    virtual std::unique_ptr<AnalysisWindow> MakeWindow(platform::Dialog* parent,
                                                       std::string* error) const = 0;

    // The maker the main window uses, or null: without one the main window
    // has no Network Analysis item.
    static const AnalysisWindowMaker* Installed();
    static void Install(const AnalysisWindowMaker* maker);

  protected:
    AnalysisWindowMaker() = default;
    AnalysisWindowMaker(const AnalysisWindowMaker&) = default;
    AnalysisWindowMaker& operator=(const AnalysisWindowMaker&) = default;
};

}  // namespace tavilo::ui
