// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Names of parameterised test cases made from what their PrintTo writes, so
// that CTest lists every case under a short name that is the same in every
// build and says which case it is.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace tavilo::testing {

// "<number>_<words>": the case's place in its table, two digits at least, then
// the letters and digits of its printed form, each run of other characters
// written as one underscore, and a sign that starts a number or word spelled
// out ("-0.25" gives minus0_25; "--raise-q" gives raise_q). The number keeps the
// names of cases that print alike apart ("3.5" and " 3.5").
struct PrintedName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        const std::string printed = ::testing::PrintToString(info.param);
        std::string name = info.index < 10 ? "0" : "";
        name += std::to_string(info.index);
        bool gap = true;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            const char c = printed[i];
            if (IsWordCharacter(c)) {
                if (gap) name += '_';
                name += c;
                gap = false;
            } else if ((c == '-' || c == '+') && i + 1 < printed.size() &&
                       IsWordCharacter(printed[i + 1]) &&
                       (i == 0 || !(IsWordCharacter(printed[i - 1]) || printed[i - 1] == '-' ||
                                    printed[i - 1] == '+'))) {
                name += gap ? "_" : "";
                name += c == '-' ? "minus" : "plus";
                gap = false;
            } else {
                gap = true;
            }
        }
        return name;
    }

    static bool IsWordCharacter(char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
};

}  // namespace tavilo::testing
