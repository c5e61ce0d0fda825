// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A pi network built around a coil already chosen: the C1 and C2 that match
// the plate impedance to the antenna with that L at a frequency.
#pragma once

#include "calc/angular.h"

namespace tavilo::calc {

// A lossless pi network for a given coil, in ohms, hertz, farads and henries.
struct CoilMatch {
    // False when no lossless pi matches with this coil: the reactance of L is
    // above sqrt(R1 * R2), or an input is not positive and finite. Every
    // number below is then NaN.
    bool matched = false;
    // The resistance between the two L sections the pi is made of.
    double virtualOhms = 0.0;
    double inputQ = 0.0;   // Q1, plate side
    double outputQ = 0.0;  // Q2, antenna side
    double loadedQ = 0.0;  // Q0 = Q1 + Q2
    double c1Farads = 0.0;
    double c2Farads = 0.0;
};

// The largest coil a lossless pi can match R1 to R2 with at f: its reactance
// is sqrt(R1 * R2).
double LargestMatchingCoilHenries(double plateOhms, double antennaOhms, double frequencyHz,
                                  double twoPi = kExactTwoPi);

// Most coils match in two ways. The reactance X of L is split between the two
// L sections, sqrt(Rv (R1 - Rv)) + sqrt(Rv (R2 - Rv)) = X, which squared twice
// gives the virtual resistances
//   Rv = X^2 / (R1 + R2 + 2 sqrt(R1 R2 - X^2))   (higher Q)
//   Rv = X^2 / (R1 + R2 - 2 sqrt(R1 R2 - X^2))   (lower Q; needs Rv <= R1, R2).
// The two meet at the largest coil, where Q0 = sqrt(R1/R2) + sqrt(R2/R1).
enum class CoilMatchBranch {
    HigherQ,  // the usual one: Q0 of at least sqrt(R1/R2) + sqrt(R2/R1)
    LowerQ,   // Q0 between the bound sqrt(R1/R2 - 1) and that
};

// The branch a design of this Q0 lies on, so that the same coil at a nearby
// frequency is matched in the same way.
CoilMatchBranch BranchOfLoadedQ(double plateOhms, double antennaOhms, double loadedQ);

// C1 and C2 for the coil, on the branch asked for.
CoilMatch MatchWithCoil(double plateOhms, double antennaOhms, double frequencyHz,
                        double lHenries, CoilMatchBranch branch = CoilMatchBranch::HigherQ,
                        double twoPi = kExactTwoPi);

}  // namespace tavilo::calc
