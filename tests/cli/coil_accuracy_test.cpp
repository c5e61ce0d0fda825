// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// tavilo-cli turns and inductance: the coil formula against the current
// sheet in every format, for the winding the command worked with, and the
// warning for a short coil.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_json.h"
#include "cli_process.h"
#include "tests/param_name.h"

namespace tavilo::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

nlohmann::json Accuracy(const std::vector<std::string>& args) {
    std::vector<std::string> json = args;
    json.insert(json.end(), {"--format", "json"});
    const auto lines = JsonLines(RunTaviloCli(json).out);
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? nlohmann::json::object() : lines[0];
}

// 14 uH on a 2 in form 0.5 in long: 14 turns exactly. The coil is a quarter of
// its diameter long, where Nagaoka's published coefficient for D/l = 4 is
// 0.3654, so the current sheet gives 14.36 uH and the formula reads low.
TEST(CliCoilAccuracy, TurnsPrintsTheNagaokaComparisonAndTheShortCoilWarning) {
    const std::vector<std::string> args{"turns", "--inductance", "14", "--diameter",
                                        "2",     "--length",     "0.5"};
    const ProcessResult text = RunTaviloCli(args);
    EXPECT_EQ(text.status, 0);
    EXPECT_THAT(text.out, HasSubstr("  Turns       14.000000\n"
                                    "  Spacing      0.035714 in/turn\n"));
    EXPECT_THAT(text.out, HasSubstr("\nThe formula against the current sheet (Nagaoka's "
                                    "coefficient)\n"
                                    "  Length / diameter      0.2500\n"
                                    "  Nagaoka's coefficient  0.3654\n"
                                    "  Current-sheet L        14.3643 uH\n"
                                    "  Formula's difference   -2.54 % (formula - current "
                                    "sheet)\n"
                                    "  Warning: the coil is shorter than 0.4 x its diameter."));

    const nlohmann::json json = Accuracy(args);
    EXPECT_EQ(json["turns"], 14.0);  // the window's result, unchanged
    EXPECT_EQ(json["text"]["turns"], "14.000000");
    const nlohmann::json& accuracy = json["accuracy"];
    EXPECT_EQ(accuracy["length_to_diameter"], 0.25);
    EXPECT_NEAR(accuracy["nagaoka_k"].get<double>(), 0.3654, 5e-5);
    EXPECT_EQ(accuracy["wheeler_uh"], 14.0);
    const double sheet = accuracy["current_sheet_uh"].get<double>();
    EXPECT_NEAR(sheet, 14.36, 0.005);
    EXPECT_NEAR(accuracy["wheeler_difference_percent"].get<double>(), 100.0 * (14.0 / sheet - 1.0),
                1e-9);
    EXPECT_EQ(accuracy["short_coil_warning"], true);

    std::vector<std::string> csvArgs = args;
    csvArgs.insert(csvArgs.end(), {"--format", "csv"});
    EXPECT_THAT(RunTaviloCli(csvArgs).out,
                HasSubstr("\n1,14,2,0.5,designed,14,0.03571428571428571,14.000000,0.035714,0.25,"));
}

// turns compares the winding of the turns it computed, not of the L asked:
// the same turns given to inductance give the same current sheet.
TEST(CliCoilAccuracy, TurnsComparesTheWindingOfTheTurnsItComputed) {
    const nlohmann::json turns =
        Accuracy({"turns", "--inductance", "10", "--diameter", "1.5", "--length", "2"});
    const std::string computed = turns["turns"].dump();  // reads back as the same double
    const nlohmann::json inductance =
        Accuracy({"inductance", "--turns", computed, "--diameter", "1.5", "--length", "2"});
    EXPECT_EQ(turns["accuracy"], inductance["accuracy"]);
    EXPECT_NEAR(turns["accuracy"]["wheeler_uh"].get<double>(), 10.0, 1e-12);
}

struct ShapeCase {
    const char* length;  // on a 1 in diameter, 20 turns
    bool warns;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.length << " in long"; }
};

class CoilShape : public ::testing::TestWithParam<ShapeCase> {};

