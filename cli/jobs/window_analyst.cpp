// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The window's analyst.
#include "cli/jobs/window_analyst.h"

#include <array>
#include <sstream>
#include <string>

#include "calc/spurious_limit.h"
#include "cli/jobs/analyze_job.h"
#include "cli/report/record_writers.h"
#include "cli/report/sections.h"
#include "cli/runs/atomic_file.h"
#include "report/transfer_plot_svg.h"
#include "text/number_text.h"
#include "text/readable_number.h"

namespace tavilo::cli {

namespace {

// Why the international rule sets no limit for the design at this power, or
// an empty text when it sets one.
std::string NoRuleLimitReason(double frequencyHz, double watts) {
    const calc::RuleLimit limit =
        calc::SpuriousLimitByRule(calc::SpuriousRule::Itu, frequencyHz, watts);
    switch (limit.outcome) {
        case calc::RuleLimit::Outcome::Limit:
            return {};
        case calc::RuleLimit::Outcome::PowerTooSmall:
            return "No spurious-emission check: at " + text::ShortestText(watts) +
                   " W the rule's limit would be below 0 dB.";
        case calc::RuleLimit::Outcome::NoFigure:
        case calc::RuleLimit::Outcome::NeedsPower:
            break;
    }
    return "No spurious-emission check: the rule sets no limit at " +
           text::FrequencyText(frequencyHz) + ".";
}

}  // namespace

ui::AnalysisDocument WindowAnalyst::Analyze(const ui::AnalysisRequest& request) const {
    const ui::DesignInputs& design = request.design;
    const std::array<std::string, kPiInputCount> inputs{
        design.plate, design.antenna, design.q0, design.freq,
        // Air is the form's own default, as a fresh main window has it.
        design.vacuumCaps ? "vacuum" : ""};
    const bool raiseQ = design.q0Raised;
    const auto q0Prompt = [raiseQ](const platform::ShownMessage&) {
        return raiseQ ? platform::IDOK : platform::IDCANCEL;
    };

    AnalysisSettings settings;
    settings.antennaWatts = request.antennaWatts;
    DesignRecord record;
    ui::AnalysisDocument document;
    {
        // The rule's limit depends on the design's frequency: the design
        // comes first, then the limit when the rule sets one.
        AnalyzeJob job(q0Prompt, CapsChoice{}, settings);
        job.Run(inputs, record);
    }
    if (request.antennaWatts && record.status == DesignStatus::Designed) {
        document.message = NoRuleLimitReason(record.network.frequencyHz, *request.antennaWatts);
        if (document.message.empty()) {
            // The same network, analysed again with the rule's limit.
            settings.spuriousLimit = SpuriousLimitChoice{calc::SpuriousRule::Itu, 0.0};
            record.analysis = ReportOnNetwork(record.network, settings);
        }
    }

    std::ostringstream text;
    {
        report::TextWriter writer(AnalyzeJobLayout(), text, false);
        writer.Begin();
        writer.Write(1, inputs, record);
        writer.End();
        writer.Flush();
    }
    document.reportText = text.str();

    if (record.status != DesignStatus::Designed) {
        document.message =
            "No analysis: " +
            (record.message.empty() ? std::string("the design was not made") : record.message) +
            ".";
        return document;
    }
    const report::Source source{AnalyzeJobLayout(), 1, inputs, record};
    document.sections = report::ReportTables(AnalyzeJobLayout(), source);
    document.analysed = record.analysis && record.analysis->analysis.analyzable;
    if (!document.analysed) {
        document.message =
            "No analysis: the components do not make a network that can be "
            "analysed.";
        return document;
    }
    document.plotSvg = tavilo::report::TransferPlotSvg(record.network, request.antennaWatts);
    return document;
}

std::optional<std::string> WindowAnalyst::SaveFile(const std::string& path,
                                                   const std::string& bytes) const {
    return WriteFileAtomically(path, bytes);
}

}  // namespace tavilo::cli
