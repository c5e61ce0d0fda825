// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The design section: its fields come from the job's inputs and results.
#include "cli/report/design_section.h"

#include <algorithm>

#include "cli/jobs/pi_job.h"
#include "res/texts.h"
#include "text/blanks.h"
#include "text/escaped_text.h"
#include "text/number_text.h"

namespace tavilo::cli::report {

namespace {

bool HasResults(const DesignRecord& record) {
    return record.status != DesignStatus::Q0TooLow;
}

Value ReadRow(const Source& source, std::size_t) {
    return Value::OfCount(source.row);
}
// The text an input was designed with: as given, or the plate impedance
// worked out from the operating point.
std::string_view InputText(const Source& source, std::size_t input) {
    if (input == kPiPlate && source.layout.marksMinimumC1 &&
        source.record.tank.fromOperatingPoint) {
        return source.record.tank.plateText;
    }
    return source.inputs[input];
}

Value ReadInput(const Source& source, std::size_t input) {
    return Value::Of(InputText(source, input));
}
Value ReadStatus(const Source& source, std::size_t) {
    return Value::Of(StatusName(source.record.status));
}
Value ReadQ0Bound(const Source& source, std::size_t) {
    return Value::Of(source.record.q0Bound);
}
Value ReadResult(const Source& source, std::size_t result) {
    if (!HasResults(source.record) || result >= source.record.resultCount) return Value::Absent();
    return Value::Of(source.record.results[result].number);
}
Value ReadResultText(const Source& source, std::size_t result) {
    if (!HasResults(source.record) || result >= source.record.resultCount) return Value::Absent();
    return Value::Of(std::string_view(source.record.results[result].text));
}
Value ReadC1AtMinimum(const Source& source, std::size_t) {
    if (source.record.status != DesignStatus::Designed) return Value::Absent();
    return Value::Of(source.record.c1AtMinimum);
}
Value ReadMessage(const Source& source, std::size_t) {
    if (source.record.message.empty()) return Value::Absent();
    return Value::Of(std::string_view(source.record.message));
}

void AppendLine(std::string& out, std::size_t labelWidth, std::string_view label,
                std::string_view value, std::string_view unit) {
    out += "  ";
    out += label;
    out.append(labelWidth - label.size() + 2, ' ');
    out += value;
    if (!unit.empty()) {
        out += ' ';
        out += unit;
    }
    out += '\n';
}

std::string Echoed(std::string_view text) {
    std::string echoed;
    text::AppendEscaped(echoed, text, false);
    return echoed;
}

// The inputs as given, then the window's results with their decimal points
// in line, then what a reader must know to trust them.
void AppendDesignText(std::string& out, const Section&, const Source& source) {
    const JobLayout& layout = source.layout;
    const DesignRecord& record = source.record;

    // A field left empty for a coil is not echoed; the plate impedance
    // shows the text worked out from the operating point.
    const auto echoed = [&](std::size_t i) {
        if (!EchoesInput(layout.inputs[i], source.inputs[i])) return false;
        if (i == kPiPlate || !text::HasOnlyBlanks(source.inputs[i])) return true;
        for (std::size_t k = 0; k < layout.inputs.size(); ++k) {
            if (layout.inputs[k].standsInFor == i && !text::HasOnlyBlanks(source.inputs[k])) {
                return false;
            }
        }
        return true;
    };
    std::size_t labelWidth = 0;
    for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
        if (echoed(i)) labelWidth = std::max(labelWidth, layout.inputs[i].label.size());
    }
    for (const ResultField& result : layout.results) {
        labelWidth = std::max(labelWidth, result.label.size());
    }

    out += layout.title;
    if (source.rowHeading) out += ", row " + std::to_string(source.row);
    out += '\n';

    for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
        const InputField& input = layout.inputs[i];
        if (!echoed(i)) continue;
        const std::string given = Echoed(InputText(source, i));
        if (input.kind != InputKind::CapsChoice) {
            AppendLine(out, labelWidth, input.label, given, input.unit);
        } else {
            // The capacitor choice: the minimum it set, and the word given.
            // The pi designs' form holds the total at the plate; the line
            // shows the capacitor's own.
            const double minimum =
                layout.marksMinimumC1 ? record.tank.capacitorMinPf : record.capMinPf;
            std::string value = text::ShortestText(minimum);
            std::string unit(input.unit);
            if (!given.empty() && given != value) unit += " (" + given + ")";
            AppendLine(out, labelWidth, input.label, value, unit);
        }
    }
    out += '\n';

