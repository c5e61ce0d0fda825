// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Texts made valid UTF-8, whatever bytes a file or an argument held.
#pragma once

#include <string>
#include <string_view>

namespace tavilo::text {

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// Appends the text with every byte that does not begin or continue a valid
// UTF-8 sequence (overlong forms, surrogates and code points past U+10FFFF
// included) replaced by U+FFFD, one for each maximal invalid part.
void AppendValidUtf8(std::string& out, std::string_view text);

// True when the text is printable ASCII without a backslash: nothing in it
// needs repair or escaping.
bool IsPlainText(std::string_view text);

}  // namespace tavilo::text
