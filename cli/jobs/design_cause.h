// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Why a design has no finite result, in a person's words.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/jobs/job.h"

namespace tavilo::cli {

// True when every one of the values is a finite number.
bool AllFinite(std::span<const double> values);

// The first input that explains a design without a finite result: one that
// does not read as a finite number, then one that is empty, 0 or negative
// where only a positive value can be designed with ("the antenna impedance
// is 0"). Nothing when no single input explains it.
std::optional<std::string> NonFiniteCause(const JobLayout& layout,
                                          std::span<const std::string> inputs);

// The sentence for a design that no single input explains.
inline constexpr std::string_view kNoFiniteResult =
    "a result is not a finite number for these inputs";

}  // namespace tavilo::cli
