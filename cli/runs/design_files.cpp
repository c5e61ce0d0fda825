// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Writing the plot, the netlist and the Touchstone file of one design.
#include "cli/runs/design_files.h"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "cli/runs/atomic_file.h"
#include "report/spice_netlist.h"
#include "report/touchstone.h"
#include "report/transfer_plot_svg.h"
#include "text/escaped_text.h"
#include "text/number_text.h"

#ifndef TAVILO_VERSION
#error "TAVILO_VERSION must be defined by the build"
#endif

namespace tavilo::cli {

namespace {

// One file a design may be written to. `path` refers to the options' own optional, so it must not
// outlive them, and an empty optional means the file was not asked for. `bytes` builds the content
// only when called, so a file that is skipped or refused is never rendered.
struct DesignFile {
    std::string_view option;
    std::string_view what;
    const std::optional<std::string>& path;
    std::function<std::string()> bytes;
};

// Comment lines that say which design a file holds: the program, the inputs
// as given and the results as the window shows them.
std::vector<std::string> DesignLines(const JobLayout& layout, std::span<const std::string> inputs,
                                     const DesignRecord& record) {
    // The first line names the program, the version the build defines and the command. The input
    // loop stops at the shorter of the layout's inputs and the inputs given, so a short row never
    // reads past its end.
    std::vector<std::string> lines;
    lines.push_back(std::string("Designed by tavilo-cli ") + TAVILO_VERSION + " " +
                    std::string(layout.command));
    for (std::size_t i = 0; i < layout.inputs.size() && i < inputs.size(); ++i) {
        const InputField& input = layout.inputs[i];
        std::string line(input.label);
        line += ": ";
        // A capacitor choice is written as the record's capMinPf in its shortest form, not as the
        // text given for it.
        if (input.kind == InputKind::CapsChoice) {
            text::AppendShortest(line, record.capMinPf);
        } else {
            // Other inputs are written escaped, exactly as given.
            text::AppendEscaped(line, inputs[i], false);
        }
        if (!input.unit.empty()) line += " " + std::string(input.unit);
        lines.push_back(std::move(line));
    }
    std::string results;
    // Results stop at the record's resultCount and are joined by ", ". Two results give "Results:
    // A x u, B y", with the unit left out where the field has none.
    for (std::size_t r = 0; r < layout.results.size() && r < record.resultCount; ++r) {
        const ResultField& field = layout.results[r];
        if (!results.empty()) results += ", ";
        results += std::string(field.label) + " " + record.results[r].text;
        if (!field.unit.empty()) results += " " + std::string(field.unit);
    }
    lines.push_back("Results: " + results);
    // The loss line appears only when the record's analysis carries losses.
    if (record.analysis && record.analysis->losses) {
        const LossReport& losses = *record.analysis->losses;
        // An infinite Q is written as the word "lossless" rather than as a number.
        const auto q = [](double quality) {
            return std::isinf(quality) ? std::string("lossless") : text::ShortestText(quality);
        };
        std::string line = "Losses: coil Q " + q(losses.quality.coilQ) + ", capacitor Q " +
                           q(losses.quality.capacitorQ);
        if (losses.rematched) line += "; C1 and C2 matched again with the losses";
        lines.push_back(std::move(line));
    }
    if (record.c1AtMinimum) {
        lines.push_back("C1 is held at the capacitor's minimum, and Q0 worked out again from it.");
    }
    return lines;
}

// Paths are escaped before they go into a message on err.
std::string ShownPath(const std::string& path) {
    std::string shown;
    text::AppendEscaped(shown, path, false);
    return shown;
}

}  // namespace

bool WriteDesignFiles(const Options& options, std::span<const std::string> inputs,
                      const DesignRecord& record, std::ostream& err) {
    const JobLayout& layout = LayoutOf(options.command);
    // The network analysed: with its losses, when they were given.
    const calc::PiNetworkComponents& network =
        record.analysis ? record.analysis->network : record.network;
    // Files are written in this order, and the first failure stops the rest. The lambdas capture
    // locals by reference, so they are only called inside this function.
    const std::vector<DesignFile> files = {
        {"--plot", "plot", options.plotPath,
         [&] { return report::TransferPlotSvg(network, options.analysis.antennaWatts); }},
        {"--netlist", "netlist", options.netlistPath,
         [&] { return report::SpiceNetlist(network, DesignLines(layout, inputs, record)); }},
        {"--touchstone", "Touchstone file", options.touchstonePath,
         [&] {
             return report::TouchstoneFile(network, options.touchstoneVersion,
                                           DesignLines(layout, inputs, record));
         }},
    };

    // Why no file can be written for this design, if none can.
    std::string refusal;
    // The checks run in order: a design not made, then a Q0 that is too low, then a network that
    // cannot be analysed. The first one that applies gives the reason.
    if (record.status == DesignStatus::NotDesigned) {
        refusal = "the design was not made (" + record.message + ")";
    } else if (record.status == DesignStatus::Q0TooLow) {
        refusal = "the design was not made (Q0 does not exceed its bound)";
    } else if (!calc::IsAnalyzableNetwork(network)) {
        refusal = "its components do not describe a network";
    }
    for (const DesignFile& file : files) {
        if (!file.path) continue;
        // A refusal is reported for each file asked for but does not fail the call: the loop goes
        // on and the function still returns true.
        if (!refusal.empty()) {
            err << "tavilo-cli: no " << file.what << " written to " << ShownPath(*file.path) << ": "
                << refusal << '\n';
            continue;
        }
        // The content is built only here, after the refusal check has passed.
        if (const auto problem = WriteFileAtomically(*file.path, file.bytes())) {
            err << "tavilo-cli: " << file.option << ' ' << ShownPath(*file.path)
                << ": cannot write the " << file.what << ": " << *problem << '\n';
            // Files written before this one stay written. The files after it are not tried.
            return false;
        }
    }
    return true;
}

}  // namespace tavilo::cli
