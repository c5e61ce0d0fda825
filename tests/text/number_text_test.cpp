// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The shortest number texts must be std::to_chars' texts, character for
// character: every JSON and CSV number depends on it.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace tavilo::text {
namespace {

std::string LibraryText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Counts the values whose text differs from the library's, and shows the first few.
class ShortestAgainstLibrary {
  public:
    void Check(double value) {
        const std::string ours = ShortestText(value);
        if (ours == LibraryText(value)) return;
        if (++mismatches_ <= 5) {
            ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint64_t>(value) << ": "
                          << ours << " against " << LibraryText(value);
        }
    }
    int Mismatches() const { return mismatches_; }

  private:
    int mismatches_ = 0;
};

TEST(ShortestText, LaysOutFixedOrScientificWhicheverIsShorter) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {35.0, "35"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {99999.0, "99999"},
        {100000.0, "1e+05"},  // shorter than 100000
        {10000.0, "10000"},   // a tie goes to the fixed text
        {123456.0, "123456"},
        {1e6, "1e+06"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},     // shorter than 0.0001
        {0.00012, "0.00012"},  // as long as 1.2e-04
        {1e-05, "1e-05"},
        {1.5e-05, "1.5e-05"},
        {13.563536041156953, "13.563536041156953"},
        {1e16, "1e+16"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestText(c.value), c.text) << c.text;
    }
}

TEST(ShortestText, AgreesWithTheLibraryAtEveryScale) {
    ShortestAgainstLibrary check;
    // Every power of two and ten, and their neighbours: the shorter rounding
    // interval below a power of two, and the edges of the fixed layout.
    for (int e = -1074; e <= 1023; ++e) {
        const double power = std::ldexp(1.0, e);
        check.Check(power);
        check.Check(std::nextafter(power, 0.0));
        check.Check(std::nextafter(power, 1e308));
    }
    for (int e = -323; e <= 308; ++e) {
        const double power = std::pow(10.0, e);
        for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e308),
                             3.0 * power, -7.5 * power}) {
            check.Check(value);
        }
    }
    // Any bit pattern, and the values a design writes: integers, impedances,
    // picofarads and microhenries.
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 300000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) check.Check(value);
    }
    // Decimals of a few places, as typed: the ones that need no digit search.
    std::uniform_int_distribution<std::int64_t> typed(-5'000'000'000'000, 5'000'000'000'000);
    for (int i = 0; i < 200000; ++i) {
        const auto thousandths = static_cast<double>(typed(random) >> (i % 40));
        check.Check(thousandths / 1000.0);
        check.Check(thousandths / 100.0);
        check.Check(thousandths / 10.0);
    }
    for (const double edge : {4294967295.999, 4294967296.0, 4294967295.5, 0.001, 0.0005, 1e-3,
                              999.9995, 0.1 + 0.2, 1.005, 2.675}) {
        check.Check(edge);
        check.Check(-edge);
    }
    std::uniform_real_distribution<double> design(-1e4, 1e4);
    std::uniform_int_distribution<std::int64_t> whole(-100000000, 100000000);
    for (int i = 0; i < 200000; ++i) {
        check.Check(design(random));
        check.Check(static_cast<double>(whole(random)));
        check.Check(static_cast<double>(whole(random)) / 1000.0);
    }
    EXPECT_EQ(check.Mismatches(), 0);
}

}  // namespace
}  // namespace tavilo::text
