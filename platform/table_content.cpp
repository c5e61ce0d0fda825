// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Names and plain text of a table's cells.
#include "platform/table_content.h"

namespace tavilo::platform {

std::string TableCellName(const TableSection& section, std::size_t row, std::size_t column) {
    // at() throws std::out_of_range for a row or column outside the section. With the row {"C1",
    // "3162"} and column headings {"", "V peak"}, column 1 gives "C1, V peak: 3162"; with no
    // heading it gives "C1: 3162", and with an empty row name too, "3162".
    const std::vector<std::string>& cells = section.rows.at(row);
    const std::string& text = cells.at(column);
    if (column == 0) return text;
    std::string name = cells.front();
    const std::string heading = column < section.columns.size() ? section.columns[column] : "";
    if (!heading.empty()) name += name.empty() ? heading : ", " + heading;
    return name.empty() ? text : name + ": " + text;
}

}  // namespace tavilo::platform
