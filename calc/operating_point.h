// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The plate load resistance a tube wants at its operating point.
#pragma once

#include <optional>
#include <string_view>

namespace tavilo::calc {

enum class TubeClass { A, AB, B, C };

// The customary load constant k of the rule R_L = Vp / (k * Ip), Vp the DC
// plate voltage and Ip the DC plate current: the conduction angle of each
// class sets how much fundamental current a given DC current carries, and the
// amateur handbooks round it to 1.3 (class A), 1.5 (AB), 1.57 (B) and 2.0 (C).
double LoadConstant(TubeClass tubeClass);

// "A", "AB", "B" or "C".
std::string_view TubeClassName(TubeClass tubeClass);

// The class named by text ("ab" and "AB" alike), or nullopt.
std::optional<TubeClass> ParseTubeClass(std::string_view text);

// R_L = plateVolts / (k * plateAmps), in ohms.
double PlateLoadOhms(double plateVolts, double plateAmps, double k);

}  // namespace tavilo::calc
