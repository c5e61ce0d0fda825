// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Field text conversions built on std::from_chars and std::to_chars, which
// never consult the process locale. A desktop session in a comma-decimal
// locale must still read "3.5" as 3.5 and write "4.000000".
#include "platform/field_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace tavilo::platform {

namespace {

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsNanCharacter(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(text[i]) != word[i]) return false;
    }
    return true;
}

// Length of the unsigned number at the start of text (after any sign), by the
// C library's grammar for decimal numbers, infinity and NaN; 0 if none.
std::size_t UnsignedNumberLength(std::string_view text) {
    if (StartsWithWord(text, "infinity")) return 8;
    if (StartsWithWord(text, "inf")) return 3;
    if (StartsWithWord(text, "nan")) {
        // "nan(chars)" takes the parenthesised part only when it is closed and
        // holds nothing but letters, digits and underscores.
        std::size_t i = 3;
        if (i < text.size() && text[i] == '(') {
            std::size_t j = i + 1;
            while (j < text.size() && IsNanCharacter(text[j])) ++j;
            if (j < text.size() && text[j] == ')') return j + 1;
        }
        return i;
    }

    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;

    // An exponent counts only when at least one digit follows "e" and its sign.
    if (i < text.size() && Lower(text[i]) == 'e') {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

struct Scan {
    std::size_t start = 0;   // first character of the number, sign included
    std::size_t length = 0;  // 0 when the text holds no number
};

Scan ScanNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    std::size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t body = UnsignedNumberLength(text.substr(j));
    if (body == 0) return {};
    return {i, j - i + body};
}

// Whether a decimal number whose conversion is out of range overflowed rather
// than underflowed. Out of range means far above 1 or far below it, so the
// decimal exponent of its leading non-zero digit decides.
bool Overflows(std::string_view number) {
    std::size_t i = 0;
    long long integerDigits = 0;
    long long fractionDigits = 0;
    long long leadInteger = 0;   // 1-based place of the first non-zero digit before the point
    long long leadFraction = 0;  // 1-based place of the first non-zero digit after it
    bool afterPoint = false;
    for (; i < number.size() && (IsDigit(number[i]) || number[i] == '.'); ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
        } else if (!afterPoint) {
            ++integerDigits;
            if (leadInteger == 0 && c != '0') leadInteger = integerDigits;
        } else {
            ++fractionDigits;
            if (leadInteger == 0 && leadFraction == 0 && c != '0') leadFraction = fractionDigits;
        }
    }
    long long leading = 0;  // the value lies in [10^leading, 10^(leading + 1))
    if (leadInteger > 0) {
        leading = integerDigits - leadInteger;
    } else if (leadFraction > 0) {
        leading = -leadFraction;
    } else {
        return false;
    }

    long long exponent = 0;
    if (i < number.size() && Lower(number[i]) == 'e') {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
            negative = number[i] == '-';
            ++i;
        }
        for (; i < number.size() && IsDigit(number[i]); ++i) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (number[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return leading + exponent >= 0;
}

// The value of a plain decimal, the text nearly every field holds ("1500",
// "3.5"): digits with at most one point, nothing else. Read in one pass and
// exact: when the digits, as a whole number, are at most 2^53, both it and
// the power of ten (at most 10^18) are doubles, and their quotient is rounded
// once, as the decimal itself is. Any other text (blanks, a sign, an
// exponent, more digits) is left to the full reading.
std::optional<double> PlainDecimal(std::string_view text) {
    static constexpr std::array<double, 19> kPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                                         1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                                         1e14, 1e15, 1e16, 1e17, 1e18};
    // At most 19 digits: below 10^19, which 64 bits hold.
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t whole = 0;
    std::size_t point = text.size();  // where the point is, if there is one
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit < 10) {
            whole = whole * 10 + digit;
        } else if (text[i] == '.' && point == text.size()) {
            point = i;
        } else {
            return std::nullopt;
        }
    }
    const std::size_t decimals = point == text.size() ? 0 : text.size() - point - 1;
    if (text.size() == 1 && point == 0) return std::nullopt;  // "." alone
    if (whole > (std::uint64_t{1} << 53)) return std::nullopt;
    const auto value = static_cast<double>(whole);
    return decimals > 0 ? value / kPowersOfTen[decimals] : value;
}

