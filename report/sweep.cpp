// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
#include "report/sweep.h"

namespace tavilo::report {

std::vector<double> SweepFrequenciesHz(double frequencyHz) {
    constexpr int kFirst = static_cast<int>(kLowestMultiple * kSweepStepsPerMultiple);
    std::vector<double> sweep;
    sweep.reserve(kSweepPointCount);
    for (int step = kFirst; step < kFirst + kSweepPointCount; ++step) {
        // step / 100.0 is exact for every whole multiple, so n f is n * f to
        // the bit, the frequency the analysis gives its harmonics.
        sweep.push_back(frequencyHz * (step / static_cast<double>(kSweepStepsPerMultiple)));
    }
    return sweep;
}

}  // namespace tavilo::report
