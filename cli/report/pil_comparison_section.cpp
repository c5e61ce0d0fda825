// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The comparison's fields and its text block.
#include "cli/report/pil_comparison_section.h"

#include <string>
#include <vector>

#include "text/number_text.h"
#include "text/readable_number.h"
#include "text/text_table.h"

namespace tavilo::cli::report {

namespace {

const NetworkReport* ReportOf(const Source& source) {
    const DesignRecord& record = source.record;
    if (record.status != DesignStatus::Designed || !record.analysis ||
        !record.analysis->piLComparison) {
        return nullptr;
    }
    return &*record.analysis;
}

// The comparison when a pi-L was made.
const PiLComparison* MadeOf(const Source& source) {
    const NetworkReport* report = ReportOf(source);
    if (report == nullptr || !report->piLComparison->problem.empty()) return nullptr;
    return &*report->piLComparison;
}

Value ReadMiddle(const Source& source, std::size_t) {
    const NetworkReport* report = ReportOf(source);
    return report != nullptr ? Value::Of(report->piLComparison->middleOhms) : Value::Absent();
}

Value ReadProblem(const Source& source, std::size_t) {
    const NetworkReport* report = ReportOf(source);
    if (report == nullptr || report->piLComparison->problem.empty()) return Value::Absent();
    return Value::Of(std::string_view(report->piLComparison->problem));
}

Value ReadPiLDb(const Source& source, std::size_t index) {
    const PiLComparison* comparison = MadeOf(source);
    return comparison != nullptr ? Value::Of(comparison->attenuationDb[index]) : Value::Absent();
}

// The pi-L's attenuation less the pi's.
Value ReadGainDb(const Source& source, std::size_t index) {
    const PiLComparison* comparison = MadeOf(source);
    if (comparison == nullptr) return Value::Absent();
    const double pi = source.record.analysis->analysis.harmonics[index].attenuationDb;
    return Value::Of(comparison->attenuationDb[index] - pi);
}

std::string Db(double db) {
    return text::Decimals(db, 2) + " dB";
}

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
    const char* names[] = {"2nd", "3rd", "4th", "5th"};
    for (int i = 0; i < calc::kHarmonicCount; ++i) {
        const double pi = report->analysis.harmonics[i].attenuationDb;
        const double piL = comparison.attenuationDb[i];
        table.AddRow({names[i], Db(pi), Db(piL), Db(piL - pi)});
    }
    table.AppendTo(out);
}

}  // namespace

Section PiLComparisonSection() {
    Section section{"pil_comparison", {}, AppendComparisonText, ""};
    // Left out of JSON without --compare-pil.
    const std::string null;
    section.fields = {
        {"pil_comparison/rm_ohms", "compare_rm_ohms", "", "", ReadMiddle, 0, null},
        {"pil_comparison/problem", "compare_problem", "", "", ReadProblem, 0, null},
    };
    for (std::size_t i = 0; i < static_cast<std::size_t>(calc::kHarmonicCount); ++i) {
        const std::string n = std::to_string(i + calc::kFirstHarmonic);
        section.fields.push_back({"pil_comparison/harmonic_db/" + std::to_string(i),
                                  "pil_h" + n + "_db", "", "", ReadPiLDb, i, null});
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(calc::kHarmonicCount); ++i) {
        const std::string n = std::to_string(i + calc::kFirstHarmonic);
        section.fields.push_back({"pil_comparison/gain_db/" + std::to_string(i),
                                  "pil_gain_h" + n + "_db", "", "", ReadGainDb, i, null});
    }
    return section;
}

}  // namespace tavilo::cli::report
