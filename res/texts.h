// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The program's texts that are neither in a dialog template nor in the string
// table: its message boxes and what it says when it cannot open a window.
#pragma once

namespace tavilo::res {

// The maker's notice behind the main window's small "(c) " button.
inline constexpr const char* kNoticeCaption = "Copyright Notice";
inline constexpr const char* kNoticeText =
    "Tavilo is copyright (C) 2026 the Tavilo developers, who hold the rights to it.\n"
    "It is free for noncommercial use and may not be sold or resold.";

// The box that offers to go on with a raised Q0. The bound's text stands
// between the two parts of the prompt; two blanks follow the full stop, as
// the prompt has always read.
inline constexpr const char* kImproperInputCaption = "Improper input";
inline constexpr const char* kQ0PromptBeforeBound = "Q0 Must be > ";
inline constexpr const char* kQ0PromptAfterBound = ".  Continue with new value?";

// Written to standard error when there is no graphical display to open the
// main window on.
inline constexpr const char* kNoDisplayMessage =
    "tavilo: no graphical display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
    "Start Tavilo from a desktop session, or use tavilo-cli to design without windows.\n";

}  // namespace tavilo::res
