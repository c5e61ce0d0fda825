// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Field texts: the C library's decimal-prefix read and the "%f" text, in any
// locale and at any length.
#include "platform/field_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "tests/locale_guard.h"
#include "tests/param_name.h"

namespace tavilo::platform {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ParseCase {
    const char* text;
    double expected;
    std::size_t length;  // how much of the text is the number
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class ParseFieldCases : public ::testing::TestWithParam<ParseCase> {};

// A NaN never compares equal, so an expected NaN is checked with isnan alone; otherwise the sign
// bit is checked too, because -0.0 and 0.0 compare equal and only signbit tells "-0" and "-1e-999"
// from their positive forms.
TEST_P(ParseFieldCases, ReadsTheLeadingDecimalNumber) {
    const ParseCase& c = GetParam();
    const double value = ParseField(c.text);
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else {
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(std::signbit(value), std::signbit(c.expected));
    }
    // The length counts every character read, leading blanks and sign included: "  \t3.5" gives 6,
    // while "1e" and "1e+" give 1 because an exponent with no digits is not part of the number.
    EXPECT_EQ(ParsedLength(c.text), c.length);
}

// PrintedName names each case from its quoted text: "-0.25" at index 7 prints as "-0.25" in quotes
// and becomes 07_minus0_25, and the empty text becomes just 00.
INSTANTIATE_TEST_SUITE_P(
    CLibraryPrefix, ParseFieldCases,
    ::testing::Values(
        ParseCase{"", 0.0, 0}, ParseCase{"abc", 0.0, 0}, ParseCase{"3.5", 3.5, 3},
        ParseCase{"  \t3.5", 3.5, 6}, ParseCase{"5k", 5.0, 1}, ParseCase{"5000 ohms", 5000.0, 4},
        ParseCase{"+12", 12.0, 3}, ParseCase{"-0.25", -0.25, 5}, ParseCase{"-0", -0.0, 2},
        ParseCase{".5", 0.5, 2}, ParseCase{"5.", 5.0, 2}, ParseCase{".", 0.0, 0},
        ParseCase{"-", 0.0, 0}, ParseCase{"+-5", 0.0, 0}, ParseCase{"1e3", 1000.0, 3},
        ParseCase{"1E-2x", 0.01, 4}, ParseCase{"1e", 1.0, 1}, ParseCase{"1e+", 1.0, 1},
        ParseCase{"3,5", 3.0, 1}, ParseCase{"0x10", 0.0, 1}, ParseCase{"1e999", kInf, 5},
        ParseCase{"-1e999", -kInf, 6}, ParseCase{"1e-999", 0.0, 6}, ParseCase{"-1e-999", -0.0, 7},
        ParseCase{"0.0000000001e-320", 0.0, 17}, ParseCase{"12345678901234567890e300", kInf, 24},
        ParseCase{"4.9406564584124654e-324", 0x1p-1074, 23}, ParseCase{"inf", kInf, 3},
        ParseCase{"-INFINITY", -kInf, 9}, ParseCase{"infinite", kInf, 3},
        ParseCase{"nan", std::nan(""), 3}, ParseCase{"-nan(123)", std::nan(""), 9},
        ParseCase{"nan(12", std::nan(""), 3}),
    tavilo::testing::PrintedName());

// A text is taken only when nothing but leading blanks surrounds the number: a trailing space, as
// in "3.5 ", or a unit, as in "5k", gives nullopt.
TEST(ParseWholeField, TakesOnlyATextThatIsItsNumber) {
    EXPECT_EQ(ParseWholeField("3.5"), 3.5);
    EXPECT_EQ(ParseWholeField(" -1e3"), -1000.0);
    EXPECT_EQ(ParseWholeField("inf"), kInf);
    for (const char* text : {"", " ", ".", "5k", "3.5 ", "1..2", "e5"}) {
        EXPECT_EQ(ParseWholeField(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(ParseField, NeverReadsPastTheText) {
    // A view into a longer buffer: the digits after its end must not count.
    const std::string buffer = "12345";
    // Over "12345", a view of two characters must read 12, so the read stops at the view's end and
    // never at the buffer's terminator.
    EXPECT_EQ(ParseField(std::string_view(buffer.data(), 2)), 12.0);
    EXPECT_EQ(ParseField(std::string_view(buffer.data(), 0)), 0.0);
}

// Plain decimals, the texts nearly every field holds, must read exactly as the
// C library reads them, up to and past the digits a double holds.
TEST(ParseField, ReadsPlainDecimalsAsTheCLibraryDoes) {
    // The fixed seed makes every run try the same texts, so a failure can be repeated.
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> length(1, 26);
    std::uniform_int_distribution<int> digit(0, 9);
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text(static_cast<std::size_t>(length(random)), '0');
        for (char& c : text) c = static_cast<char>('0' + digit(random));
        // The point lands at one of size + 2 places: before any digit, between digits, after the
        // last digit (a text such as "5."), or at size + 1, which leaves the text without a point.
        const auto point = static_cast<std::size_t>(random() % (text.size() + 2));
        if (point <= text.size()) text.insert(point, 1, '.');
        if (text == ".") continue;
        const double reference = std::strtod(text.c_str(), nullptr);
        // Only the first five mismatches are written out, to keep the log short; the counter still
        // counts every one for the final check.
        if ((ParseField(text) != reference || ParsedLength(text) != text.size()) &&
            ++mismatches <= 5) {
            ADD_FAILURE() << text << ": " << ParseField(text) << " against " << reference;
        }
    }
    for (const char* text :
         {"9007199254740993", "9007199254740992", "0.1", "1.7976931348623157", "4.9406564584124654",
          "123456789012345678901234.5", "0.", ".5", "0000000000000000000000001", "2.0000005"}) {
        EXPECT_EQ(ParseField(text), std::strtod(text, nullptr)) << text;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FormatField, WritesThePercentFText) {
    EXPECT_EQ(FormatField(4.0), "4.000000");
    EXPECT_EQ(FormatField(-0.25), "-0.250000");
    EXPECT_EQ(FormatField(-0.0), "-0.000000");
    EXPECT_EQ(FormatField(2.0000005), "2.000001");
    EXPECT_EQ(FormatField(0.1234565), "0.123456");  // the double lies just below the half
    EXPECT_EQ(FormatField(1234567.0), "1234567.000000");
    EXPECT_EQ(FormatField(kInf), "inf");
    EXPECT_EQ(FormatField(-kInf), "-inf");
    const std::string nan = FormatField(std::nan(""));
    // Either text is accepted, since the sign a NaN prints with is not fixed here.
    EXPECT_TRUE(nan == "nan" || nan == "-nan") << nan;
}

// The C library's "%f" is the reference, on the values a design fills and on
// those whose seventh decimal is an exact half, which round to the even digit.
TEST(FormatField, WritesWhatPrintfWritesAtEveryScale) {
    int mismatches = 0;
    const auto check = [&mismatches](double value) {
        char reference[400];
        // 400 characters hold the widest "%f" of a double: 309 integer digits plus sign, point and
        // six decimals.
        std::snprintf(reference, sizeof reference, "%f", value);
        const std::string ours = FormatField(value);
        if (ours != reference && ++mismatches <= 5) {
            ADD_FAILURE() << std::hexfloat << value << ": " << ours << " against " << reference;
        }
    };
    // Exact halves: 1/128 = 0.0078125 rounds down to 0.007812, 3/128 up.
    for (int n = 0; n < 4096; ++n) {
        check(n / 128.0);
        check(-n / 1024.0);
        // Adding 1e6 moves the same exact halves to a scale where the whole part takes more of the
        // double's bits.
        check(1e6 + n / 128.0);
    }
    for (const double value :
         {0.0, -0.0, 5e-324, -5e-324, 4.9e-7, 5e-7, 5.000000000000001e-7, -4e-7, 0.5,
          999999999.9999995, 999999999.9999994, -999999999.99999, 1e9, std::nextafter(1e9, 0.0),
          4503599627370496.5, 9007199254740993.0, 1e15, 123456789.123456789}) {
        check(value);
    }
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> design(-1e4, 1e4);
    std::uniform_int_distribution<int> exponent(-80, 40);
    for (int i = 0; i < 100000; ++i) {
        check(design(random));
        // ldexp spreads design-sized values over exponents from -80 to 40, from far below one
        // millionth to well past 1e15.
        check(std::ldexp(design(random), exponent(random)));
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FormatField, KeepsTheWholeTextOfTheLargestValues) {
    const std::string text = FormatField(1e308);
    // 1e308 has 309 integer digits; with the point and six decimals the text is 316 characters
    // long.
    EXPECT_EQ(text.size(), 309u + 1u + 6u);
    EXPECT_EQ(text.substr(0, 10), "1000000000");
    EXPECT_EQ(text.substr(309), ".000000");

    const double largest = std::numeric_limits<double>::max();
    char reference[400];
    std::snprintf(reference, sizeof reference, "%f", -largest);
    EXPECT_EQ(FormatField(-largest), reference);
}

TEST(FieldText, ReadsBackWhatItWrites) {
    for (const double value : {0.0, 1.0, -3.25, 46.534284766, 1e-7, 123456.7890123, 1e300}) {
        const std::string text = FormatField(value);
        char reference[400];
        std::snprintf(reference, sizeof reference, "%f", value);
        // The reference is the read of the C library's own "%f" text, since six decimals rarely
        // give back the value itself.
        EXPECT_EQ(ParseField(text), std::strtod(reference, nullptr)) << text;
    }
    EXPECT_EQ(ParseField(FormatField(-kInf)), -kInf);
    EXPECT_TRUE(std::isnan(ParseField(FormatField(std::nan("")))));
}

TEST(FieldText, IgnoresACommaDecimalLocale) {
    testing::CommaDecimalLocale locale;
    if (!locale.active()) GTEST_SKIP() << "locale " << testing::kCommaDecimalLocale << " missing";
    // The C library itself now writes a comma: the field texts must not.
    char localised[32];
    std::snprintf(localised, sizeof localised, "%f", 3.5);
    // An assertion, so the checks below run only when the locale really writes a comma.
    ASSERT_STREQ(localised, "3,500000");

    EXPECT_EQ(ParseField("3.5"), 3.5);
    // Even with a comma locale, "3,5" stops at the comma and reads 3, so the read never takes the
    // locale's decimal sign.
    EXPECT_EQ(ParseField("3,5"), 3.0);
    EXPECT_EQ(FormatField(4.0), "4.000000");
    EXPECT_EQ(FormatField(-1234.5), "-1234.500000");
}

}  // namespace
}  // namespace tavilo::platform
