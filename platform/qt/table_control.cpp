// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The table control.
#include "platform/qt/table_control.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/qt/text.h"

namespace tavilo::platform::qt {

namespace {

// Cells are enabled and selectable but not editable, so the keyboard can land on each one; the
// screen reader's name is set apart from the shown text.
QTableWidgetItem* Cell(const std::string& text, const std::string& name) {
    auto* item = new QTableWidgetItem(ToQString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setData(Qt::AccessibleTextRole, ToQString(name));
    return item;
}

QTableWidgetItem* BoldCell(const std::string& text, const std::string& name) {
    QTableWidgetItem* item = Cell(text, name);
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
    return item;
}

// A column of numbers lines up on the right: every cell of it is a short
// number, with its unit at most. Phrases read from the left.
bool IsNumberColumn(const TableSection& section, std::size_t column) {
    // A cell longer than 12 characters is taken for a phrase.
    constexpr std::size_t kLongestNumber = 12;
    for (const std::vector<std::string>& row : section.rows) {
        // A row too short to reach the column does not count against it.
        if (column >= row.size()) continue;
        const std::string& cell = row[column];
        // Any empty or long cell makes the whole column a phrase column. Only the first character
        // is checked: "3162", "-1.5" and "12 pF" pass, "n/a" fails.
        if (cell.empty() || cell.size() > kLongestNumber) return false;
        const char first = cell.front();
        if ((first < '0' || first > '9') && first != '-' && first != '+' && first != '.') {
            return false;
        }
    }
    // A section with no row reaching the column counts it as numbers.
    return true;
}

}  // namespace

QTableWidget* CreateTableControl(QWidget* parent) {
    auto* table = new QTableWidget(parent);
    // The column headings are ordinary rows that FillTableControl writes, so the header views are
    // not needed.
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the table; the arrow keys move from cell to cell.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setShowGrid(false);
    table->setCornerButtonEnabled(false);
    return table;
}

void FillTableControl(QTableWidget& table, const TableContent& content) {
    // columns starts at 1 so that headings and notes have a column to sit in even when no section
    // has cells.
    int columns = 1;
    int rows = 0;
    for (const TableSection& section : content) {
        columns = std::max(columns, static_cast<int>(section.columns.size()));
        for (const auto& row : section.rows)
            columns = std::max(columns, static_cast<int>(row.size()));
        // A section takes a heading row, a row of column headings only when it has some, its rows
        // and its notes: a heading, 3 column headings, 2 rows and 1 note give 1 + 1 + 2 + 1 = 5
        // rows.
        rows += 1 + (section.columns.empty() ? 0 : 1) + static_cast<int>(section.rows.size()) +
                static_cast<int>(section.notes.size());
    }
    table.clear();
    // Spans are cleared as well, so that a line that spanned in the last fill does not cover cells
    // in this one.
    table.clearSpans();
    table.setColumnCount(columns);
    table.setRowCount(rows);

    int at = 0;
    const auto wholeLine = [&](QTableWidgetItem* item) {
        table.setItem(at, 0, item);
        // A one-column table has nothing to span.
        if (columns > 1) table.setSpan(at, 0, 1, columns);
        ++at;
    };
    for (const TableSection& section : content) {
        wholeLine(BoldCell(section.heading, section.heading));
        // numbers is sized to the whole table, so any column of this section indexes it; column 0
        // stays false, as it names the row and reads from the left.
        std::vector<bool> numbers(static_cast<std::size_t>(columns), false);
        for (std::size_t c = 1; c < numbers.size(); ++c) numbers[c] = IsNumberColumn(section, c);
        const auto align = [&numbers](QTableWidgetItem* item, std::size_t c) {
            // A column heading takes the alignment of its values, so it stands over them.
            item->setTextAlignment((numbers[c] ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
        };
        if (!section.columns.empty()) {
            for (std::size_t c = 0; c < section.columns.size(); ++c) {
                QTableWidgetItem* item = BoldCell(section.columns[c], section.columns[c]);
                align(item, c);
                table.setItem(at, static_cast<int>(c), item);
            }
            ++at;
        }
        for (std::size_t r = 0; r < section.rows.size(); ++r) {
            for (std::size_t c = 0; c < section.rows[r].size(); ++c) {
                // The shown text is the value alone; the screen reader gets the row's name and the
                // column's heading with it.
                QTableWidgetItem* item = Cell(section.rows[r][c], TableCellName(section, r, c));
                align(item, c);
                table.setItem(at, static_cast<int>(c), item);
            }
            ++at;
        }
        for (const std::string& note : section.notes) wholeLine(Cell(note, note));
    }
    // Sizing waits until every section is in, so each column fits its widest cell across all of
    // them.
    table.resizeColumnsToContents();
    table.resizeRowsToContents();
}

}  // namespace tavilo::platform::qt