// Under 0.4 D the warning comes, and what it says holds: the formula reads
// more than 0.5 % low there. (At 0.4 D itself it is still 0.54 % low, and long
// coils of 2 to 8 D read up to 0.6 % low without a warning; the difference
// line shows it.)
TEST_P(CoilShape, WarnsExactlyWhenTheLengthIsUnderFourTenthsOfTheDiameter) {
    const std::vector<std::string> args{"inductance", "--turns",        "20", "--diameter", "1",
                                        "--length",   GetParam().length};
    const nlohmann::json accuracy = Accuracy(args)["accuracy"];
    EXPECT_EQ(accuracy["short_coil_warning"], GetParam().warns);
    if (GetParam().warns) {
        EXPECT_LT(accuracy["wheeler_difference_percent"].get<double>(), -0.5);
    }
    const std::string text = RunTaviloCli(args).out;
    if (GetParam().warns) {
        EXPECT_THAT(text, HasSubstr("  Warning: "));
    } else {
        EXPECT_THAT(text, Not(HasSubstr("Warning")));
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, CoilShape,
                         ::testing::Values(ShapeCase{"0.1", true}, ShapeCase{"0.39", true},
                                           ShapeCase{"0.4", false}, ShapeCase{"0.5", false},
                                           ShapeCase{"1", false}, ShapeCase{"10", false}),
                         tavilo::testing::PrintedName());

TEST(CliCoilAccuracy, AWindingWithoutSizeGivesNonFiniteNumbersAndNoWarning) {
    const nlohmann::json json =
        Accuracy({"inductance", "--turns", "10", "--diameter", "0", "--length", "1"});
    EXPECT_EQ(json["status"], "designed");
    EXPECT_EQ(json["accuracy"]["length_to_diameter"], "inf");
    EXPECT_EQ(json["accuracy"]["short_coil_warning"], false);
}

struct UncomparableCase {
    std::vector<std::string> args;
    const char* remark;       // the text output's line in place of the difference
    const char* notPhysical;  // json, "" for null
    friend void PrintTo(const UncomparableCase& c, std::ostream* os) {
        for (const std::string& arg : c.args) *os << arg << ' ';
    }
};

class UncomparableCoil : public ::testing::TestWithParam<UncomparableCase> {};

// No difference and no short-coil advice where the current sheet gives no
// number or the winding is not a physical coil, in the text and in json.
TEST_P(UncomparableCoil, GetsNoDifferenceOrAdviceAndANegativeSizeIsNamed) {
    const UncomparableCase& c = GetParam();
    const ProcessResult text = RunTaviloCli(c.args);
    EXPECT_EQ(text.status, 0);
    EXPECT_THAT(text.out, HasSubstr(std::string("\n") + c.remark + "\n"));
    EXPECT_THAT(text.out, Not(HasSubstr("Formula's difference")));
    EXPECT_THAT(text.out, Not(HasSubstr("trust the current-sheet L")));

    const nlohmann::json accuracy = Accuracy(c.args)["accuracy"];
    EXPECT_TRUE(accuracy["wheeler_difference_percent"].is_null());
    EXPECT_EQ(accuracy["short_coil_warning"], false);
    if (*c.notPhysical == '\0') {
        EXPECT_TRUE(accuracy["not_physical"].is_null());
    } else {
        EXPECT_EQ(accuracy["not_physical"], c.notPhysical);
    }
}

constexpr const char* kNoComparison =
    "  The formula cannot be held against the current sheet for this winding.";

INSTANTIATE_TEST_SUITE_P(
    Windings, UncomparableCoil,
    ::testing::Values(
        UncomparableCase{{"inductance", "--turns", "10", "--diameter", "-2", "--length", "-0.5"},
                         "  Not a physical coil (negative diameter and length): nothing to "
                         "compare.",
                         "negative diameter and length"},
        UncomparableCase{{"inductance", "--turns", "-10", "--diameter", "1", "--length", "1"},
                         "  Not a physical coil (negative turns): nothing to compare.",
                         "negative turns"},
        UncomparableCase{{"turns", "--inductance", "14", "--diameter", "2", "--length", "-0.5"},
                         "  Not a physical coil (negative length): nothing to compare.",
                         "negative length"},
        UncomparableCase{
            {"turns", "--inductance", "14", "--diameter", "1", "--length", "0"}, kNoComparison, ""},
        UncomparableCase{{"inductance", "--turns", "10", "--diameter", "0", "--length", "1"},
                         kNoComparison,
                         ""}));

}  // namespace
}  // namespace tavilo::testing
