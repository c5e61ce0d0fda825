// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
#include "calc/operating_point.h"

#include <algorithm>
#include <array>

namespace tavilo::calc {

namespace {

struct ClassRow {
    TubeClass tubeClass;
    std::string_view name;
    double k;
};

// One row per TubeClass enumerator, so RowOf's search over these four rows always finds its class.
constexpr std::array<ClassRow, 4> kClasses{{
    {TubeClass::A, "A", 1.3},
    {TubeClass::AB, "AB", 1.5},
    {TubeClass::B, "B", 1.57},
    {TubeClass::C, "C", 2.0},
}};

const ClassRow& RowOf(TubeClass tubeClass) {
    return *std::find_if(kClasses.begin(), kClasses.end(),
                         [tubeClass](const ClassRow& row) { return row.tubeClass == tubeClass; });
}

}  // namespace

double LoadConstant(TubeClass tubeClass) {
    return RowOf(tubeClass).k;
}

std::string_view TubeClassName(TubeClass tubeClass) {
    return RowOf(tubeClass).name;
}

std::optional<TubeClass> ParseTubeClass(std::string_view text) {
    for (const ClassRow& row : kClasses) {
        // The four-iterator std::equal also requires equal lengths, so "A" never matches "AB";
        // only lowercase ASCII in text is raised by 32 to uppercase, e.g. "ab" becomes "AB".
        const bool same =
            std::equal(text.begin(), text.end(), row.name.begin(), row.name.end(),
                       [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 32 : a) == b; });
        if (same) return row.tubeClass;
    }
    return std::nullopt;
}

// For example, 2000 V at 0.5 A in class C (k = 2.0) gives 2000 / (2.0 * 0.5) = 2000 ohms.
double PlateLoadOhms(double plateVolts, double plateAmps, double k) {
    return plateVolts / (k * plateAmps);
}

}  // namespace tavilo::calc
