// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The numbers of the options and cells that are not field texts (--power,
// --spurious-limit, --caps and cap_min_pf): the whole text must be a number
// that a design can use, or it is refused.
#pragma once

#include <optional>
#include <string_view>

namespace tavilo::cli {

// The whole text, blanks around it allowed, as a finite number read by the
// same grammar as a field. nullopt for no number, characters after it, NaN,
// an infinity, or a number beyond the range of a double ("1e400").
std::optional<double> WholeFiniteNumber(std::string_view text);

// The same, 0 or more.
std::optional<double> WholeNonNegativeNumber(std::string_view text);

// The same, above 0.
std::optional<double> WholePositiveNumber(std::string_view text);

}  // namespace tavilo::cli
