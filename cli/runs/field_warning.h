// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The warning for a field text that reads as less than it says: the window
// reads "5k" as 5, an empty field as 0 and "1e400" as infinity, which is
// rarely what was meant.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "cli/jobs/job.h"

namespace tavilo::cli {

// The warning's text, to follow the name of the value ("--plate", "column 1
// (plate_ohms)"), for a text that the window reads as something else than
// it says: empty or blank, no number, characters after the number, a number
// beyond the range of a double (read as infinity or 0), or the words for
// infinity or NaN. It names the text and the number it reads as. nullopt for
// a finite number read whole, blanks around it allowed.
std::optional<std::string> FieldTextWarning(std::string_view text);

// Warns on err, naming the option, about every field-text input of one design
// (inputs in the job's input order) that the window reads as less than it says.
// Whether the input is a field text that a warning may concern.
bool WarnsAbout(const JobLayout& layout, std::span<const std::string> inputs, std::size_t i);

void WarnAboutFieldTexts(const JobLayout& layout, std::span<const std::string> inputs,
                         std::ostream& err);

}  // namespace tavilo::cli
