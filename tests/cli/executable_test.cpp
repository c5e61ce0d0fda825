// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The tavilo-cli executable end to end: its formats, its batches with a
// broken row, its exit statuses, and its texts against the in-memory window's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_json.h"
#include "cli_process.h"
#include "platform/memory_window.h"
#include "res/resource_ids.h"
#include "ui/calculate_command.h"
#include "ui/coil_commands.h"
#include "ui/inductor_form.h"
#include "ui/pi_network_form.h"

namespace tavilo::testing {
namespace {

using ::testing::HasSubstr;

TEST(CliExecutable, DesignsTheVacuumExampleAsJson) {
    const ProcessResult run =
        RunTaviloCli({"pi", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "30",
                      "--caps", "vacuum", "--format", "json"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Exactly one line, with C1 written as the shortest text of 35.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    // The raw text, not the parsed value, shows C1 written as 35 with no fraction.
    EXPECT_THAT(run.out, HasSubstr(",\"c1_pf\":35,"));
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["status"], "designed");
    EXPECT_EQ(json["c1_pf"], 35.0);
    // The number keeps all its digits, and its text starts with the six-decimal form the window
    // shows under text.
    EXPECT_THAT(run.out, HasSubstr(",\"q0\":36.131756"));
    EXPECT_THAT(json["q0"].get<double>(), ::testing::DoubleNear(36.131756, 5e-7));
    EXPECT_EQ(json["text"]["q0"], "36.131756");
    EXPECT_EQ(json["text"]["c1_pf"], "35.000000");
}

// Row 2's Q0 of 1 is below its bound of 2. Row 3's quoted plate cell must read as the plain number
// 5000.
const char* const kFewRows =
    "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n"
    "100,20,4,1,air\n"
    "100,20,1,1,air\n"
    "\"5000\",50,12,30,vacuum\n";

TEST(CliExecutable, WritesAFewRowsAsCsv) {
    const TempFile batch(kFewRows);
    // With no --format, the batch is written as CSV.
    const ProcessResult run = RunTaviloCli({"pi", "--batch", batch.path()});
    EXPECT_EQ(run.status, 1);  // row 2 stopped at the Q0 bound
    EXPECT_EQ(run.err, "");
    // The tank's columns stay empty for designs made from a plate impedance,
    // and the C1 setting is C1 itself.
    EXPECT_EQ(run.out,
              "row,plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf,plate_v,plate_a,class,k,"
              "tube_cout_pf,stray_pf,given_l_uh,status,q0_bound,q0,q1,q2,c1_pf,c2_pf,l_uh,c1_at_minimum,"
              "text_q0,text_q1,text_q2,text_c1_pf,text_c2_pf,text_l_uh,operating_k,c1_setting_pf,"
              "message\n"
              "1,100,20,4,1,air,,,,,,,,designed,2,4,3,1,4774.648374203581,7957.747290339301,"
              "6.366197832271441,false,4.000000,3.000000,1.000000,4774.648374,7957.747290,"
              "6.366198,,4774.648374203581,\n"
              "2,100,20,1,1,air,,,,,,,,q0-too-low,2,,,,,,,,,,,,,,,,Q0 Must be > 2.000000.  "
              "Continue with new value?\n"
              "3,5000,50,12,30,vacuum,,,,,,,,designed,9.9498743710662,36.131756239558236,"
              "32.986722300000004,3.1450339395582323,35,333.69847080726214,0.8799959888640476,"
              "true,36.131756,32.986722,3.145034,35.000000,333.698471,0.879996,,35,\n");
}

TEST(CliExecutable, WritesAFewRowsAsJsonLines) {
    // A --batch of - reads the rows from standard input, here kFewRows.
    const ProcessResult run = RunTaviloCli({"pi", "--batch", "-", "--format", "json"}, kFewRows);
    EXPECT_EQ(run.status, 1);
    const auto lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["text"]["q1"], "3.000000");
    EXPECT_EQ(lines[0]["q1"], 3.0);
    // Designed rows carry no message key. The not-designed row 2 carries only row, status, bound
    // and message.
    EXPECT_FALSE(lines[0].contains("message"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(
                            R"({"row":2,"status":"q0-too-low","q0_bound":2,)"
                            R"("message":"Q0 Must be > 2.000000.  Continue with new value?"})"));
    EXPECT_EQ(lines[2]["row"], 3);
    EXPECT_EQ(lines[2]["text"]["c1_pf"], "35.000000");
}

TEST(CliExecutable, WritesAFewRowsAsText) {
    const TempFile batch(kFewRows);
    const ProcessResult run = RunTaviloCli({"pi", "--batch", batch.path(), "--format", "text"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("Pi network, row 1\n"));
    EXPECT_THAT(run.out, HasSubstr("  C1                 4774.648374 pF\n"));
    EXPECT_THAT(run.out, HasSubstr("Pi network, row 2\n  Plate impedance    100 ohms\n"));
    EXPECT_THAT(run.out, HasSubstr("  Not designed. Improper input: Q0 Must be > 2.000000.  "
                                   "Continue with new value?\n"));
    EXPECT_THAT(run.out, HasSubstr("Pi network, row 3\n"));
}

TEST(CliExecutable, DesignsEveryOtherRowOfABatchWithABrokenRowAndNamesIt) {
    // Row 500 has three cells where the header has five. Every other row has a plate of 1001 to
    // 2000, a Q0 of 10 to 16 from row % 7, a frequency of 7.1 and an empty caps cell.
    std::string batch = "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n";
    for (int row = 1; row <= 1000; ++row) {
        batch += row == 500 ? "3000,50,12\n"
                            : std::to_string(1000 + row) + ",50," + std::to_string(10 + row % 7) +
                                  ",7.1,\n";
    }
    const TempFile file(batch);
    const ProcessResult run = RunTaviloCli({"pi", "--batch", file.path(), "--format", "json"});

    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "tavilo-cli: " + file.path() +
                           ":501: error: column 4 (freq_mhz): 3 cells where the header has 5; the "
                           "row ends before this column; row 500 was not designed\n");
    const auto lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 999u);
    int expected = 1;
    for (const auto& line : lines) {
        // Row 500 is skipped, so the 999 lines run from 1 to 499 and then from 501 to 1000, in
        // order.
        if (expected == 500) ++expected;
        ASSERT_EQ(line["row"], expected);
        ASSERT_EQ(line["status"], "designed");
        ++expected;
    }
}

TEST(CliExecutable, ExitsWith4WhenStandardOutputIsFull) {
    // /dev/full fails every write with ENOSPC, so the design is made but cannot be written.
    const ProcessResult run = RunTaviloCli(
        {"turns", "--inductance", "14", "--diameter", "2", "--length", "0.5"}, "", "/dev/full");
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.err, "tavilo-cli: cannot write to standard output: No space left on device\n");
}

// Every way of writing to standard output says why it failed and exits 4:
// help and version texts too.
TEST(CliExecutable, ReportsAFullStandardOutputFromEveryCommand) {
    const TempFile batch(kFewRows);
    // The list covers help, version, a command's help, single designs in json, text and csv, and a
    // text batch; args[0] and args[1] name whichever one fails.
    const std::vector<std::vector<std::string>> commandLines{
        {"--help"},
        {"--version"},
        {"analyze", "--help"},
        {"pi", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "30", "--format",
         "json"},
        {"bands", "--plate", "5000", "--antenna", "50", "--q0", "12"},
        {"bands", "--plate", "5000", "--antenna", "50", "--q0", "12", "--format", "csv"},
        {"pi", "--batch", batch.path(), "--format", "text"}};
    for (const auto& args : commandLines) {
        const ProcessResult run = RunTaviloCli(args, "", "/dev/full");
        EXPECT_EQ(run.status, 4) << args[0] << ' ' << args[1];
        EXPECT_EQ(run.err, "tavilo-cli: cannot write to standard output: No space left on device\n")
            << args[0] << ' ' << args[1];
    }
}

// A million rows, the last of them broken. A batch whose output fails stops
// at its first failed write: it reports the row it stopped at, which is
// among the first few thousand (the output goes out in blocks of 64 KiB),
// and never reaches the broken row at the end.
const std::string& MillionRows() {
    // The text is built once and shared by the tests below: 999,999 rows that design, then a final
    // row of two cells, about 16 MB in all.
    static const std::string rows = [] {
        std::string text = "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n";
        for (int row = 1; row < 1'000'000; ++row) text += "5000,50,12,7.1,\n";
        return text + "5000,50\n";
    }();
    return rows;
}

// The row N of "...; the batch stopped at row N\n" at the end of err, or 0.
long StoppedAtRow(const std::string& err, const std::string& reason) {
    const std::string start =
        "tavilo-cli: cannot write to standard output: " + reason + "; the batch stopped at row ";
    // Any other shape of err gives 0, which the callers' EXPECT_GT rejects. For an err ending
    // "stopped at row 1234" and a newline, the digits between the prefix and the newline give
    // 1234.
    if (!err.starts_with(start) || !err.ends_with("\n")) return 0;
    const std::string number = err.substr(start.size(), err.size() - start.size() - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stol(number);
}

TEST(CliExecutable, ABatchStopsAtTheFirstFailedWriteToAFullDisk) {
    const TempFile file(MillionRows());
    // Each format must stop early. The bound of 5000 rows is far below the million, so the run
    // never reaches the broken last row.
    for (const char* format : {"csv", "json", "text"}) {
        const ProcessResult run =
            RunTaviloCli({"pi", "--batch", file.path(), "--format", format}, "", "/dev/full");
        EXPECT_EQ(run.status, 4) << format;
        const long row = StoppedAtRow(run.err, "No space left on device");
        EXPECT_GT(row, 0) << run.err.substr(0, 500);
        EXPECT_LT(row, 5000) << format;
    }
}

// A reader that has gone (say head, which has read its lines): the default
// for SIGPIPE ends the program quietly, as it ends cat or seq. A parent that
// ignores SIGPIPE gets the failed write reported, and the batch stops there.
TEST(CliExecutable, ABatchStopsAtOnceWhenItsReaderHasGone) {
    // qemu-user does not hand the program a broken pipe as a signal or an
    // error that ends it: its write spins. The native run checks this.
    if (std::string_view(TAVILO_CLI_EMULATOR).size() > 0) {
        GTEST_SKIP() << "a broken pipe is not delivered under " << TAVILO_CLI_EMULATOR;
    }
    ProcessSetup quiet;
    // The pipe's read end is already closed. With SIGPIPE at its default, the first write ends the
    // program by that signal, and nothing reaches standard error.
    quiet.stdoutToClosedPipe = true;
    const ProcessResult killed = RunTaviloCliWith({"pi", "--batch", "-"}, quiet, MillionRows());
    EXPECT_EQ(killed.signal, SIGPIPE);
    EXPECT_EQ(killed.err, "");

    ProcessSetup ignoring = quiet;
    // This is still the closed pipe, now with SIGPIPE ignored. The write fails with EPIPE, and the
    // program reports it and exits with status 4.
    ignoring.ignoreSigpipe = true;
    const ProcessResult reported =
        RunTaviloCliWith({"pi", "--batch", "-", "--format", "json"}, ignoring, MillionRows());
    EXPECT_EQ(reported.signal, 0);
    EXPECT_EQ(reported.status, 4);
    const long row = StoppedAtRow(reported.err, "Broken pipe");
    EXPECT_GT(row, 0) << reported.err.substr(0, 500);
    EXPECT_LT(row, 5000);

    // The help text goes through the same reporting of a failed write.
    const ProcessResult help = RunTaviloCliWith({"--help"}, ignoring);
    EXPECT_EQ(help.status, 4);
    EXPECT_EQ(help.err, "tavilo-cli: cannot write to standard output: Broken pipe\n");
}

TEST(CliExecutable, ExitsWith3ForAFileItCannotRead) {
    // The missing file is reported before any output is written, so standard output stays empty.
    const ProcessResult run = RunTaviloCli({"pi", "--batch", "/nonexistent/bands.csv"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tavilo-cli: /nonexistent/bands.csv: error: cannot open the batch file: No such "
              "file or directory\n");
}

// An endless row ends the batch at the row limit. Its memory stays bounded:
// with at most 64 MiB of heap, an allocation past that would abort it.
TEST(CliExecutable, EndsABatchOfEndlessZerosWithOneErrorWithin64MiB) {
#if defined(__SANITIZE_ADDRESS__)
    const long dataLimitKiB = 0;  // AddressSanitizer's shadow alone is terabytes
#else
    // 64 * 1024 KiB is 64 MiB, which CommandLine hands to ulimit -d.
    const long dataLimitKiB = 64 * 1024;
#endif
    const ProcessResult run =
        RunTaviloCli({"pi", "--batch", "/dev/zero"}, "", nullptr, dataLimitKiB);
    // /dev/zero never ends a line, so the first row, the header, reaches the 4 MiB row limit. The
    // program stops there with status 3 and reads nothing further.
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tavilo-cli: /dev/zero:1: error: column 1: the header runs past 4 MiB, the most a "
              "row may hold; nothing after it is read; nothing was designed\n");
}

// Field texts a user may type, the odd ones included.
struct PiTexts {
    // Each field is the raw cell text, typed as it stands into both the batch and the window.
    const char* plate;
    const char* antenna;
    const char* q0;
    const char* freq;
    const char* caps;  // "", "air", "vacuum" or a number of pF
};

// The cases include empty cells, a 5k suffix, spaces around a number, exponents, values near the
// limits of a double, inf, nan, a negative plate and a zero minimum capacitance.
const PiTexts kPiCases[] = {{"5000", "50", "12", "30", "vacuum"},
                            {"5000", "50", "12", "3.5", "air"},
                            {"100", "20", "4", "1", ""},
                            {"100", "20", "2", "1", ""},
                            {"20", "100", "4", "1", "40"},
                            {"5k", "50", "12", "14", ""},
                            {"50", "50", "12", "7", ""},
                            {"3000", "", "12", "7", ""},
                            {"", "50", "12", "7", ""},
                            {"3000", "50", "12", "", ""},
                            {" 2500 ", "75", "1e1", "21", "air"},
                            {"1e300", "1e-300", "1e308", "1e300", ""},
                            {"inf", "50", "12", "7", ""},
                            {"nan", "50", "12", "7", ""},
                            {"-3000", "50", "12", "7", ""},
                            {"3000", "50", "12", "7", "0"}};

// The same texts typed into the in-memory window, the prompt answered Cancel.
struct WindowResult {
    ui::CalculateOutcome outcome;
    std::vector<std::string> texts;  // q0, q1, q2, c1, c2, l
};

WindowResult DesignInWindow(const PiTexts& c) {
    platform::MemoryWindow window;
    // Any message box the design shows is answered Cancel.
    window.SetResponder([](const platform::ShownMessage&) { return platform::IDCANCEL; });
    ui::PiNetworkForm form;
    const std::string caps = c.caps;
    // The air and vacuum cases press the matching buttons. Any other nonempty text is parsed as pF
    // with std::stod, and an empty cell leaves the form's own value.
    if (caps == "air") {
        form.OnAirCaps();
    } else if (caps == "vacuum") {
        form.OnVacuumCaps();
    } else if (!caps.empty()) {
        form.capMinPf = std::stod(caps);
    }
    window.SetControlText(res::IDC_PLATE_Z, c.plate);
    window.SetControlText(res::IDC_ANTENNA_Z, c.antenna);
    window.SetControlText(res::IDC_Q0, c.q0);
    window.SetControlText(res::IDC_FREQ, c.freq);
    WindowResult result;
    result.outcome = ui::DesignPiNetwork(form, window);
    // The order of these controls matches the keys list in the test below.
    for (const int id :
         {res::IDC_Q0, res::IDC_Q1, res::IDC_Q2, res::IDC_C1, res::IDC_C2, res::IDC_L}) {
        result.texts.push_back(window.ControlText(id));
    }
    return result;
}

TEST(CliExecutable, GivesThePiTextsAndNumbersOfTheInMemoryWindow) {
    std::string batch = "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n";
    for (const PiTexts& c : kPiCases) {
        // The batch is built from the same cases in the same order, so line i matches kPiCases[i].
        batch += std::string(c.plate) + ',' + c.antenna + ',' + c.q0 + ',' + c.freq + ',' + c.caps +
                 '\n';
    }
    const ProcessResult run = RunTaviloCli({"pi", "--batch", "-", "--format", "json"}, batch);
    const auto lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), std::size(kPiCases)) << run.err;

