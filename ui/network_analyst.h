// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// What the Network Analysis window asks of the program: the analysis of the
// main window's design, as tables, the report text and the plot, and a place
// to save the plot. The program installs the analyst it builds on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/table_content.h"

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

class NetworkAnalyst;

// The function the analysis module exports: the analyst it holds, which
// lives as long as the program.
using NetworkAnalystEntry = const NetworkAnalyst* (*)();
inline constexpr std::string_view kNetworkAnalystEntryName = "tavilo_network_analyst";

class NetworkAnalyst {
  public:
    virtual ~NetworkAnalyst() = default;

    virtual AnalysisDocument Analyze(const AnalysisRequest& request) const = 0;
    // Writes bytes to path, replacing what it held at once or not at all.
    // Returns why it could not be written, or nullopt.
    virtual std::optional<std::string> SaveFile(const std::string& path,
                                                const std::string& bytes) const = 0;

    // The analyst the windows use, or null: without one the main window has
    // no Network Analysis item.
    static const NetworkAnalyst* Installed();
    static void Install(const NetworkAnalyst* analyst);

  protected:
    NetworkAnalyst() = default;
    NetworkAnalyst(const NetworkAnalyst&) = default;
    NetworkAnalyst& operator=(const NetworkAnalyst&) = default;
};

}  // namespace tavilo::ui
