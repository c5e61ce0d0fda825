// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The controls and services that only the program's later windows use: the
// table and picture controls, the clipboard and the save-file dialog. They
// live in the module that holds those windows (the analysis module), so the
// program's start neither loads nor links them: the module exports its kit
// under kControlKitEntryName, and the window system adopts it when it loads
// the module.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/table_content.h"

class QWidget;

namespace tavilo::platform::qt {

class ControlKit {
  public:
    virtual ~ControlKit() = default;

    virtual QWidget* CreateTable(QWidget* parent) const = 0;
    // Does nothing to a widget that is not one of the kit's tables.
    virtual void FillTable(QWidget* table, const TableContent& content) const = 0;
    virtual QWidget* CreatePicture(QWidget* parent) const = 0;
    // Does nothing to a widget that is not one of the kit's pictures.
    virtual void SetPicture(QWidget* picture, std::string_view svg) const = 0;
    virtual void SetClipboardText(std::string_view text) const = 0;
    // The save-file dialog, owned by `owner`: the chosen path, or nullopt.
    virtual std::optional<std::string> AskSaveFileName(QWidget* owner, std::string_view caption,
                                                       std::string_view filter,
                                                       std::string_view suggestedName) const = 0;

    // The kit adopted from a loaded module, or null before one is.
    static const ControlKit* Adopted();
    static void Adopt(const ControlKit* kit);
};

// What a module that carries the kit exports.
using ControlKitEntry = const ControlKit* (*)();
inline constexpr std::string_view kControlKitEntryName = "tavilo_qt_control_kit";

}  // namespace tavilo::platform::qt
