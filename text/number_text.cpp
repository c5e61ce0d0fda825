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
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tavilo::text {

namespace {

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// Division of a significand (below 10^17 < 2^57) by 10^k, as a multiplication:
// with s = 57 + ceil(log2 10^k) and m = ceil(2^s / 10^k), floor(x m / 2^s) is
// floor(x / 10^k) for every x below 2^57, because m 10^k - 2^s is below
// 2^(s - 57). A division would take several times as long.
__extension__ using Unsigned128 = unsigned __int128;  // GCC's and Clang's, on every target we build

struct Reciprocal {
    std::uint64_t multiplier = 0;
    int shift = 0;
};

constexpr std::array<Reciprocal, 17> kReciprocalsOfTen = [] {
    std::array<Reciprocal, 17> reciprocals{};
    for (std::size_t k = 1; k < reciprocals.size(); ++k) {
        int bits = 0;  // ceil(log2 10^k)
        while ((std::uint64_t{1} << bits) < kPowersOfTen[k]) ++bits;
        const int shift = 57 + bits;
        const Unsigned128 power = static_cast<Unsigned128>(1) << shift;
        const Unsigned128 multiplier = (power + kPowersOfTen[k] - 1) / kPowersOfTen[k];
        // The bound the exactness rests on.
        if (multiplier * kPowersOfTen[k] - power >= (static_cast<Unsigned128>(1) << bits)) {
            throw "inexact reciprocal";
        }
        reciprocals[k] = {static_cast<std::uint64_t>(multiplier), shift};
    }
    return reciprocals;
}();
static_assert(kPowersOfTen[17] <= std::uint64_t{1} << 57);

// x / 10^k for a significand x, 1 <= k <= 16.
std::uint64_t DivideByPowerOfTen(std::uint64_t x, int k) {
    const Reciprocal& r = kReciprocalsOfTen[static_cast<std::size_t>(k)];
    return static_cast<std::uint64_t>((static_cast<Unsigned128>(x) * r.multiplier) >> r.shift);
}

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

// Writes exactly `width` digits of `value` (below 10^width), leading zeros
// too, ending just before `end`. A double's significand has at most 17
// digits: the low eight digits at a time in 32 bits, as far as there are more.
void DigitsBefore(char* end, std::uint64_t value, int width) {
    for (; width >= 8; width -= 8) {
        EightDigitsBefore(end, static_cast<std::uint32_t>(value % 100'000'000));
        value /= 100'000'000;
        end -= 8;
    }
    auto rest = static_cast<std::uint32_t>(value);
    for (; width >= 2; width -= 2) {
        const std::size_t pair = static_cast<std::size_t>(rest % 100) * 2;
        rest /= 100;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    }
    if (width == 1) *--end = static_cast<char>('0' + rest);
}

// How many decimal digits `value` (not 0) has: from its highest bit, then
// one comparison.
int DigitCount(std::uint64_t value) {
    const int bits = 64 - std::countl_zero(value);
    // bits x log10(2), from below: the count, or one more.
    const int guess = bits * 1233 >> 12;
    return guess + (value >= kPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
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
    // (Signed: below 2^42, and one instruction each way.)
    const double scaled = magnitude * 1000.0;
    const auto thousandths = static_cast<std::int64_t>(scaled + 0.5);
    // A value that reads back lies within 10^-3 of a whole number of
    // thousandths (half a spacing of 2^-20, times 1000, and the rounding of
    // the product): most values are far from one, and skip the division.
    const double off = scaled - static_cast<double>(thousandths);
    if (off > 2e-3 || off < -2e-3) return false;
    if (thousandths == 0 || static_cast<double>(thousandths) / 1000.0 != magnitude) return false;
    significand = static_cast<std::uint64_t>(thousandths);
    exponent = -3;
    while (significand % 10 == 0) {
        significand /= 10;
        ++exponent;
    }
    return true;
}

}  // namespace

std::size_t WriteShortest(char* at, double value) {
    if (std::isnan(value)) {
        std::memcpy(at, "nan", 3);
        return 3;
    }
    if (std::isinf(value)) {
        const std::string_view text = value < 0 ? "-inf" : "inf";
        std::memcpy(at, text.data(), text.size());
        return text.size();
    }
    if (value == 0.0 || std::fabs(value) >= 1e16) {
        return static_cast<std::size_t>(std::to_chars(at, at + kShortestRoom, value).ptr - at);
    }

    // value = significand x 10^exponent, the significand without trailing
    // zeros: `count` digits and the scientific exponent `point` (value =
    // d1.d2... x 10^point).
    std::uint64_t significand = 0;
    int exponent = 0;
    if (!ShortDecimal(std::fabs(value), significand, exponent)) {
        const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
        significand = decimal.significand;
        exponent = decimal.exponent;
    }
    const int count = DigitCount(significand);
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

    // Written in place, front to back, the digits at once where they go:
    // moves of a length known only here would each be a call into the
    // library, and wide reads of digits just written stall the processor.
    char* p = at;
    if (value < 0) *p++ = '-';
    if (fixedLength <= scientificLength) {
        if (point < 0) {
            // "0." and at most three zeros: fixed is longer from the fourth.
            std::memcpy(p, "0.000000", 8);
            p += 2 + (-point - 1) + count;
            DigitsBefore(p, significand, count);
        } else if (point < count - 1) {
            // The whole part, the point, and the decimals with their zeros.
            const int decimals = count - 1 - point;
            const std::uint64_t whole = DivideByPowerOfTen(significand, decimals);
            DigitsBefore(p + point + 1, whole, point + 1);
            p[point + 1] = '.';
            p += count + 1;
            DigitsBefore(p, significand - whole * kPowersOfTen[static_cast<std::size_t>(decimals)],
                         decimals);
        } else {
            // Whole: the zeros after the digits (at most 16 places below 1e16).
            DigitsBefore(p + count, significand, count);
            std::memcpy(p + count, "0000000000000000", 16);
            p += point + 1;
        }
    } else {
        DigitsBefore(p + 1 + count, significand, count);
        p[0] = p[1];
        if (count > 1) {
            p[1] = '.';
            p += count + 1;
        } else {
            p += 1;
        }
        *p++ = 'e';
        *p++ = point < 0 ? '-' : '+';
        const int magnitude = std::abs(point);
        if (magnitude >= 100) *p++ = static_cast<char>('0' + magnitude / 100);
        *p++ = static_cast<char>('0' + magnitude / 10 % 10);
        *p++ = static_cast<char>('0' + magnitude % 10);
    }
    return static_cast<std::size_t>(p - at);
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
