// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Dialog templates as data: every control's class, id, style, text, position
// and size in dialog units, in template order (also the tab and drawing order).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tavilo::platform {

// Table: sections of rows and columns (TableContent), read-only. Picture: an
// SVG document drawn to the control's size.
enum class ControlClass { Button, Edit, Static, Table, Picture };

// How a control follows the edges of a window whose frame can be resized
// (WS_THICKFRAME); combined with |. Without any it keeps its place and size.
inline constexpr unsigned kAnchorGrowRight = 0x1;  // its right edge follows the window's
inline constexpr unsigned kAnchorGrowDown = 0x2;   // its bottom edge follows the window's
inline constexpr unsigned kAnchorMoveRight = 0x4;  // it keeps its distance to the right edge
inline constexpr unsigned kAnchorMoveDown = 0x8;   // it keeps its distance to the bottom edge

struct ControlTemplate {
    ControlClass controlClass;
    int id;  // -1 for controls no code addresses
    std::uint32_t style;
    std::string_view text;
    int x, y, width, height;  // dialog units
    int iconId = 0;           // for an SS_ICON static: the icon group it shows
    unsigned anchor = 0;      // kAnchor* flags
};

struct DialogTemplate {
    int id;
    std::uint32_t style;
    std::uint32_t extendedStyle;
    int x, y, width, height;  // dialog units
    std::string_view caption;
    std::string_view fontName;
    int fontPoints;
    std::span<const ControlTemplate> controls;
};

}  // namespace tavilo::platform
