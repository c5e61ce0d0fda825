// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The pi network for a given coil, in closed form.
#include "calc/coil_match.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavilo::calc {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool PositiveFinite(double x) {
    return x > 0.0 && std::isfinite(x);
}

}  // namespace

double LargestMatchingCoilHenries(double plateOhms, double antennaOhms, double frequencyHz,
                                  double twoPi) {
    return std::sqrt(plateOhms * antennaOhms) / (frequencyHz * twoPi);
}

CoilMatchBranch BranchOfLoadedQ(double plateOhms, double antennaOhms, double loadedQ) {
    const double turn = std::sqrt(plateOhms / antennaOhms) + std::sqrt(antennaOhms / plateOhms);
    return loadedQ < turn ? CoilMatchBranch::LowerQ : CoilMatchBranch::HigherQ;
}

CoilMatch MatchWithCoil(double plateOhms, double antennaOhms, double frequencyHz,
                        double lHenries, CoilMatchBranch branch, double twoPi) {
    CoilMatch match{false, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
    const double r1 = plateOhms;
    const double r2 = antennaOhms;
    if (!PositiveFinite(r1) || !PositiveFinite(r2) || !PositiveFinite(frequencyHz) ||
        !PositiveFinite(lHenries) || !PositiveFinite(twoPi)) {
        return match;
    }
    const double omega = frequencyHz * twoPi;
    const double x = omega * lHenries;
    const double x2 = x * x;
    const double spare = r1 * r2 - x2;
    if (!(spare >= 0.0) || !std::isfinite(x2)) return match;

    const double root = 2.0 * std::sqrt(spare);
    const bool higherQ = branch == CoilMatchBranch::HigherQ;
    const double rv = x2 / (higherQ ? (r1 + r2) + root : (r1 + r2) - root);
    // On the higher-Q branch Rv is below both resistances in exact arithmetic,
    // and rounding may put it only a hair above the smaller one when X is at
    // its largest. The lower-Q branch ends where Q2 vanishes (Rv = R2); below
    // that coil its formula gives a root of the squared equation only, which
    // the sum of the two sections' reactances does not meet.
    if (!higherQ) {
        const double sections = std::sqrt(rv * (r1 - rv)) + std::sqrt(rv * (r2 - rv));
        if (!(std::fabs(sections - x) <= x * 1e-9)) return match;
    }
    match.inputQ = std::sqrt(std::max(r1 / rv - 1.0, 0.0));
    match.outputQ = std::sqrt(std::max(r2 / rv - 1.0, 0.0));
    match.loadedQ = match.inputQ + match.outputQ;
    match.virtualOhms = rv;
    match.c1Farads = match.inputQ / (omega * r1);
    match.c2Farads = match.outputQ / (omega * r2);
    match.matched = PositiveFinite(rv) && std::isfinite(match.c1Farads) &&
                    std::isfinite(match.c2Farads);
    if (!match.matched) match = CoilMatch{false, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
    return match;
}

}  // namespace tavilo::calc
