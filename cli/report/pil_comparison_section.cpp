// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The comparison's fields and its text block.
#include "cli/report/pil_comparison_section.h"

#include <string>
#include <vector>

#include "cli/report/analysis_sections.h"
#include "text/number_text.h"
#include "text/readable_number.h"
#include "text/text_table.h"

namespace tavilo::cli::report {

namespace {

// Gives the designed analysis only when it carries a pi-L comparison, so every reader below may
// dereference piLComparison once the report is not null. A design without the comparison yields
// nullptr, and then every field of this section reads as absent.
const NetworkReport* ReportOf(const Source& source) {
    const NetworkReport* report = DesignedAnalysis(source);
    return report != nullptr && report->piLComparison ? report : nullptr;
}

// The comparison when a pi-L was made.
const PiLComparison* MadeOf(const Source& source) {
    const NetworkReport* report = ReportOf(source);
    // A non-empty problem means the comparison exists but no pi-L could be made, so its
    // attenuations must not be read.
    if (report == nullptr || !report->piLComparison->problem.empty()) return nullptr;
    return &*report->piLComparison;
}

// The middle resistance comes from the comparison itself rather than from MadeOf, so it is
// reported even when the pi-L failed.
Value ReadMiddle(const Source& source, std::size_t) {
    const NetworkReport* report = ReportOf(source);
    return report != nullptr ? Value::Of(report->piLComparison->middleOhms) : Value::Absent();
}

// The problem is absent both without a comparison and when it is empty, so a pi-L that was made
// writes no problem field.
Value ReadProblem(const Source& source, std::size_t) {
    const NetworkReport* report = ReportOf(source);
    if (report == nullptr || report->piLComparison->problem.empty()) return Value::Absent();
    return Value::Of(std::string_view(report->piLComparison->problem));
}

// index is the field's zero-based harmonic index and indexes attenuationDb directly.
Value ReadPiLDb(const Source& source, std::size_t index) {
    const PiLComparison* comparison = MadeOf(source);
    return comparison != nullptr ? Value::Of(comparison->attenuationDb[index]) : Value::Absent();
}

// The pi-L's attenuation less the pi's.
Value ReadGainDb(const Source& source, std::size_t index) {
    const PiLComparison* comparison = MadeOf(source);
    if (comparison == nullptr) return Value::Absent();
    // Both attenuations are taken for the same index. For example, a pi-L at 62 dB against a pi at
    // 48 dB gives a gain of 14 dB.
    const double pi = source.record.analysis->analysis.harmonics[index].attenuationDb;
    return Value::Of(comparison->attenuationDb[index] - pi);
}

// Whenever a comparison exists, the heading with Rm is written first. Then comes either the
// problem line, which ends the block, or a table with one row per harmonic.
void AppendComparisonText(std::string& out, const Section&, const Source& source) {
    const NetworkReport* report = ReportOf(source);
    if (report == nullptr) return;
    const PiLComparison& comparison = *report->piLComparison;
    out += "\nHarmonics of this pi beside a pi-L from the same inputs (Rm " +
           text::ShortestText(comparison.middleOhms) + " ohms)\n";
    if (!comparison.problem.empty()) {
        out += "  No pi-L: " + comparison.problem + "\n";
        return;
    }
    text::TextTable table;
    table.AddRow({"", "pi", "pi-L", "pi-L gains"});
    for (int i = 0; i < calc::kHarmonicCount; ++i) {
        const calc::HarmonicAttenuation& harmonic = report->analysis.harmonics[i];
        const double piL = comparison.attenuationDb[i];
        table.AddRow({Ordinal(harmonic.harmonic), DbText(harmonic.attenuationDb), DbText(piL),
                      DbText(piL - harmonic.attenuationDb)});
    }
    table.AppendTo(out);
}

}  // namespace

Section PiLComparisonSection() {
    // The text block comes from AppendComparisonText, so the fields below carry no text labels and
    // serve only JSON and CSV.
    Section section{"pil_comparison", {}, AppendComparisonText, ""};
    // Left out of JSON without --compare-pil.
    const std::string null;
    section.fields = {
        {"pil_comparison/rm_ohms", "compare_rm_ohms", "", "", ReadMiddle, 0, null},
        {"pil_comparison/problem", "compare_problem", "", "", ReadProblem, 0, null},
    };
    // Each harmonic's JSON path uses the zero-based index, but its CSV column uses the harmonic's
    // number. Were kFirstHarmonic 2, index 0 would give the path harmonic_db/0 and the column
    // pil_h2_db.
    for (std::size_t i = 0; i < static_cast<std::size_t>(calc::kHarmonicCount); ++i) {
        const std::string n = std::to_string(i + calc::kFirstHarmonic);
        section.fields.push_back({"pil_comparison/harmonic_db/" + std::to_string(i),
                                  "pil_h" + n + "_db", "", "", ReadPiLDb, i, null});
    }
    // The gain columns follow all the pi-L columns, in the same harmonic order.
    for (std::size_t i = 0; i < static_cast<std::size_t>(calc::kHarmonicCount); ++i) {
        const std::string n = std::to_string(i + calc::kFirstHarmonic);
        section.fields.push_back({"pil_comparison/gain_db/" + std::to_string(i),
                                  "pil_gain_h" + n + "_db", "", "", ReadGainDb, i, null});
    }
    return section;
}

}  // namespace tavilo::cli::report
