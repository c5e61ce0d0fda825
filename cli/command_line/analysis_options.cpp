// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Analyze's option values.
#include "cli/command_line/analysis_options.h"

#include <algorithm>
#include <cctype>

#include "cli/command_line/option_number.h"
#include "text/blanks.h"

namespace tavilo::cli {

// A power gets no check of its own: it is whatever WholePositiveNumber accepts of the whole text.
std::optional<double> ParsePowerWatts(std::string_view text) {
    return WholePositiveNumber(text);
}

std::optional<SpuriousLimitChoice> ParseSpuriousLimit(std::string_view text) {
    const std::string_view word = text::TrimBlanks(text);
    // std::equal over both ranges also compares lengths, so "aut" or "autos" is no match; only the
    // typed character is lowered, which is why each name is written in lower case.
    const auto is = [word](std::string_view name) {
        return std::equal(word.begin(), word.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    };
    if (is("auto")) return SpuriousLimitChoice{calc::SpuriousRule::Itu, 0.0};
    if (is("fcc")) return SpuriousLimitChoice{calc::SpuriousRule::Fcc, 0.0};
    // Any other word is read as a number of dB from the untrimmed text, with no rule: "40" gives
    // {nullopt, 40}, and "fc" gives nullopt.
    const std::optional<double> db = WholeNonNegativeNumber(text);
    if (!db) return std::nullopt;
    return SpuriousLimitChoice{std::nullopt, *db};
}

std::optional<report::TouchstoneVersion> ParseTouchstoneVersion(std::string_view text) {
    const std::string_view word = text::TrimBlanks(text);
    if (word == "1" || word == "1.1") return report::TouchstoneVersion::V1;
    if (word == "2" || word == "2.0") return report::TouchstoneVersion::V2;
    return std::nullopt;
}

}  // namespace tavilo::cli
