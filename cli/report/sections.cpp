// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A command's sections in order, and the default text block.
#include "cli/report/sections.h"

#include <algorithm>

#include "cli/report/analysis_sections.h"
#include "cli/report/band_edges_section.h"
#include "cli/report/coil_accuracy_section.h"
#include "cli/report/design_section.h"
#include "cli/report/l_section_section.h"
#include "cli/report/loss_section.h"
#include "cli/report/pil_comparison_section.h"
#include "cli/report/tank_section.h"
#include "text/escaped_text.h"
#include "text/number_text.h"
#include "text/readable_number.h"
#include "text/text_table.h"

namespace tavilo::cli::report {

namespace {

// Builds a fresh Section on every call. An id not listed gives an empty Section with no fields.
Section SectionOf(SectionId id) {
    switch (id) {
        case SectionId::Tank:
            return TankSection();
        case SectionId::Analysis:
            return AnalysisSection();
        case SectionId::Stress:
            return StressSection();
        case SectionId::Spurious:
            return SpuriousSection();
        case SectionId::Losses:
            return LossSection();
        case SectionId::LSection:
            return LSectionSection();
        case SectionId::PiLComparison:
            return PiLComparisonSection();
        case SectionId::CoilAccuracy:
            return CoilAccuracySection();
        case SectionId::BandEdges:
            return BandEdgesSection();
        case SectionId::BandSummary:
            return BandSummarySection();
    }
    return {};
}

}  // namespace

// The order is the design, then the listed sections in the job's order except those written after
// the rows, then the message, then the after-rows sections in their listed order. CSV columns and
// JSON fields follow this order.
std::vector<Section> ReportSections(const JobLayout& layout) {
    std::vector<Section> sections{DesignSection(layout)};
    std::vector<Section> afterRows;
    for (const SectionId id : layout.sections) {
        Section section = SectionOf(id);
        (section.afterRows ? afterRows : sections).push_back(std::move(section));
    }
    sections.push_back(MessageSection());
    for (Section& section : afterRows) sections.push_back(std::move(section));
    return sections;
}

platform::TableContent ReportTables(const JobLayout& layout, const Source& source) {
    platform::TableContent tables;
    // Only layout.sections is walked, so neither the design nor the message section appears among
    // the tables.
    for (const SectionId id : layout.sections) {
        const Section section = SectionOf(id);
        if (section.tables != nullptr) {
            section.tables(tables, section, source);
            continue;
        }
        std::string block;
        if (section.text != nullptr) {
            section.text(block, section, source);
        } else {
            AppendFieldList(block, section, source);
        }
        platform::TableSection table;
        std::size_t start = 0;
        // Splits the block into lines. find returns npos for the last line when it has no line
        // feed, and min turns that into the block's end. Blank or all-space lines are dropped and
        // leading spaces removed. For example, "\nHeading\n  a  1\n" gives the heading "Heading"
        // and the note "a  1".
        while (start < block.size()) {
            const std::size_t end = std::min(block.find('\n', start), block.size());
            std::string line = block.substr(start, end - start);
            start = end + 1;
            const std::size_t first = line.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            line.erase(0, first);
            if (table.heading.empty()) {
                table.heading = std::move(line);
            } else {
                table.notes.push_back(std::move(line));
            }
        }
        // A section that wrote nothing for this source adds no table.
        if (!table.heading.empty()) tables.push_back(std::move(table));
    }
    return tables;
}

std::string FieldNumberText(const Field& field, double value) {
    switch (field.style) {
        case TextStyle::Decimals:
            return text::Decimals(value, field.digits);
        case TextStyle::Significant:
            return text::Significant(value, field.digits);
        case TextStyle::Shortest:
            break;
    }
    // Reached for Shortest, and for any style the switch does not return for.
    return text::ShortestText(value);
}

void AppendFieldList(std::string& out, const Section& section, const Source& source) {
    // The leading line feed separates this block from the one before it.
    out += '\n';
    out += section.heading;
    out += '\n';
    text::TextTable table;
    table.LeftAlign(1);
    for (const Field& field : section.fields) {
        // Only labelled fields are listed. An absent value drops its whole line, and text values
        // are escaped before the unit is added after a space.
        if (field.label.empty()) continue;
        const Value value = field.read(source, field.index);
        std::string text;
        switch (value.kind) {
            case Value::Kind::Absent:
                continue;
            case Value::Kind::Number:
                text = FieldNumberText(field, value.number);
                break;
            case Value::Kind::Count:
                text = std::to_string(value.count);
                break;
            case Value::Kind::Boolean:
                text = value.boolean ? "yes" : "no";
                break;
            case Value::Kind::Text:
                text::AppendEscaped(text, value.text, false);
                break;
        }
        if (!field.unit.empty()) {
            text += ' ';
            text += field.unit;
        }
        table.AddRow({std::string(field.label), std::move(text)});
    }
    table.AppendTo(out);
}

}  // namespace tavilo::cli::report
