// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The two values of 2·pi: the rounded one the designs are made with, and the
// full-precision one the analysis of a finished network uses.
#pragma once

#include <numbers>

namespace tavilo::calc {

// The designs are defined with this rounded value, not 2·pi to full precision;
// changing it would change every published result in its last digits.
inline constexpr double kRoundedTwoPi = 6.2831852;

// 2·pi to full double precision. The analysis measures a design against the
// physics, so it does not use the rounded value the designs are made with.
inline constexpr double kExactTwoPi = 2.0 * std::numbers::pi;

}  // namespace tavilo::calc
