// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// What a table control shows: sections one under another, each with a
// heading, its column headings, its rows and lines of notes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavilo::platform {

struct TableSection {
    std::string heading;
    // The heading of each column; a row's first cell names the row.
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    // Lines of text under the rows (a rule's wording, a total).
    std::vector<std::string> notes;
};

using TableContent = std::vector<TableSection>;

// The name a screen reader gives a cell: the row's name and the column's
// heading before a value ("C1, V peak: 3162"), the text alone for a cell that
// names its row or has no heading.
std::string TableCellName(const TableSection& section, std::size_t row, std::size_t column);

}  // namespace tavilo::platform
