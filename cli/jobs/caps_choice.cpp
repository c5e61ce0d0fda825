// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Capacitor choices.
#include "cli/jobs/caps_choice.h"

#include <algorithm>
#include <cctype>

#include "cli/command_line/option_number.h"
#include "text/blanks.h"

namespace tavilo::cli {

namespace {

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

void CapsChoice::ApplyTo(ui::PiNetworkForm& form) const {
    switch (kind) {
        case Kind::FormDefault:
            break;
        case Kind::Air:
            form.OnAirCaps();
            break;
        case Kind::Vacuum:
            form.OnVacuumCaps();
            break;
        case Kind::Picofarads:
            form.capMinPf = picofarads;
            break;
    }
}

std::optional<CapsChoice> ParseCapsChoice(std::string_view text, CapsChoice fallback) {
    text = text::TrimBlanks(text);
    if (text.empty()) return fallback;
    if (EqualsIgnoringCase(text, "air")) return CapsChoice{CapsChoice::Kind::Air};
    if (EqualsIgnoringCase(text, "vacuum")) return CapsChoice{CapsChoice::Kind::Vacuum};
    // A number of pF, checked as --power is: the whole text must be the
    // number ("40pF" is a mistake worth telling), and NaN, an infinity, an
    // overflow or a negative minimum would only give a design of NaNs.
    const std::optional<double> picofarads = WholeNonNegativeNumber(text);
    if (!picofarads) return std::nullopt;
    return CapsChoice{CapsChoice::Kind::Picofarads, *picofarads};
}

}  // namespace tavilo::cli
