// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Comment lines in the files that other programs read (netlists, Touchstone).
// Those readers take plain ASCII lines, so a line keeps its printable ASCII
// and shows every other byte as '?': nothing a caller passes can end the
// comment early or slip a byte past an old reader.
#pragma once

#include <string>
#include <string_view>

namespace tavilo::report {

inline void AppendCommentLine(std::string& out, std::string_view prefix, std::string_view line) {
    out += prefix;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    out += '\n';
}

}  // namespace tavilo::report
