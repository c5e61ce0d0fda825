// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Text tables.
#include "text/text_table.h"

#include <algorithm>

namespace tavilo::text {

namespace {

// Cells are ASCII or UTF-8; a column's width counts characters, not bytes.
std::size_t Width(const std::string& text) {
    // Counts the bytes that start a character, skipping UTF-8 continuation bytes (10xxxxxx): "µA"
    // is three bytes, two wide.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

void TextTable::AppendTo(std::string& out, std::size_t indent) const {
    std::vector<std::size_t> widths;
    for (const Row& row : rows_) {
        // A remark's last cell is left out of the widths so it cannot widen its column; widths
        // grow to the longest measured row.
        const std::size_t measured = row.cells.size() - (row.lastIsRemark ? 1 : 0);
        if (widths.size() < measured) widths.resize(measured, 0);
        for (std::size_t c = 0; c < measured; ++c) {
            widths[c] = std::max(widths[c], Width(row.cells[c]));
        }
    }
    for (const Row& row : rows_) {
        std::string line(indent, ' ');
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const std::string& cell = row.cells[c];
            if (c > 0) line += "  ";
            if (row.lastIsRemark && c + 1 == row.cells.size()) {
                line += cell;
                break;
            }
            // Every cell reaching here was measured, so its column is at least this wide and the
            // subtraction cannot wrap.
            const std::size_t pad = widths[c] - Width(cell);
            if (c < leftAligned_.size() && leftAligned_[c]) {
                line += cell;
                line.append(pad, ' ');
            } else {
                line.append(pad, ' ');
                line += cell;
            }
        }
        // Padding of empty or short trailing cells is dropped; a line of blanks alone becomes
        // empty, since npos + 1 is 0.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        out += '\n';
    }
}

}  // namespace tavilo::text
