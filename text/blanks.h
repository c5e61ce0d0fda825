// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Blanks: the spaces and tabs a field text or a cell may hold around its
// value, which a reader does not notice.
#pragma once

#include <string_view>

namespace tavilo::text {

// A space or a tab.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A blank, or a line break a quoted cell may hold.
constexpr bool IsBlankOrLineBreak(char c) {
    return IsBlank(c) || c == '\r' || c == '\n';
}

// True for an empty text and for one of blanks and line breaks alone.
constexpr bool HasOnlyBlanks(std::string_view text) {
    for (const char c : text) {
        if (!IsBlankOrLineBreak(c)) return false;
    }
    return true;
}

// The text without the blanks at either end.
constexpr std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace tavilo::text