    if (record.status == DesignStatus::Q0TooLow) {
        out += "  Not designed. ";
        out += res::kImproperInputCaption;
        out += ": ";
        out += record.message;
        out += "\n  (--raise-q answers OK: Q0 becomes the bound + 1.)\n";
        return;
    }

    // Right-aligned, so that the decimal points of the "%f" texts line up.
    std::size_t textWidth = 0;
    for (std::size_t i = 0; i < record.resultCount; ++i) {
        textWidth = std::max(textWidth, record.results[i].text.size());
    }
    for (std::size_t i = 0; i < record.resultCount; ++i) {
        const std::string& text = record.results[i].text;
        std::string shown = std::string(textWidth - text.size(), ' ') + text;
        // The mark follows Q0, the result the minimum C1 changed.
        if (i == 0 && record.c1AtMinimum) shown += " *";
        AppendLine(out, labelWidth, layout.results[i].label, shown, layout.results[i].unit);
    }
    if (record.status == DesignStatus::NotDesigned) {
        out += "  Not designed: ";
        out += record.message;
        out += ".\n";
        return;
    }
    if (record.c1AtMinimum) AppendMinimumC1Note(out, record.capMinPf, record.tank);
    if (record.q0Raised) {
        out += "  Q0 is the bound + 1: the Q0 prompt was answered OK (";
        out += record.message;
        out += ")\n";
    }
}

void NoText(std::string&, const Section&, const Source&) {}

}  // namespace

bool EchoesInput(const InputField& input, std::string_view given) {
    return !input.optional || input.kind == InputKind::FieldText || !text::HasOnlyBlanks(given);
}

void AppendMinimumC1Note(std::string& out, double totalMinPf, const TankRecord& tank) {
    if (!tank.HasPlateCapacitance()) {
        out += "  * C1 is held at the capacitor's minimum, " + text::ShortestText(totalMinPf) +
               " pF: Q0 is worked out again\n    from it and is higher than asked.\n";
        return;
    }
    out += "  * C1 is held at the capacitor's minimum, " + text::ShortestText(tank.capacitorMinPf) +
           " pF, plus " + text::ShortestText(tank.tubeCoutPf) + " pF tube output\n    and " +
           text::ShortestText(tank.strayPf) + " pF stray: " + text::ShortestText(totalMinPf) +
           " pF at the plate. Q0 is worked out again from it\n    and is higher than asked.\n";
}

Section DesignSection(const JobLayout& layout) {
    Section section{"design", {}, AppendDesignText, ""};
    std::vector<Field>& fields = section.fields;
    fields.push_back({"row", "row", "", "", ReadRow});
    for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
        // JSON names the rows of one command line by the input that changes
        // from row to row (bands' frequencies); CSV echoes every input.
        const InputField& input = layout.inputs[i];
        const bool named = input.kind == InputKind::FieldTextList;
        fields.push_back({named ? std::string(input.column) : "", std::string(input.column), "", "",
                          ReadInput, i});
    }
    fields.push_back({"status", "status", "", "", ReadStatus});
    if (layout.hasQ0Bound) fields.push_back({"q0_bound", "q0_bound", "", "", ReadQ0Bound});
    for (std::size_t i = 0; i < layout.results.size(); ++i) {
        const std::string key(layout.results[i].key);
        fields.push_back({key, key, "", "", ReadResult, i});
    }
    if (layout.marksMinimumC1) {
        fields.push_back({"c1_at_minimum", "c1_at_minimum", "", "", ReadC1AtMinimum});
    }
    for (std::size_t i = 0; i < layout.results.size(); ++i) {
        const std::string key(layout.results[i].key);
        fields.push_back({"text/" + key, "text_" + key, "", "", ReadResultText, i});
    }
    return section;
}

Section MessageSection() {
    return Section{"message", {{"message", "message", "", "", ReadMessage}}, NoText, ""};
}

}  // namespace tavilo::cli::report
