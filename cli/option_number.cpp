// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Option numbers.
#include "cli/option_number.h"

#include <cmath>

#include "platform/field_text.h"

namespace tavilo::cli {

namespace {

// Only spaces and tabs are trimmed. Any other white space stays in the text that is parsed.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<double> WholeFiniteNumber(std::string_view text) {
    text = Trim(text);
    // Blank text is refused, and so is text with anything after the number, such as "12 ohms": the
    // parsed length must cover the whole trimmed text.
    if (text.empty() || platform::ParsedLength(text) != text.size()) return std::nullopt;
    // An overflow reads as an infinity, so this refuses it too.
    const double value = platform::ParseField(text);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> WholeNonNegativeNumber(std::string_view text) {
    const std::optional<double> value = WholeFiniteNumber(text);
    // Zero passes and negatives fail, so "-0.5" gives no value.
    if (!value || !(*value >= 0.0)) return std::nullopt;
    return value;
}

}  // namespace tavilo::cli
