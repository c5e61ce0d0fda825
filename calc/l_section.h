// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The L section of a pi-L tank: from the intermediate resistance Rm the pi
// ends on, down to the antenna, with a shunt capacitor across Rm and a coil in
// series toward the antenna. It adds a low-pass section after the pi, which is
// what gives the pi-L its better harmonic suppression.
#pragma once

namespace tavilo::calc {

// In farads and henries; every number NaN unless R2 < Rm and both, and f,
// are positive and finite.
struct LSection {
    double q = 0.0;               // sqrt(Rm / R2 - 1)
    double shuntFarads = 0.0;     // across Rm: merges with the pi's C2
    double seriesHenries = 0.0;   // L2, toward the antenna
};

// Made with the designs' own rounded 2 pi, as the pi before it is.
LSection SolveLSection(double middleOhms, double antennaOhms, double frequencyHz);

}  // namespace tavilo::calc
