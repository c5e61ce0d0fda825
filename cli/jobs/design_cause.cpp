// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The cause of a design without a finite result.
#include "cli/jobs/design_cause.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/field_text.h"
#include "text/blanks.h"

namespace tavilo::cli {

namespace {

// "the plate impedance is", "the turns are".
std::string Subject(const InputField& input) {
    std::string subject = "the ";
    subject += input.label;
    subject[4] = static_cast<char>(std::tolower(static_cast<unsigned char>(subject[4])));
    subject += input.label.back() == 's' ? " are " : " is ";
    return subject;
}

// A field text, or a list of them: read as the window reads a field. The
// other inputs are checked whole before any design is made.
bool IsReadAsAField(const InputField& input) {
    return input.kind == InputKind::FieldText || input.kind == InputKind::FieldTextList;
}

}  // namespace

bool AllFinite(std::span<const double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::optional<std::string> NonFiniteCause(const JobLayout& layout,
                                          std::span<const std::string> inputs) {
    for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
        if (!IsReadAsAField(layout.inputs[i])) continue;
        if (!std::isfinite(platform::ParseField(inputs[i]))) {
            return Subject(layout.inputs[i]) + "not a finite number";
        }
    }
    for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
        const InputField& input = layout.inputs[i];
        if (!IsReadAsAField(input) || !input.mustBePositive) continue;
        const std::string& text = inputs[i];
        if (text::HasOnlyBlanks(text)) return Subject(input) + "empty";
        const double value = platform::ParseField(text);
        if (value == 0.0) return Subject(input) + "0";
        if (value < 0.0) return Subject(input) + "negative";
    }
    return std::nullopt;
}

}  // namespace tavilo::cli