// The value of the number a scan found (0 when it found none).
double ReadScanned(std::string_view text, const Scan& scan) {
    if (scan.length == 0) return 0.0;

    std::string_view number = text.substr(scan.start, scan.length);
    bool negative = false;
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }

    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = Overflows(number) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{} || end != number.data() + number.size()) {
        // The scan and from_chars agree on the grammar; stay safe regardless.
        value = 0.0;
    }
    return negative ? -value : value;
}

}  // namespace

std::size_t ParsedLength(std::string_view text) {
    if (PlainDecimal(text)) return text.size();
    const Scan scan = ScanNumber(text);
    return scan.length == 0 ? 0 : scan.start + scan.length;
}

std::optional<double> ParseWholeField(std::string_view text) {
    if (const std::optional<double> plain = PlainDecimal(text)) return plain;
    const Scan scan = ScanNumber(text);
    if (scan.length == 0 || scan.start + scan.length != text.size()) return std::nullopt;
    return ReadScanned(text, scan);
}

double ParseField(std::string_view text) {
    if (const std::optional<double> plain = PlainDecimal(text)) return *plain;
    return ReadScanned(text, ScanNumber(text));
}

namespace {

// The "%f" text of a value below 1e9 in magnitude, worked out exactly in
// integers: every field a design fills goes through here, and the library's
// general conversion costs several times as much. The value is m x 2^-shift;
// 10^6 x m fits in 128 bits, and the remainder of the division by 2^shift
// rounds it half to even, as printf does.
__extension__ using Unsigned128 = unsigned __int128;  // GCC's and Clang's, on every target we build

std::string FixedSixBelowBillion(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = 1075 - (biased == 0 ? 1 : biased);  // value = mantissa x 2^-shift

    std::uint64_t millionths = 0;
    const Unsigned128 scaled = static_cast<Unsigned128>(mantissa) * 1'000'000u;
    if (shift <= 0) {
        millionths = static_cast<std::uint64_t>(scaled << -shift);
    } else if (shift < 100) {
        // Below 2^-47 when shift reaches 100: far under half a millionth.
        const auto quotient = static_cast<std::uint64_t>(scaled >> shift);
        const Unsigned128 remainder = scaled - (static_cast<Unsigned128>(quotient) << shift);
        const Unsigned128 half = static_cast<Unsigned128>(1) << (shift - 1);
        millionths = quotient;
        if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++millionths;
    }

    // "-", up to 10 whole digits, ".", 6 decimals.
    std::array<char, 24> buffer{};
    char* const end = buffer.data() + buffer.size();
    char* p = end;
    // Two digits at a time, in 32 bits: the whole part is below 10^9.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const auto pairBefore = [&p](std::uint32_t twoDigits) {
        *--p = kPairs[2 * twoDigits + 1];
        *--p = kPairs[2 * twoDigits];
    };
    auto decimals = static_cast<std::uint32_t>(millionths % 1'000'000);
    for (int i = 0; i < 3; ++i) {
        pairBefore(decimals % 100);
        decimals /= 100;
    }
    *--p = '.';
    auto whole = static_cast<std::uint32_t>(millionths / 1'000'000);
    while (whole >= 100) {
        pairBefore(whole % 100);
        whole /= 100;
    }
    if (whole >= 10) {
        pairBefore(whole);
    } else {
        *--p = static_cast<char>('0' + whole);
    }
    if (negative) *--p = '-';
    return std::string(p, end);
}

}  // namespace

std::string FormatField(double value) {
    if (std::fabs(value) < 1e9) return FixedSixBelowBillion(value);
    // The longest "%f" text of a double is "-" + 309 digits + "." + 6 digits.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, 6);
    if (error != std::errc{}) return std::string{};  // cannot happen with this buffer
    return std::string(buffer.data(), end);
}

}  // namespace tavilo::platform
