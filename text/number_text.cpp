// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Shortest round-trip number texts, laid out exactly as std::to_chars lays
// them out: locale-free and exact.
//
// The digits come from {fmt}'s Dragonbox, which finds the same shortest,
// closest digits as std::to_chars three to four times faster; a batch of a
// million designs writes over ten million numbers. The layout is
// std::to_chars': fixed or scientific, whichever is shorter, fixed on a tie.
// Large numbers, whose fixed text std::to_chars writes with the exact integer
// digits, are left to std::to_chars itself.
#include "text/number_text.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tavilo::text {

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the 8 digits of `value` (below 10^8), leading zeros too, ending
// just before `end`, in 32-bit arithmetic.
void EightDigitsBefore(char* end, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        const std::size_t pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    }
}

// Writes the decimal digits of `value` (not 0) ending just before `end`;
// returns where they start. A double's significand has at most 17 digits:
// the low eight digits at a time in 32 bits, as far as there are more.
char* DigitsBefore(char* end, std::uint64_t value) {
    while (value >= 100'000'000) {
        EightDigitsBefore(end, static_cast<std::uint32_t>(value % 100'000'000));
        value /= 100'000'000;
        end -= 8;
    }
    auto rest = static_cast<std::uint32_t>(value);
    while (rest >= 100) {
        const std::size_t pair = static_cast<std::size_t>(rest % 100) * 2;
        rest /= 100;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    }
    if (rest >= 10) {
        const std::size_t pair = static_cast<std::size_t>(rest) * 2;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    } else {
        *--end = static_cast<char>('0' + rest);
    }
    return end;
}

// A value of at most three decimal places below 2^32 ("1500", "0.5",
// "1.57"), typed inputs mostly, needs no search for its shortest digits.
// Below 2^32 the values that read as one double lie within 10^-6 of each
// other, so at most one of them has three places or fewer, and it has the
// fewest digits of them all: the shortest text, N / 1000 with N = |value| x
// 1000 rounded, when it reads back as the value. Gives the digits without
// trailing zeros and their power of ten.
bool ShortDecimal(double magnitude, std::uint64_t& significand, int& exponent) {
    if (!(magnitude > 0.0 && magnitude < 4294967296.0)) return false;
    // Rounded half up, in integers: a half cannot read back either way.
    const double scaled = magnitude * 1000.0;
    const auto thousandths = static_cast<std::uint64_t>(scaled + 0.5);
    // A value that reads back lies within 10^-3 of a whole number of
    // thousandths (half a spacing of 2^-20, times 1000, and the rounding of
    // the product): most values are far from one, and skip the division.
    const double off = scaled - static_cast<double>(thousandths);
    if (off > 2e-3 || off < -2e-3) return false;
    if (thousandths == 0 || static_cast<double>(thousandths) / 1000.0 != magnitude) return false;
    significand = thousandths;
    exponent = -3;
    while (significand % 10 == 0) {
        significand /= 10;
        ++exponent;
    }
    return true;
}

}  // namespace

std::size_t WriteShortest(char* at, double value) {
    // The text is built in a block of its own, then copied whole: a copy of
    // a fixed size costs a few moves, one of the text's own length a call.
    std::array<char, 2 * kShortestRoom> buffer{};
    const auto copy = [at](const char* first) { std::memcpy(at, first, kShortestRoom); };
    if (std::isnan(value)) {
        std::memcpy(at, "nan", 3);
        return 3;
    }
    if (std::isinf(value)) {
        std::memcpy(at, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
        return value < 0 ? 4 : 3;
    }
    if (value == 0.0 || std::fabs(value) >= 1e16) {
        const auto result = std::to_chars(buffer.data(), buffer.data() + kShortestRoom, value);
        copy(buffer.data());
        return static_cast<std::size_t>(result.ptr - buffer.data());
    }
    // value = significand x 10^exponent, the significand without trailing
    // zeros: `count` digits and the scientific exponent `point` (value =
    // d1.d2... x 10^point). The digits are written once, right-aligned with
    // room on both sides, and the layout moves at most the few digits before
    // the point.
    std::uint64_t significand = 0;
    int exponent = 0;
    if (!ShortDecimal(std::fabs(value), significand, exponent)) {
        const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
        significand = decimal.significand;
        exponent = decimal.exponent;
    }
    // The digits end at 24, with room before them for the sign, "0." and
    // up to four zeros (the scientific text is shorter from 1e-05 down), and
    // after them for the zeros of a whole number below 1e16 or an exponent.
    char* const digitsEnd = buffer.data() + 24;
    char* first = DigitsBefore(digitsEnd, significand);
    const int count = static_cast<int>(digitsEnd - first);
    const int point = exponent + count - 1;

    // Lengths without the sign. Scientific: the digits, a point after the
    // first when there are more, and "e+dd" or "e-ddd".
    const int exponentDigits = point <= -100 ? 3 : 2;  // (1e16 and up went to std::to_chars)
    const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + exponentDigits;
    int fixedLength = 0;
    if (point < 0) {
        fixedLength = 2 + (-point - 1) + count;  // "0." and the zeros after the point
    } else if (point < count - 1) {
        fixedLength = count + 1;  // the point inside the digits
    } else {
        fixedLength = point + 1;  // whole, with zeros after the digits
    }

    char* last = digitsEnd;
    if (fixedLength <= scientificLength) {
        if (point < 0) {
            for (int i = 0; i < -point - 1; ++i) *--first = '0';
            *--first = '.';
            *--first = '0';
        } else if (point < count - 1) {
            for (int i = 0; i <= point; ++i) first[i - 1] = first[i];
            --first;
            first[point + 1] = '.';
        } else {
            for (int i = count; i <= point; ++i) *last++ = '0';
        }
    } else {
        if (count > 1) {
            first[-1] = first[0];
            first[0] = '.';
            --first;
        }
        *last++ = 'e';
        *last++ = point < 0 ? '-' : '+';
        const int magnitude = std::abs(point);
        if (magnitude >= 100) *last++ = static_cast<char>('0' + magnitude / 100);
        *last++ = static_cast<char>('0' + magnitude / 10 % 10);
        *last++ = static_cast<char>('0' + magnitude % 10);
    }
    if (value < 0) *--first = '-';
    copy(first);
    return static_cast<std::size_t>(last - first);
}

void AppendShortest(std::string& out, double value) {
    std::array<char, kShortestRoom> text{};
    out.append(text.data(), WriteShortest(text.data(), value));
}

std::string ShortestText(double value) {
    std::string text;
    AppendShortest(text, value);
    return text;
}

}  // namespace tavilo::text
