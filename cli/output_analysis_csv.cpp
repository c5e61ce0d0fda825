// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The analysis as CSV cells: numbers in their shortest round-trip texts.
#include "cli/output_analysis_csv.h"

#include <array>
#include <string_view>

#include "cli/number_text.h"
#include "cli/output_csv.h"

namespace tavilo::cli {

namespace {

// This order must match the order of the Cell calls below. power_w comes last here because its
// value is the first cell of the stress block.
constexpr std::array<std::string_view, 13> kAnalysisColumns{
    "zin_re_ohms",   "zin_im_ohms", "match_error", "swr",          "h2_db",
    "h3_db",         "h4_db",       "h5_db",       "bandwidth_hz", "lower_edge_hz",
    "upper_edge_hz", "operating_q", "power_w"};

constexpr std::array<std::string_view, 3> kParts{"c1", "l", "c2"};
constexpr std::array<std::string_view, 5> kPartColumns{"rms_v", "peak_v", "rms_a", "peak_a",
                                                       "reactive_va"};

// The harmonic loop writes one cell for each harmonic, and the header has exactly four such
// columns.
static_assert(calc::kHarmonicCount == 4, "one column for each of h2_db to h5_db");

// Each cell brings its own leading comma, so a row's columns before the analysis come first
// without a trailing comma.
void Cell(std::string& out, double value) {
    out += ',';
    AppendShortest(out, value);
}

// Each comma opens one empty cell, so count commas give count empty cells.
void EmptyCells(std::string& out, std::size_t count) {
    out.append(count, ',');
}

}  // namespace

// Every name starts with a comma, just as every cell does, so the header and the rows stay column
// for column.
void AppendNetworkReportCsvHeader(std::string& out) {
    for (const std::string_view column : kAnalysisColumns) {
        out += ',';
        out += column;
    }
    out += ",plate_rms_v,plate_rms_a";
    for (const std::string_view part : kParts) {
        for (const std::string_view column : kPartColumns) {
            out += ',';
            out += part;
            out += '_';
            out += column;
        }
    }
    out += ",spurious_limit_db,spurious_rule,spurious_rule_text,h2_spurious,h3_spurious";
}

void AppendNetworkReportCsvCells(std::string& out, const NetworkReport* report) {
    // This is 2 plate cells plus 3 parts times 5 columns, or 17. With 13 analysis and 5 spurious
    // columns, a row has 35 cells in all.
    constexpr std::size_t kStressCells = 2 + kParts.size() * kPartColumns.size();
    if (report == nullptr) {
        // A missing report still fills all 35 columns, so the later columns in the row stay
        // aligned.
        EmptyCells(out, kAnalysisColumns.size() + kStressCells + 5);
        return;
    }
    const calc::PiNetworkAnalysis& analysis = report->analysis;
    Cell(out, analysis.match.plateImpedanceOhms.real());
    Cell(out, analysis.match.plateImpedanceOhms.imag());
    Cell(out, analysis.match.relativeError);
    Cell(out, analysis.match.swr);
    for (const calc::HarmonicAttenuation& harmonic : analysis.harmonics) {
        Cell(out, harmonic.attenuationDb);
    }
    Cell(out, analysis.bandwidth.bandwidthHz);
    Cell(out, analysis.bandwidth.lowerEdgeHz);
    Cell(out, analysis.bandwidth.upperEdgeHz);
    Cell(out, analysis.bandwidth.operatingQ);

    // Stress exists only with a power. Without it, power_w and the 17 stress cells are left empty:
    // 18 cells.
    if (report->stress) {
        const calc::PiNetworkStress& stress = *report->stress;
        Cell(out, stress.antennaWatts);
        Cell(out, stress.plateRmsVolts);
        Cell(out, stress.plateRmsAmps);
        for (const calc::ComponentStress* part : {&stress.c1, &stress.l, &stress.c2}) {
            Cell(out, part->rmsVolts);
            Cell(out, part->peakVolts);
            Cell(out, part->rmsAmps);
            Cell(out, part->peakAmps);
            Cell(out, part->reactiveVoltAmps);
        }
    } else {
        EmptyCells(out, 1 + kStressCells);
    }

    if (report->spurious) {
        Cell(out, report->spurious->limitDb);
        out += ',';
        out += SpuriousRuleName(report->spurious->rule);
        out += ',';
        // With no rule, the rule text is an empty cell between the two commas.
        if (report->spurious->rule) {
            AppendCsvCell(out, std::string(report->spurious->source) + ": " +
                                   std::string(report->spurious->formula));
        }
        // This writes one pass or fail cell for each check, into the h2_spurious and h3_spurious
        // columns.
        for (const calc::HarmonicLimitCheck& check : report->spurious->checks) {
            out += check.meetsLimit ? ",pass" : ",fail";
        }
    } else {
        // These are the five spurious columns: limit, rule, rule text, h2 and h3.
        EmptyCells(out, 5);
    }
}

}  // namespace tavilo::cli
