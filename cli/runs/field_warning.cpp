// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Field text warnings.
#include "cli/runs/field_warning.h"

#include <algorithm>
#include <cmath>

#include "platform/field_text.h"
#include "text/blanks.h"
#include "text/escaped_text.h"
#include "text/number_text.h"

namespace tavilo::cli {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The number's mantissa has a digit other than 0: a number that reads as 0
// then lies below the smallest double.
bool HasNonZeroDigit(std::string_view number) {
    for (const char c : number) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

// What is wrong with a number the window reads whole, or "" when nothing is.
std::string_view RangeProblem(std::string_view number, double value) {
    // The words "inf", "infinity" and "nan" are spelt with letters; a number
    // out of range is spelt with digits.
    const bool word = std::any_of(number.begin(), number.end(),
                                  [](char c) { return IsLetter(c) && c != 'e' && c != 'E'; });
    if (std::isnan(value)) return " is not a number; read as ";
    if (std::isinf(value)) {
        return word ? " is infinite; read as " : " is out of range; read as ";
    }
    if (value == 0.0 && HasNonZeroDigit(number)) return " is too small to tell from 0; read as ";
    return {};
}

// A number of a few plain digits ("5000", " -3.5") reads as itself: it has
// no exponent or word to take it out of range. Most texts are such numbers,
// and a batch warns about millions of them; it need not read them twice.
bool IsPlainShortNumber(std::string_view number) {
    constexpr std::size_t kPlainDigits = 15;  // far from the ends of a double
    return number.size() <= kPlainDigits && std::all_of(number.begin(), number.end(), [](char c) {
               return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' ||
                      text::IsBlank(c);
           });
}

}  // namespace

std::optional<std::string> FieldTextWarning(std::string_view text) {
    // An empty field reads as 0 in the window; so does one of blanks alone.
    if (text.empty()) return std::string("is empty; read as 0");
    if (text::HasOnlyBlanks(text)) {
        return text::QuotedForMessage(text) + " is blank; read as 0";
    }

    const std::size_t parsed = platform::ParsedLength(text);
    const std::string_view rest = text.substr(parsed);
    if (parsed > 0 && IsPlainShortNumber(text.substr(0, parsed)) && text::HasOnlyBlanks(rest)) {
        return std::nullopt;
    }
    const double value = platform::ParseField(text);
    std::string_view problem;
    if (parsed == 0) {
        problem = " has no number; read as ";
    } else if (!text::HasOnlyBlanks(rest)) {
        problem = " has characters after its number; read as ";
    } else {
        // Trailing blanks change nothing a reader would notice.
        problem = RangeProblem(text.substr(0, parsed), value);
        if (problem.empty()) return std::nullopt;
    }
    std::string warning = text::QuotedForMessage(text);
    warning += problem;
    text::AppendShortest(warning, value);
    return warning;
}

bool WarnsAbout(const JobLayout& layout, std::span<const std::string> inputs, std::size_t i) {
    const InputField& input = layout.inputs[i];
    if (input.kind != InputKind::FieldText) return false;
    // A field left empty for the inputs that stand in for it (the plate
    // impedance for the operating point, Q0 for the coil) reads nothing as 0.
    if (!input.optional || !text::HasOnlyBlanks(inputs[i])) return true;
    for (std::size_t k = 0; k < layout.inputs.size(); ++k) {
        if (layout.inputs[k].standsInFor == i && !text::HasOnlyBlanks(inputs[k])) return false;
    }
    return true;
}

void WarnAboutFieldTexts(const JobLayout& layout, std::span<const std::string> inputs,
                         std::ostream& err) {
    for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
        if (!WarnsAbout(layout, inputs, i)) continue;
        if (const auto warning = FieldTextWarning(inputs[i])) {
            err << "tavilo-cli: warning: --" << layout.inputs[i].option << ' ' << *warning << '\n';
        }
    }
}

}  // namespace tavilo::cli
