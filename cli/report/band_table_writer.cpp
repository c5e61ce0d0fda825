// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The band table. Its columns are as wide as their widest text, so it is laid
// out once every row is in.
#include "cli/report/band_table_writer.h"

#include <algorithm>

#include "cli/jobs/pi_job.h"
#include "cli/report/design_section.h"
#include "res/texts.h"
#include "text/escaped_text.h"
#include "text/number_text.h"
#include "text/readable_number.h"
#include "text/text_table.h"

namespace tavilo::cli {

// Only buffers: the table is laid out in End. The row number is unused, and every value needed
// later is copied into a Row, since the record is only read during this call.
void BandTableWriter::Write(std::size_t, std::span<const std::string> inputs,
                            const DesignRecord& record) {
    Row row;
    // Echoed for a terminal: control characters escaped.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // The plate impedance worked out from the operating point, or the text given.
        const bool derived = i == kPiPlate && record.tank.fromOperatingPoint;
        text::AppendEscaped(row.inputs.emplace_back(), derived ? record.tank.plateText : inputs[i],
                            false);
    }
    row.status = record.status;
    // Only the first resultCount result texts are kept; the per-band table lays these out as its
    // columns after the frequency.
    for (std::size_t i = 0; i < record.resultCount; ++i)
        row.texts.push_back(record.results[i].text);
    row.c1AtMinimum = record.c1AtMinimum;
    row.q0Raised = record.q0Raised;
    row.capMinPf = record.capMinPf;
    row.tank = record.tank;
    row.message = record.message;
    row.edges = record.bandEdges;
    rows_.push_back(std::move(row));
}

// Keeps only the band summary. A later call replaces it, and End resets it after writing.
void BandTableWriter::WriteSummary(const DesignRecord& record) {
    summary_ = record.bandSummary;
}

void BandTableWriter::AppendEdges(std::string& out) const {
    // Called only from End after the empty check, so front() exists. The first row's tank decides
    // the C1 setting column for every band.
    const TankRecord& tank = rows_.front().tank;
    const bool setting = tank.HasPlateCapacitance();
    // The peak columns are decided once, from the summary's power, not per row.
    const bool power = summary_ && summary_->antennaWatts;
    out += "\nBand edges with the coil of the band's centre design\n";
    text::TextTable table;
    table.LeftAlign(0);
    table.LeftAlign(1);
    std::vector<std::string> heading{"Band MHz", "Edge MHz", "Q0", "C1 pF"};
    if (setting) heading.emplace_back("C1 setting pF");
    heading.emplace_back("C2 pF");
    if (power) {
        heading.emplace_back("C1 peak V");
        heading.emplace_back("C2 peak V");
    }
    table.AddRow(std::move(heading));
    for (const Row& row : rows_) {
        // A row without edge data adds nothing to this table.
        if (!row.edges) continue;
        const std::string& band = row.inputs[kPiFreq];
        // A band whose centre has no edges gets one remark row with its reason.
        if (!row.edges->hasEdges) {
            table.AddRemarkRow({band, "no edges: " + row.edges->noEdges});
            continue;
        }
        for (std::size_t e = 0; e < kBandEdgeCount; ++e) {
            const EdgeMatch& edge = row.edges->edges[e];
            // The band's label goes only on the low edge's row; the other edge rows leave it blank
            // so each band's edges read as a group.
            std::vector<std::string> cells{e == kLowEdge ? band : std::string(),
                                           text::ShortestText(edge.frequencyMhz)};
            // An unmatched edge shows its message in place of the numbers.
            if (!edge.matched) {
                cells.push_back(edge.noMatch);
                table.AddRemarkRow(std::move(cells));
                continue;
            }
            cells.push_back(text::Decimals(edge.loadedQ, 6));
            cells.push_back(text::Decimals(edge.c1Pf, 6));
            if (setting) cells.push_back(text::Decimals(edge.c1SettingPf, 6));
            cells.push_back(text::Decimals(edge.c2Pf, 6));
            if (edge.stress) {
                cells.push_back(text::Significant(edge.stress->c1.peakVolts, 4));
                cells.push_back(text::Significant(edge.stress->c2.peakVolts, 4));
            }
            table.AddRow(std::move(cells));
        }
    }
    table.AppendTo(out);
    // Without a summary, only the per-edge table is written.
    if (!summary_) return;

    const BandSummary& summary = *summary_;
    // For example, 5 bands with edges and 8 matched edges read "over 5 band centres and 8 of" 5 ×
    // kBandEdgeCount "edges".
    out += "\nThe capacitors over " + std::to_string(summary.bandsWithEdges) +
           " band centres and " + std::to_string(summary.edgesMatched) + " of " +
           std::to_string(summary.bandsWithEdges * kBandEdgeCount) + " edges\n";
    // With no design, the summary's min and max were never set, so no range is printed.
    if (summary.designs == 0) {
        out += "  No band was designed: there is no range.\n";
        return;
    }
    text::TextTable ranges;
    ranges.LeftAlign(1);
    // The range always comes from the C1 setting members. Only the label changes with whether
    // plate capacitance is part of the tank.
    const std::string c1 = setting ? "C1 setting" : "C1";
    ranges.AddRow({c1, text::Decimals(summary.c1SettingMinPf, 6) + " to " +
                           text::Decimals(summary.c1SettingMaxPf, 6) + " pF"});
    ranges.AddRow({"C2", text::Decimals(summary.c2MinPf, 6) + " to " +
                             text::Decimals(summary.c2MaxPf, 6) + " pF"});
    if (power) {
        // The same suffix serves both peak rows: the highest peak over the bands at the summary's
        // antenna power.
        const std::string with =
            " V peak at most, " + text::ShortestText(*summary.antennaWatts) + " W into the antenna";
        ranges.AddRow({"C1", text::Significant(summary.c1PeakVolts, 4) + with});
        ranges.AddRow({"C2", text::Significant(summary.c2PeakVolts, 4) + with});
    }
    ranges.AppendTo(out);
    if (summary.edgesNotMatched > 0) {
        out += "  Not counted: " + std::to_string(summary.edgesNotMatched) +
               (summary.edgesNotMatched == 1 ? " edge" : " edges") +
               " that the centre's coil cannot match.\n";
    }
    // The smallest setting is compared with the capacitor's own minimum taken from the summary,
    // not with the total at the plate.
    if (summary.c1SettingMinPf < summary.capacitorMinPf) {
        out += "  The smallest " + c1 + " is below the capacitor's own minimum, " +
               text::ShortestText(summary.capacitorMinPf) + " pF.\n";
    }
}

