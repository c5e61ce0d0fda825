// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The program's resources as the window layer finds them by id. The layer
// holds none of its own: the program hands it the module its resources are
// in, and the lookups consult that module.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/dialog_template.h"

namespace tavilo::platform {

// Where a program's resources are found.
struct ResourceModule {
    // The dialog template with this id, or null.
    const DialogTemplate* (*findDialogTemplate)(int templateId);
    // The string with this id; empty when the program has none.
    std::string_view (*loadString)(int stringId);
    // The bytes of the icon file of icon group `iconId` (.ico format); empty
    // when the program has none.
    std::span<const std::byte> (*findIconGroup)(int iconId);
};

// Makes the lookups below consult `module` (null: no module). The module
// must outlive every lookup.
void SetResourceModule(const ResourceModule* module);

// Lookups in the program's resources. Without a module they find nothing.
const DialogTemplate* FindDialogTemplate(int templateId);
std::string_view LoadString(int stringId);
std::span<const std::byte> FindIconGroup(int iconId);

}  // namespace tavilo::platform
