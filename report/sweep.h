// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The band of frequencies that the documents about a network cover: from
// 0.5 f to 5.5 f, the fundamental and harmonics 2 to 5 with room on both
// sides.
#pragma once

#include <vector>

namespace tavilo::report {

inline constexpr double kLowestMultiple = 0.5;   // of f
inline constexpr double kHighestMultiple = 5.5;  // of f

// Steps of the exported sweep per multiple of f: 0.01 f apart.
inline constexpr int kSweepStepsPerMultiple = 100;
inline constexpr int kSweepPointCount =
    static_cast<int>((kHighestMultiple - kLowestMultiple) * kSweepStepsPerMultiple) + 1;

// The exported sweep, rising: 0.5 f to 5.5 f in steps of 0.01 f, with f, 2 f,
// ... 5 f among its points exactly as n * f.
std::vector<double> SweepFrequenciesHz(double frequencyHz);

}  // namespace tavilo::report