void BandTableWriter::End() {
    // Nothing is written for an empty batch.
    if (rows_.empty()) return;
    const JobLayout& layout = Layout();
    std::string& out = Buffer();
    const Row& first = rows_.front();

    // The inputs that every row shares.
    out += layout.title;
    out += '\n';
    text::TextTable shared;
    shared.LeftAlign(1);
    // The list input, such as the bands' frequencies, is left out of the shared table and becomes
    // the first column of the band table. It stays 0 if the layout has no list input.
    std::size_t frequencyInput = 0;
    for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
        const InputField& input = layout.inputs[i];
        // Every row shares these inputs, so the first row's text stands for all of them.
        std::string value = first.inputs[i];
        if (input.kind == InputKind::FieldTextList) {
            frequencyInput = i;
            continue;
        }
        if (!report::EchoesInput(input, value)) continue;
        // The capacitor minimum from the tank is shown. A different word given is added in
        // parentheses, for example "12", the unit, then "(small)".
        if (input.kind == InputKind::CapsChoice) {
            // The capacitor's own minimum; the form holds the total at the plate.
            value = text::ShortestText(first.tank.capacitorMinPf);
            if (!first.inputs[i].empty() && first.inputs[i] != value) {
                value += " " + std::string(input.unit) + " (" + first.inputs[i] + ")";
            } else {
                value += " " + std::string(input.unit);
            }
        } else if (!input.unit.empty()) {
            value += " " + std::string(input.unit);
        }
        shared.AddRow({std::string(input.label), value});
    }
    shared.AppendTo(out);
    out += '\n';

    text::TextTable table;
    table.LeftAlign(0);
    std::vector<std::string> heading{std::string(layout.inputs[frequencyInput].label) + " " +
                                     std::string(layout.inputs[frequencyInput].unit)};
    for (const ResultField& result : layout.results) {
        heading.push_back(std::string(result.label) +
                          (result.unit.empty() ? "" : " " + std::string(result.unit)));
    }
    // The star follows Q0, the result it marks; a blank keeps the points aligned.
    heading[1] += ' ';
    table.AddRow(heading);

    const Row* marked = nullptr;
    const Row* raised = nullptr;
    const Row* stopped = nullptr;
    for (const Row& row : rows_) {
        std::vector<std::string> cells{row.inputs[frequencyInput]};
        // The row's own reason is shown in place of its results.
        if (row.status == DesignStatus::NotDesigned) {
            cells.push_back("not designed: " + row.message);
            table.AddRemarkRow(std::move(cells));
            continue;
        }
        // Any other status that is not Designed is the Q0 bound case. The first such row supplies
        // the message for the closing note.
        if (row.status != DesignStatus::Designed) {
            cells.push_back("not designed: Q0 does not exceed its bound");
            table.AddRemarkRow(std::move(cells));
            stopped = stopped != nullptr ? stopped : &row;
            continue;
        }
        cells.insert(cells.end(), row.texts.begin(), row.texts.end());
        // A star or a blank goes after the Q0 text, so its decimal point stays in line with
        // unmarked rows and with the padded heading.
        cells[1] += row.c1AtMinimum ? '*' : ' ';
        // Each note is printed once, from the first row that needs it.
        if (row.c1AtMinimum && marked == nullptr) marked = &row;
        if (row.q0Raised && raised == nullptr) raised = &row;
        table.AddRow(std::move(cells));
    }
    table.AppendTo(out);

    if (marked != nullptr) {
        out += '\n';
        report::AppendMinimumC1Note(out, marked->capMinPf, marked->tank);
    }
    if (raised != nullptr) {
        out +=
            "\n  Q0 is the bound + 1: the Q0 prompt was answered OK\n  (" + raised->message + ")\n";
    }
    if (stopped != nullptr) {
        out += "\n  Not designed. ";
        out += res::kImproperInputCaption;
        out += ": " + stopped->message + "\n  (--raise-q answers OK: Q0 becomes the bound + 1.)\n";
    }
    // Band edges are appended only when the layout includes that section.
    if (HasSection(layout, SectionId::BandEdges)) AppendEdges(out);
    // The rows and summary are cleared before Commit, so the writer starts the next batch empty.
    rows_.clear();
    summary_.reset();
    Commit();
}

}  // namespace tavilo::cli
