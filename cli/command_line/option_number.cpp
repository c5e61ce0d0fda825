// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Option numbers.
#include "cli/command_line/option_number.h"

#include <cmath>

#include "platform/field_text.h"
#include "text/blanks.h"

namespace tavilo::cli {

// Blanks are trimmed before anything else, so an empty or all-blank text is refused here and never
// reaches the field parser.
std::optional<double> WholeFiniteNumber(std::string_view text) {
    text = text::TrimBlanks(text);
    if (text.empty()) return std::nullopt;
    const std::optional<double> value = platform::ParseWholeField(text);
    // An overflow reads as an infinity, so this refuses it too.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<double> WholeNonNegativeNumber(std::string_view text) {
    const std::optional<double> value = WholeFiniteNumber(text);
    // The negated comparison refuses NaN as well as negatives; -0.0 compares equal to 0.0 and so
    // passes as 0 or more.
    if (!value || !(*value >= 0.0)) return std::nullopt;
    return value;
}

std::optional<double> WholePositiveNumber(std::string_view text) {
    const std::optional<double> value = WholeFiniteNumber(text);
    // Both 0 and -0.0 fail the strict comparison, so only a value above zero comes back.
    if (!value || !(*value > 0.0)) return std::nullopt;
    return value;
}

}  // namespace tavilo::cli
