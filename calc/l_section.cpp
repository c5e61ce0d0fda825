// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The L section in closed form: Q = sqrt(Rm / R2 - 1), X_L = Q R2, X_C = Rm / Q.
#include "calc/l_section.h"

#include <cmath>
#include <limits>

#include "calc/angular.h"

namespace tavilo::calc {

LSection SolveLSection(double middleOhms, double antennaOhms, double frequencyHz) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const auto positive = [](double x) { return x > 0.0 && std::isfinite(x); };
    if (!positive(middleOhms) || !positive(antennaOhms) || !positive(frequencyHz) ||
        !(antennaOhms < middleOhms)) {
        return {kNaN, kNaN, kNaN};
    }
    const double omega = frequencyHz * kRoundedTwoPi;
    LSection section;
    section.q = std::sqrt(middleOhms / antennaOhms - 1.0);
    section.seriesHenries = (section.q * antennaOhms) / omega;
    section.shuntFarads = 1.0 / ((middleOhms / section.q) * omega);
    return section;
}

}  // namespace tavilo::calc
