// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// What the tube and the wiring bring to a pi design, end to end: the plate
// impedance of an operating point, and the tube's output capacitance and the
// strays as part of C1, on the command line and in batches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_json.h"
#include "cli_process.h"

namespace tavilo::testing {
namespace {

using Args = std::vector<std::string>;

Args With(Args args, const Args& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

nlohmann::json OnlyDesign(const Args& args) {
    const ProcessResult run = RunTaviloCli(With(args, {"--format", "json"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto lines = JsonLines(run.out);
    EXPECT_EQ(lines.size(), 1u) << run.out;
    return lines.empty() ? nlohmann::json::object() : lines[0];
}

const Args kRest{"--antenna", "50", "--q0", "12", "--freq", "3.5"};

struct ClassCase {
    const char* tubeClass;
    const char* k;  // given with --k, or empty
    double expectedK;
};

// R_L = Vp / (k Ip) with the handbook constants, or a k given in their place.
TEST(TankOperatingPoint, GivesThePlateImpedanceOfEachClass) {
    const ClassCase cases[] = {
        {"A", "", 1.3},  {"AB", "", 1.5}, {"ab", "", 1.5},
        {"B", "", 1.57}, {"C", "", 2.0},  {"C", "1.8", 1.8},
    };
    for (const ClassCase& c : cases) {
        Args args{"pi",  "--plate-voltage", "2500",     "--plate-current",
                  "0.4", "--class",         c.tubeClass};
        if (*c.k != '\0') args = With(args, {"--k", c.k});
        const nlohmann::json design = OnlyDesign(With(args, kRest));
        const nlohmann::json& point = design["operating_point"];
        EXPECT_EQ(point["k"].get<double>(), c.expectedK) << c.tubeClass;
        EXPECT_EQ(point["plate_ohms"].get<double>(), 2500.0 / (c.expectedK * 0.4)) << c.tubeClass;
        EXPECT_EQ(point["plate_v"].get<double>(), 2500.0);
        EXPECT_EQ(point["plate_a"].get<double>(), 0.4);
    }
    // The published check: 2500 V and 0.4 A in class AB want 4166.67 ohms.
    const nlohmann::json ab = OnlyDesign(
        With({"pi", "--plate-voltage", "2500", "--plate-current", "0.4", "--class", "AB"}, kRest));
    EXPECT_NEAR(ab["operating_point"]["plate_ohms"].get<double>(), 4166.67, 0.005);
    EXPECT_EQ(ab["operating_point"]["class"], "AB");
}

// The design goes on as if the worked-out impedance had been typed: every
// number and text is the same as for --plate with that text.
TEST(TankOperatingPoint, DesignsAsIfThePlateImpedanceWereTyped) {
    for (const char* freq : {"3.5", "28.5"}) {
        const Args rest{"--antenna", "50", "--q0", "12", "--freq", freq};
        const nlohmann::json fromPoint = OnlyDesign(
            With({"analyze", "--plate-voltage", "2500", "--plate-current", "0.4", "--class", "AB"},
                 rest));
        const std::string typed = "4166.666666666666";
        ASSERT_EQ(fromPoint["operating_point"]["plate_ohms"].get<double>(), std::stod(typed));
        nlohmann::json fromTyped = OnlyDesign(With({"analyze", "--plate", typed}, rest));
        EXPECT_FALSE(fromTyped.contains("operating_point"));
        nlohmann::json withoutPoint = fromPoint;
        withoutPoint.erase("operating_point");
        EXPECT_EQ(withoutPoint, fromTyped) << freq;
    }
    // CSV echoes the worked-out impedance in the plate's column.
    const ProcessResult csv = RunTaviloCli(With({"pi", "--plate-voltage", "2500", "--plate-current",
                                                 "0.4", "--class", "AB", "--format", "csv"},
                                                kRest));
    EXPECT_NE(csv.out.find("\n1,4166.666666666666,50,12,3.5,,2500,0.4,AB,,"), std::string::npos)
        << csv.out;
}

// The tube's output capacitance and the strays are part of C1: the design's
// C1 is the total at the plate, the capacitor is set to the rest, and the
// capacitor's minimum holds the setting, not the total.
TEST(TankPlateCapacitance, IsPartOfC1AndRaisesTheMinimum) {
    const Args tube{"--tube-cout", "20", "--stray", "5"};
    // 3.5 MHz: C1 is far above the minimum, so the network is the same and
    // the setting is C1 less 25 pF.
    const Args low{"pi", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5"};
    const nlohmann::json plain = OnlyDesign(low);
    const nlohmann::json withTube = OnlyDesign(With(low, tube));
    EXPECT_EQ(withTube["c1_pf"], plain["c1_pf"]);
    EXPECT_EQ(withTube["c2_pf"], plain["c2_pf"]);
    EXPECT_EQ(withTube["c1_setting_pf"].get<double>(), plain["c1_pf"].get<double>() - 20.0 - 5.0);
    EXPECT_EQ(plain["c1_setting_pf"], plain["c1_pf"]);

    // 28.5 MHz at 4000 ohms: C1 wants less than 45 + 20 + 5 pF, so the
    // total is held at 70 pF, the setting at the air capacitor's 45 pF, and
    // Q0 comes out as for a capacitor whose minimum were 70 pF.
    const Args high{"pi", "--plate", "4000", "--antenna", "50", "--q0", "12", "--freq", "28.5"};
    const nlohmann::json held = OnlyDesign(With(high, tube));
    EXPECT_TRUE(held["c1_at_minimum"].get<bool>());
    EXPECT_EQ(held["c1_pf"].get<double>(), 70.0);
    EXPECT_EQ(held["c1_setting_pf"].get<double>(), 45.0);
    nlohmann::json asIfMinimum70 = OnlyDesign(With(high, {"--caps", "70"}));
    asIfMinimum70.erase("c1_setting_pf");
    nlohmann::json heldWithout = held;
    heldWithout.erase("c1_setting_pf");
    EXPECT_EQ(heldWithout, asIfMinimum70);
    EXPECT_GT(held["q0"].get<double>(), OnlyDesign(high)["q0"].get<double>());

    // Vacuum: its own 35 pF minimum is what the setting is held to.
    const nlohmann::json vacuum = OnlyDesign(With(With(high, tube), {"--caps", "vacuum"}));
    EXPECT_EQ(vacuum["c1_pf"].get<double>(), 60.0);
    EXPECT_EQ(vacuum["c1_setting_pf"].get<double>(), 35.0);

    // The text says what held C1 and what the capacitor is set to.
    const ProcessResult text = RunTaviloCli(With(high, tube));
    EXPECT_NE(text.out.find("* C1 is held at the capacitor's minimum, 45 pF, plus 20 pF tube "
                            "output\n    and 5 pF stray: 70 pF at the plate."),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("C1 setting  45.000000 pF = C1 less 20 pF tube output and 5 pF stray"),
              std::string::npos)
        << text.out;
}

struct BadCase {
    Args args;
    std::string message;
};

// A value the tank cannot use is a clear error, never a design that is not
// a number: the command line exits 2, a batch names the row and goes on.
TEST(TankInputs, RefusesWhatCannotBeUsed) {
    const Args point{"--plate-voltage", "2500", "--plate-current", "0.4", "--class", "AB"};
    const BadCase cases[] = {
        {With({"pi", "--plate-voltage", "2500", "--plate-current", "0.4", "--class", "D"}, kRest),
         "--class: takes A, AB, B or C, not \"D\""},
        {With({"pi", "--plate-voltage", "2500", "--plate-current", "-0.4", "--class", "AB"}, kRest),
         "--plate-current: takes a number above 0, not \"-0.4\""},
        {With(With({"pi"}, point), With(kRest, {"--k", "0"})), "--k: takes a number above 0"},
        {With(With({"pi"}, point), With(kRest, {"--k", "nan"})), "--k: takes a number above 0"},
        {With({"pi", "--plate", "5000", "--tube-cout", "-5"}, kRest),
         "--tube-cout: takes a number, 0 or more, not \"-5\""},
        {With({"pi", "--plate", "5000", "--stray", "1e400"}, kRest),
         "--stray: takes a number, 0 or more"},
        {With(With({"pi", "--plate", "5000"}, point), kRest),
         "give --plate or the operating point (--plate-voltage, --plate-current and --class), "
         "not both"},
        {With({"pi"}, kRest), "missing --plate (or --plate-voltage, --plate-current and --class)"},
        {With({"pi", "--plate-voltage", "2500", "--class", "AB"}, kRest),
         "--plate-current: the operating point needs the plate voltage, the plate current and the "
         "class; this is missing"},
    };
    for (const BadCase& c : cases) {
        const ProcessResult run = RunTaviloCli(c.args);
        EXPECT_EQ(run.status, 2) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(TankInputs, ABatchTakesTheOperatingPointInPlaceOfThePlateImpedance) {
    const std::string batch =
        "plate_v,plate_a,class,antenna_ohms,q0,freq_mhz,cap_min_pf,tube_cout_pf\n"
        "2500,0.4,AB,50,12,3.5,,10\n"
        "2500,0.4,D,50,12,3.5,,\n"
        ",0.4,AB,50,12,3.5,,\n"
        "3000,0.5,C,50,12,28.5,vacuum,-1\n"
        "3000,0.5,C,50,12,28.5,vacuum,\n";
    const ProcessResult run = RunTaviloCli({"pi", "--batch", "-", "--format", "json"}, batch);
    EXPECT_EQ(run.status, 3);
    const auto lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0]["row"], 1);
    EXPECT_EQ(lines[0]["operating_point"]["plate_ohms"].get<double>(), 2500.0 / (1.5 * 0.4));
    EXPECT_EQ(lines[0]["c1_setting_pf"].get<double>(), lines[0]["c1_pf"].get<double>() - 10.0);
    EXPECT_EQ(lines[1]["row"], 5);
    EXPECT_EQ(lines[1]["operating_point"]["plate_ohms"].get<double>(), 3000.0 / (2.0 * 0.5));
    EXPECT_EQ(run.err,
              "tavilo-cli: <stdin>:3: error: column 3 (class): \"D\" is not A, AB, B or C; row 2 "
              "was not designed\n"
              "tavilo-cli: <stdin>:4: error: column 1 (plate_v): the operating point needs the "
              "plate voltage, the plate current and the class; this is missing; row 3 was not "
              "designed\n"
              "tavilo-cli: <stdin>:5: error: column 8 (tube_cout_pf): \"-1\" is not a number of pF "
              "(0 or more); row 4 was not designed\n");

    // A header without the plate impedance or the operating point.
    const ProcessResult neither =
        RunTaviloCli({"pi", "--batch", "-"}, "antenna_ohms,q0,freq_mhz,cap_min_pf\n50,12,3.5,\n");
    EXPECT_EQ(neither.status, 3);
    EXPECT_EQ(neither.err,
              "tavilo-cli: <stdin>:1: error: the header lacks the column plate_ohms (or plate_v); "
              "nothing was designed\n");
}

}  // namespace
}  // namespace tavilo::testing
