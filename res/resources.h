// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The program's resources as one module: its dialog templates, its string
// table and its icon group, which the application hands to the window layer.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/dialog_template.h"
#include "platform/resources.h"

namespace tavilo::res {

// The dialog template with this id, or null.
const platform::DialogTemplate* FindDialogTemplate(int templateId);

// The string with this id; empty when the program has none.
std::string_view LoadString(int stringId);

// The bytes of the icon file of icon group `iconId` (.ico format); empty when
// the program has none.
std::span<const std::byte> FindIconGroup(int iconId);

inline constexpr platform::ResourceModule kResourceModule{&FindDialogTemplate, &LoadString,
                                                          &FindIconGroup};

}  // namespace tavilo::res