    const char* const keys[] = {"q0", "q1", "q2", "c1_pf", "c2_pf", "l_uh"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const WindowResult window = DesignInWindow(kPiCases[i]);
        const auto& line = lines[i];
        SCOPED_TRACE(line.dump());
        // Number turns the inf, -inf and nan strings back into doubles. SameDouble lets NaN equal
        // NaN and tells 0 from -0, so non-finite results compare too.
        EXPECT_TRUE(SameDouble(Number(line["q0_bound"]), window.outcome.q0Bound));
        // The window's results, whether or not they are all numbers.
        ASSERT_EQ(line.contains("text"), window.outcome.designed);
        if (!window.outcome.designed) continue;
        const ui::PiNetworkShown& shown = window.outcome.shown;
        const double numbers[] = {shown.q0, shown.q1, shown.q2, shown.c1Pf, shown.c2Pf, shown.lUh};
        const bool finite = std::all_of(std::begin(numbers), std::end(numbers),
                                        [](double v) { return std::isfinite(v); });
        // A line is designed only when all six numbers are finite. Otherwise it is not-designed,
        // yet it still carries the window's texts.
        EXPECT_EQ(line["status"], finite ? "designed" : "not-designed");
        for (std::size_t k = 0; k < std::size(keys); ++k) {
            EXPECT_EQ(line["text"][keys[k]], window.texts[k]) << keys[k];
            EXPECT_TRUE(SameDouble(Number(line[keys[k]]), numbers[k])) << keys[k];
        }
    }
}

