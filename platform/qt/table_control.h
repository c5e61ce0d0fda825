// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The table control: a read-only grid whose every cell the keyboard reaches
// and a screen reader names by its row and column.
#pragma once

#include <QTableWidget>

#include "platform/table_content.h"

namespace tavilo::platform::qt {

QTableWidget* CreateTableControl(QWidget* parent);

// Lays the sections out one under another: the heading and the notes span
// the width, the column headings stand in a row of their own.
void FillTableControl(QTableWidget& table, const TableContent& content);

}  // namespace tavilo::platform::qt
