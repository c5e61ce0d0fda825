// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A command's sections in order, and the default text block.
#include "cli/report/sections.h"

#include "cli/report/analysis_sections.h"
#include "cli/report/coil_accuracy_section.h"
#include "cli/report/design_section.h"
#include "cli/report/tank_section.h"
#include "text/escaped_text.h"
#include "text/number_text.h"
#include "text/readable_number.h"
#include "text/text_table.h"

namespace tavilo::cli::report {

namespace {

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
        case SectionId::CoilAccuracy:
            return CoilAccuracySection();
    }
    return {};
}

}  // namespace

std::vector<Section> ReportSections(const JobLayout& layout) {
    std::vector<Section> sections{DesignSection(layout)};
    for (const SectionId id : layout.sections) sections.push_back(SectionOf(id));
    sections.push_back(MessageSection());
    return sections;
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
    return text::ShortestText(value);
}

void AppendFieldList(std::string& out, const Section& section, const Source& source) {
    out += '\n';
    out += section.heading;
    out += '\n';
    text::TextTable table;
    table.LeftAlign(1);
    for (const Field& field : section.fields) {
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