TEST(CliExecutable, GivesTheCoilTextsOfTheInMemoryWindow) {
    struct CoilTexts {
        const char* given;  // inductance for turns, turns for inductance
        const char* diameter;
        const char* length;
    };
    // The cases include all-empty cells, a zero given value, a zero diameter, a negative given
    // value and the length text "2 in".
    const CoilTexts cases[] = {{"14", "2", "0.5"}, {"10", "1", "1"}, {"", "", ""},
                               {"0", "1", "1"},    {"5", "0", "1"},  {"-4", "1.5", "2 in"}};

    for (const bool turns : {true, false}) {
        // The same cells are read as inductance by turns and as turns by inductance; the header
        // names which.
        std::string batch =
            turns ? "l_uh,diameter_in,length_in\n" : "turns,diameter_in,length_in\n";
        for (const CoilTexts& c : cases) {
            batch += std::string(c.given) + ',' + c.diameter + ',' + c.length + '\n';
        }
        const ProcessResult run = RunTaviloCli(
            {turns ? "turns" : "inductance", "--batch", "-", "--format", "json"}, batch);
        const auto lines = JsonLines(run.out);
        ASSERT_EQ(lines.size(), std::size(cases)) << run.err;
        const std::string key = turns ? "turns" : "l_uh";

        for (std::size_t i = 0; i < lines.size(); ++i) {
            platform::MemoryWindow window;
            ui::InductorForm form;
            // In turns mode the given value goes into the inductance control and the result is
            // read from the turns control. The inductance mode swaps the two.
            window.SetControlText(turns ? res::IDC_COIL_L : res::IDC_COIL_TURNS, cases[i].given);
            window.SetControlText(res::IDC_COIL_DIAMETER, cases[i].diameter);
            window.SetControlText(res::IDC_COIL_LENGTH, cases[i].length);
            const ui::CoilOutcome outcome =
                turns ? ui::CalculateTurns(form, window) : ui::CalculateInductance(form, window);
            SCOPED_TRACE(lines[i].dump());
            EXPECT_EQ(lines[i]["text"][key],
                      window.ControlText(turns ? res::IDC_COIL_TURNS : res::IDC_COIL_L));
            EXPECT_EQ(lines[i]["text"]["spacing_in"], window.ControlText(res::IDC_COIL_SPACING));
            // Both the text and the number of the result must match the window's, and so must
            // those of the spacing.
            EXPECT_TRUE(SameDouble(Number(lines[i][key]), outcome.value));
            EXPECT_TRUE(SameDouble(Number(lines[i]["spacing_in"]), outcome.spacing));
        }
    }
}

}  // namespace
}  // namespace tavilo::testing
