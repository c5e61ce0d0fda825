// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// tavilo-cli run in-process: the command line, the Q0 prompt's answers, the
// warnings, the capacitor choice, hostile batches, and the exit statuses.
#include "cli/runs/run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line/exit_status.h"
#include "cli/runs/batch_reader.h"
#include "cli/runs/run.h"
#include "cli_json.h"
#include "cli_process.h"
#include "tests/param_name.h"

namespace tavilo::cli {
namespace {

// Names a parameterised test after its case.
template <class Case>
std::string NameOfCase(const ::testing::TestParamInfo<Case>& test) {
    // gtest uses the returned text as the name of each generated test, and it accepts only
    // letters, digits and underscores there, so the name fields of the cases must keep to those.
    return test.param.name;
}

using tavilo::testing::TempFile;
using ::testing::HasSubstr;
using ::testing::Not;

// Everything one in-process run leaves behind. status starts at -1, so a Ran that RunCli never
// filled cannot pass for a successful run, which is 0.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

// Puts the program's name in front, so callers pass only what follows it. input becomes standard
// input, and terminal goes into Streams; the Q0Prompt cases show that this flag decides whether
// the Q0 question is asked.
Ran RunWith(std::vector<std::string> args, const std::string& input = "", bool terminal = false) {
    args.insert(args.begin(), "tavilo-cli");
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Ran ran;
    // out and err are read only after RunCli returns, so they hold everything the run wrote to
    // each stream.
    ran.status = RunCli(args, Streams{in, out, err, terminal});
    ran.out = out.str();
    ran.err = err.str();
    return ran;
}

// A 30 MHz design whose own C1 falls under the vacuum capacitor's 35 pF minimum, so C1 is held at
// 35 pF and Q0 is worked out again from it.
const std::vector<std::string> kVacuumExample{"pi", "--plate", "5000", "--antenna", "50",    "--q0",
                                              "12", "--freq",  "30",   "--caps",    "vacuum"};

// The output is held byte for byte. Results are aligned on their decimal points, the raised Q0
// carries a * that the note below explains, and nothing goes to standard error.
TEST(CliRun, ShowsOneDesignAsAlignedTextWithUnits) {
    const Ran ran = RunWith(kVacuumExample);
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(ran.out,
              "Pi network\n"
              "  Plate impedance    5000 ohms\n"
              "  Antenna impedance  50 ohms\n"
              "  Loaded Q (Q0)      12\n"
              "  Frequency          30 MHz\n"
              "  Minimum C1         35 pF (vacuum)\n"
              "\n"
              "  Q0                  36.131756 *\n"
              "  Q1                  32.986722\n"
              "  Q2                   3.145034\n"
              "  C1                  35.000000 pF\n"
              "  C2                 333.698471 pF\n"
              "  L                    0.879996 uH\n"
              "  * C1 is held at the capacitor's minimum, 35 pF: Q0 is worked out again\n"
              "    from it and is higher than asked.\n");
}

// Plate 100 and antenna 20 bound Q0 at 2, so Q0 1 is too low. With --raise-q the design goes on at
// the bound + 1, which is 3. Without it, and with no terminal, the prompt counts as cancelled.
TEST(CliRun, TellsInTextWhenQ0WasRaisedOrTheDesignNotMade) {
    const std::vector<std::string> lowQ0{"pi",   "--plate", "100",    "--antenna", "20",
                                         "--q0", "1",       "--freq", "1"};
    std::vector<std::string> raised = lowQ0;
    raised.push_back("--raise-q");
    EXPECT_THAT(RunWith(raised).out, HasSubstr("  Q0                    3.000000\n"
                                               "  Q1                    2.403709\n"));
    EXPECT_THAT(RunWith(raised).out,
                HasSubstr("  Q0 is the bound + 1: the Q0 prompt was answered OK (Q0 Must be > "
                          "2.000000.  Continue with new value?)\n"));

    // With no --raise-q and no terminal, the output still carries the prompt's message, but the
    // status is 1 and no results follow.
    const Ran cancelled = RunWith(lowQ0);
    EXPECT_EQ(cancelled.status, 1);
    EXPECT_THAT(cancelled.out, HasSubstr("  Not designed. Improper input: Q0 Must be > 2.000000.  "
                                         "Continue with new value?\n"));
    // The indent and the trailing blank make this match only the Q1 result line, which must be
    // missing when the design was not made.
    EXPECT_THAT(cancelled.out, Not(HasSubstr("  Q1 ")));
}

// One way of meeting the Q0 prompt. In the seven cases below, asked is true only when terminal is
// set and raiseQ is not.
struct PromptCase {
    const char* name;
    bool raiseQ;
    bool terminal;
    const char* answer;  // what standard input holds
    int status;
    bool asked;
    // gtest calls this when it prints a parameter, so a failing case shows its name rather than
    // its raw bytes.
    friend void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }
};

class Q0Prompt : public ::testing::TestWithParam<PromptCase> {};

// Plate 100 and antenna 20 bound Q0 at exactly 2; Q0 1 does not exceed it.
TEST_P(Q0Prompt, IsAnsweredByRaiseQOrOnTheTerminalAndCancelledOtherwise) {
    const PromptCase& c = GetParam();
    std::vector<std::string> args{"pi", "--plate", "100", "--antenna", "20",  "--q0",
                                  "1",  "--freq",  "1",   "--format",  "json"};
    if (c.raiseQ) args.push_back("--raise-q");
    const Ran ran = RunWith(args, c.answer, c.terminal);

    EXPECT_EQ(ran.status, c.status);
    // The output is parsed as one JSON document, so a single design must write exactly one. The
    // row, the bound and the message appear whether or not the design was made.
    const auto json = nlohmann::json::parse(ran.out);
    EXPECT_EQ(json["row"], 1);
    // Here the bound is the JSON number 2. When plate is below antenna there is no bound, and it
    // is written as the string "nan" instead.
    EXPECT_EQ(json["q0_bound"], 2.0);
    EXPECT_EQ(json["message"], "Q0 Must be > 2.000000.  Continue with new value?");
    // A made design carries q0 both as the number 3 and as text with six decimals. A cancelled one
    // carries neither key, so the two cases differ by their keys as well as by status.
    if (c.status == 0) {
        EXPECT_EQ(json["status"], "designed");
        EXPECT_EQ(json["q0"], 3.0);
        EXPECT_EQ(json["text"]["q0"], "3.000000");
    } else {
        EXPECT_EQ(json["status"], "q0-too-low");
        EXPECT_FALSE(json.contains("q0"));
        EXPECT_FALSE(json.contains("text"));
    }
    // The question ends with a blank after [y/N] and no newline, as a prompt waiting on its own
    // line does. find is used rather than equality, so other text may share standard error.
    const std::string question =
        "Improper input: Q0 Must be > 2.000000.  Continue with new value? [y/N] ";
    EXPECT_EQ(ran.err.find(question) != std::string::npos, c.asked) << ran.err;
}

// terminal_closed gives empty input: end of input after the question counts as no, status 1.
// terminal_enter's empty line takes the default N. With raise_q_on_terminal, --raise-q wins over
// the terminal's "n", and the question is never written.
INSTANTIATE_TEST_SUITE_P(
    Answers, Q0Prompt,
    ::testing::Values(PromptCase{"no_terminal_cancels", false, false, "y\n", 1, false},
                      PromptCase{"raise_q_is_ok", true, false, "", 0, false},
                      PromptCase{"terminal_yes", false, true, "y\n", 0, true},
                      PromptCase{"terminal_no", false, true, "n\n", 1, true},
                      PromptCase{"terminal_enter", false, true, "\n", 1, true},
                      PromptCase{"terminal_closed", false, true, "", 1, true},
                      PromptCase{"raise_q_on_terminal_does_not_ask", true, true, "n\n", 0, false}),
    NameOfCase<PromptCase>);

// Even with standard input a terminal that holds yes answers, a batch row whose Q0 is below its
// bound is reported as q0-too-low, and the question never reaches standard error.
TEST(CliRun, ABatchNeverAsksEvenOnATerminal) {
    // A header and one row with an empty cap_min_pf. The values 100, 20, 1, 1 are the same too-low
    // design as in the prompt tests.
    const TempFile batch("plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n100,20,1,1,\n");
    const Ran ran = RunWith({"pi", "--batch", batch.path(), "--format", "json"}, "y\ny\n", true);
    EXPECT_EQ(ran.status, 1);
    EXPECT_THAT(ran.out, HasSubstr("\"status\":\"q0-too-low\""));
    EXPECT_THAT(ran.err, Not(HasSubstr("[y/N]")));
}

// caps holds the whole --caps argument pair, empty for none. c1 is the six-decimal C1 text that
// the JSON must show.
struct CapsCase {
    std::vector<std::string> caps;  // the --caps arguments, if any
    const char* c1;
    friend void PrintTo(const CapsCase& c, std::ostream* os) {
        for (const std::string& arg : c.caps) *os << arg << ' ';
    }
};

class CapsOption : public ::testing::TestWithParam<CapsCase> {};

// At 30 MHz the design's own C1 is about 12 pF, so the minimum C1 is used.
TEST_P(CapsOption, SetsTheMinimumC1AsTheCapacitorButtonsDo) {
    std::vector<std::string> args{"pi", "--plate", "5000", "--antenna", "50",  "--q0",
                                  "12", "--freq",  "30",   "--format",  "json"};
    args.insert(args.end(), GetParam().caps.begin(), GetParam().caps.end());
    const Ran ran = RunWith(args);
    ASSERT_EQ(ran.status, 0) << ran.err;
    // The text field is compared rather than the number, so the six-decimal formatting is held
    // along with the choice of capacitor.
    EXPECT_EQ(nlohmann::json::parse(ran.out)["text"]["c1_pf"], GetParam().c1);
}

// No --caps gives air's 45 pF minimum, and VACUUM in capitals still gives 35 pF. A number is taken
// as pF as it stands: 40 and 27.5 are both above the design's own C1 of about 12 pF, so each one
// is used.
INSTANTIATE_TEST_SUITE_P(Choices, CapsOption,
                         ::testing::Values(CapsCase{{}, "45.000000"},
                                           CapsCase{{"--caps", "air"}, "45.000000"},
                                           CapsCase{{"--caps", "VACUUM"}, "35.000000"},
                                           CapsCase{{"--caps", "40"}, "40.000000"},
                                           CapsCase{{"--caps", "27.5"}, "27.500000"}),
                         tavilo::testing::PrintedName());

// What --power refuses, --caps and cap_min_pf refuse too: a minimum C1 that
// is not a finite number of pF, 0 or more, would only design NaNs.
class CapsRefused : public ::testing::TestWithParam<const char*> {};

// Each refused text is tried three ways: as --caps on the command line, as --power on analyze, and
// as a batch cap_min_pf cell.
TEST_P(CapsRefused, OnTheCommandLineWithStatus2AndInABatchAsARowError) {
    const std::string caps = GetParam();
    const Ran one = RunWith({"pi", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq",
                             "30", "--caps", caps, "--format", "json"});
    // A usage error writes nothing to standard output, so no partial result can be mistaken for a
    // design.
    EXPECT_EQ(one.status, ToInt(ExitStatus::Usage));
    EXPECT_EQ(one.out, "");
    EXPECT_THAT(
        one.err,
        HasSubstr("--caps: takes air, vacuum or a number of pF (0 or more), not \"" + caps + "\""));
    // --power refuses the same text.
    const Ran power = RunWith({"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12",
                               "--freq", "30", "--power", caps});
    EXPECT_EQ(power.status, ToInt(ExitStatus::Usage));

    // Two rows: the first holds the refused text, the second a minimum of 0 pF. The second shows
    // that 0 lies inside the accepted range while -0.001 does not.
    const TempFile batch("plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n5000,50,12,30," + caps +
                         "\n5000,50,12,30,0\n");
    const Ran rows = RunWith({"pi", "--batch", batch.path(), "--format", "json"});
    EXPECT_EQ(rows.status, ToInt(ExitStatus::BadInput));
    EXPECT_EQ(rows.err, "tavilo-cli: " + batch.path() + ":2: error: column 5 (cap_min_pf): \"" +
                            caps +
                            "\" is not air, vacuum or a number of pF (0 or more); row 1 was not "
                            "designed\n");
    // The other row, with a minimum of 0 pF, is designed.
    EXPECT_THAT(rows.out, HasSubstr("{\"row\":2,\"status\":\"designed\""));
    // The comma after 1 keeps this from matching a "row":10 or any longer number that begins with
    // 1.
    EXPECT_THAT(rows.out, Not(HasSubstr("\"row\":1,")));
}

// NaN in both signs and cases, infinity spelled two ways, 1e400 and -1e400 that overflow a double,
// 1e999 with blanks around it, and negatives down to -1e-300, which is below 0 however small it
// is.
INSTANTIATE_TEST_SUITE_P(Values, CapsRefused,
                         ::testing::Values("nan", "-NaN", "inf", "-inf", "Infinity", "1e400",
                                           " 1e999 ", "-1e400", "-5", "-0.001", "-1e-300"));

// A number is read up to the first character that cannot belong to it, and the rest is named in a
// warning. The warnings follow the order of the arguments.
TEST(CliRun, WarnsAboutCharactersAfterANumberAndDesignsWithWhatTheWindowReads) {
    const Ran ran = RunWith({"pi", "--plate", "5k", "--antenna", "50", "--q0", "12", "--freq",
                             "3.5 MHz", "--format", "json"});
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.err,
              "tavilo-cli: warning: --plate \"5k\" has characters after its number; read as 5\n"
              "tavilo-cli: warning: --freq \"3.5 MHz\" has characters after its number; read as "
              "3.5\n");
    // A plate of 5 ohms below an antenna of 50 has no bound: NaN.
    EXPECT_EQ(nlohmann::json::parse(ran.out)["q0_bound"], "nan");
}

// Empty reads as 0, blank (spaces or a tab only) as 0, the overflowing 1e400 as inf and the
// underflowing 1e-400 as 0. Each has its own wording, and the tab is shown escaped as \t.
TEST(CliRun, WarnsAboutEmptyBlankAndOutOfRangeValuesOnTheCommandLineAndInABatch) {
    const Ran one = RunWith({"pi", "--plate", "", "--antenna", " \t", "--q0", "1e400", "--freq",
                             "1e-400", "--format", "json"});
    EXPECT_EQ(one.err,
              "tavilo-cli: warning: --plate is empty; read as 0\n"
              "tavilo-cli: warning: --antenna \" \\t\" is blank; read as 0\n"
              "tavilo-cli: warning: --q0 \"1e400\" is out of range; read as inf\n"
              "tavilo-cli: warning: --freq \"1e-400\" is too small to tell from 0; read as 0\n");

    const TempFile batch(
        "freq_mhz,plate_ohms,antenna_ohms,q0,cap_min_pf\n"
        "7,5000,50,12,\n"
        "-inf,,  ,nan,air\n");
    const Ran rows = RunWith({"pi", "--batch", batch.path(), "--format", "json"});
    EXPECT_EQ(rows.err,
              "tavilo-cli: " + batch.path() +
                  ":3: warning: column 2 (plate_ohms) is empty; read as 0\n"
                  "tavilo-cli: " +
                  batch.path() +
                  ":3: warning: column 3 (antenna_ohms) \"  \" is blank; read as 0\n"
                  "tavilo-cli: " +
                  batch.path() +
                  ":3: warning: column 4 (q0) \"nan\" is not a number; read as nan\n"
                  "tavilo-cli: " +
                  batch.path() +
                  ":3: warning: column 1 (freq_mhz) \"-inf\" is infinite; read as -inf\n");
}

// A command line that must be refused as a usage error, and a piece of the message it must draw on
// standard error.
struct UsageCase {
    std::vector<std::string> args;
    const char* message;
    friend void PrintTo(const UsageCase& c, std::ostream* os) {
        for (const std::string& arg : c.args) *os << arg << ' ';
    }
};

class UsageError : public ::testing::TestWithParam<UsageCase> {};

// Every case shares status 2 and an empty standard output. The message need only appear somewhere
// within standard error.
TEST_P(UsageError, ExitsWithStatus2AndWritesNothingToStandardOutput) {
    const Ran ran = RunWith(GetParam().args);
    EXPECT_EQ(ran.status, ToInt(ExitStatus::Usage));
    EXPECT_EQ(ran.out, "");
    EXPECT_THAT(ran.err, HasSubstr(GetParam().message));
}

// An escape byte in a stray argument is written back as \x1B rather than raw. An option that is
// valid for one command is refused by another: --caps on turns, --power on pi, --freq on bands.
// --spurious-limit auto is refused without --power because its limit depends on P. --power 0 is
// refused, while --caps takes 0.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageError,
    ::testing::Values(
        UsageCase{{}, "A subcommand is required"},
        UsageCase{{"design"},
                  "unknown command \"design\"; the commands are pi, analyze, pil, bands, turns and "
                  "inductance"},
        UsageCase{{"pi", "--plate", "1", "--bogus"}, "--bogus"},
        UsageCase{{"pi", "--bogus", "3"}, "tavilo-cli: unexpected arguments \"--bogus\" \"3\"\n"},
        UsageCase{{"pi", "--plate", "1", "stray\x1b[2J"},
                  "tavilo-cli: unexpected argument \"stray\\x1B[2J\"\n"},
        UsageCase{{"pi", "--plate", "1", "--freq", "2"},
                  "missing --antenna, --q0 (or --l-uh) (or --batch FILE)"},
        UsageCase{{"pi", "--batch", "x.csv", "--q0", "5"}, "--q0 cannot be given with --batch"},
        UsageCase{
            {"pi", "--plate", "1", "--antenna", "2", "--q0", "3", "--freq", "4", "--caps", "40pF"},
            "takes air, vacuum or a number of pF (0 or more), not \"40pF\""},
        UsageCase{
            {"turns", "--inductance", "1", "--diameter", "2", "--length", "3", "--format", "xml"},
            "takes text, csv or json, not \"xml\""},
        UsageCase{
            {"turns", "--inductance", "1", "--diameter", "2", "--length", "3", "--caps", "air"},
            "--caps"},
        UsageCase{{"inductance", "--turns", "1", "--diameter", "2", "--length", "3", "--raise-q"},
                  "--raise-q"},
        UsageCase{{"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5",
                   "--spurious-limit", "auto"},
                  "tavilo-cli analyze: --spurious-limit auto needs --power W: the rule's limit is "
                  "43 + 10 log10(P) dB, or 50 dB below 30 MHz and 70 dB from 30 MHz if that is "
                  "less"},
        UsageCase{{"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5",
                   "--spurious-limit", "loud"},
                  "takes auto, fcc or a number of dB (0 or more), not \"loud\""},
        UsageCase{{"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5",
                   "--spurious-limit", "-3"},
                  "takes auto, fcc or a number of dB (0 or more), not \"-3\""},
        UsageCase{{"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5",
                   "--power", "0"},
                  "takes a power in watts above 0, not \"0\""},
        UsageCase{{"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5",
                   "--power", "1kW"},
                  "takes a power in watts above 0, not \"1kW\""},
        UsageCase{{"analyze", "--batch", "x.csv", "--plot", "tank.svg"},
                  "--plot cannot be given with --batch: a plot shows one design"},
        UsageCase{{"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5",
                   "--plot", ""},
                  "--plot needs a file name"},
        UsageCase{{"pi", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5",
                   "--power", "100"},
                  "--power"},
        UsageCase{
            {"bands", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freqs", "7.1,,14"},
            "tavilo-cli bands: --freqs: entry 2 is empty; give MHz values separated by "
            "commas, as in 7.1,14.175"},
        UsageCase{{"bands", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freqs", "7.1,"},
                  "--freqs: entry 2 is empty"},
        UsageCase{
            {"bands", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freqs", "7.1,seven"},
            "--freqs: entry 2 \"seven\" is not a number of MHz"},
        UsageCase{{"bands", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "7"},
                  "--freq"},
        UsageCase{{"bands", "--batch", "x.csv"}, "--batch"},
        UsageCase{{"bands", "--plate", "5000", "--freqs", "7"}, "missing --antenna, --q0 (or --l-uh)\n"}),
    tavilo::testing::PrintedName());

// For each listed status, the help must show its number and the first 20 characters of its
// meaning, each after two blanks. A meaning shorter than 20 is matched whole. This holds as long
// as no meaning wraps within its first 20 characters.
TEST(CliRun, HelpNamesEveryExitStatus) {
    const Ran ran = RunWith({"--help"});
    EXPECT_EQ(ran.status, 0);
    EXPECT_THAT(ran.out, HasSubstr("Exit status:\n"));
    for (const ExitStatusText& entry : kExitStatusTexts) {
        // The meaning may be wrapped: its first words follow the number.
        const std::string_view meaning = entry.meaning;
        EXPECT_THAT(ran.out, HasSubstr("  " + std::to_string(ToInt(entry.status)) + "  " +
                                       std::string(meaning.substr(0, 20))));
    }
    EXPECT_THAT(RunWith({"pi", "--help"}).out,
                HasSubstr("Batch columns: plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf"));
}

TEST(CliRun, HelpStatesTheRowLimitAndThatLinesOfBlanksAreSkipped) {
    // The text as one line: where it wraps is not the point.
    std::string help;
    // Blanks and newlines fold to one blank and leading ones are dropped, so "at\n  most" becomes
    // "at most" and a phrase matches wherever the help wraps it.
    for (const char c : RunWith({"--help"}).out) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank || (!help.empty() && help.back() != ' ')) help += blank ? ' ' : c;
    }
    EXPECT_THAT(help, HasSubstr("Blank lines, and lines of blanks alone, are skipped."));
    EXPECT_THAT(help, HasSubstr("A row may hold at most 4 MiB"));
    EXPECT_THAT(help, HasSubstr("a longer one is named too and ends the batch"));
}

// The synopsis lines of --help: "Usage: tavilo-cli COMMAND ..." and
// "   or: tavilo-cli COMMAND ...", without the line of --help and --version.
std::vector<std::string> UsageLines(const std::string& help) {
    // Keeps what follows the prefix of every synopsis line. A line whose next character is '[' is
    // the --help and --version line, and it is left out.
    std::vector<std::string> lines;
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
        // Both prefixes are 18 characters long, so substr(start.size()) cuts either one at the
        // command.
        for (const std::string start : {"Usage: tavilo-cli ", "   or: tavilo-cli "}) {
            if (line.starts_with(start) && line[start.size()] != '[') {
                lines.push_back(line.substr(start.size()));
            }
        }
    }
    return lines;
}

// Every usage line names exactly the options its form of the command takes:
// each option it shows in brackets is accepted there, and every other option
// of any command is refused.
TEST(CliRun, EachUsageLineShowsExactlyTheOptionsItsCommandTakes) {
    // An empty temporary file gives --plot a real path to name.
    const TempFile plot("");
    // One sample value for every option of every command. Each entry is used both to build a usage
    // line's base run and as the option tried on top of it.
    const std::vector<std::vector<std::string>> everyOption{
        {"--plate", "5000"}, {"--antenna", "50"},        {"--q0", "12"},
        {"--freq", "7"},     {"--caps", "air"},          {"--raise-q"},
        {"--power", "100"},  {"--spurious-limit", "40"}, {"--plot", plot.path()},
        {"--freqs", "7"},    {"--inductance", "14"},     {"--turns", "10"},
        {"--diameter", "2"}, {"--length", "0.5"},        {"--format", "json"},
        {"--batch", "-"},    {"--coil-q", "200"},        {"--cap-q", "500"},
        {"--compare-pil"}};
    // A header-only batch for each command whose usage line holds --batch; the sample value -
    // reads it from standard input. bands has none because it takes no batch.
    const std::map<std::string, std::string> headers{
        {"pi", "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n"},
        {"analyze", "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n"},
        {"pil", "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n"},
        {"turns", "l_uh,diameter_in,length_in\n"},
        {"inductance", "turns,diameter_in,length_in\n"}};

    const std::string help = RunWith({"--help"}).out;
    const std::vector<std::string> lines = UsageLines(help);
    ASSERT_EQ(lines.size(), 11u) << help;  // six commands, five of them with batches
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        std::istringstream words(line);
        std::string command;
        // After the command, a word opening with [-- is an optional option, its name cut at ']' or
        // taken whole: "[--raise-q]" gives --raise-q, "[--caps" gives --caps. A bare --word is
        // required, and its sample value is appended to the base.
        words >> command;
        // The options shown outside brackets, with their values, are the base.
        std::vector<std::string> base{command};
        std::set<std::string> shown;
        for (std::string word; words >> word;) {
            if (word.starts_with("[--")) {
                shown.insert(word.substr(1, word.find_first_of(" ]") - 1));
            } else if (word.starts_with("--")) {
                shown.insert(word);
                for (const auto& option : everyOption) {
                    if (option[0] == word) base.insert(base.end(), option.begin(), option.end());
                }
            }
        }
        // A base that holds --batch is fed its command's header, so it runs as a header-only
        // batch, which succeeds.
        const bool batch = std::find(base.begin(), base.end(), "--batch") != base.end();
        const std::string input = batch ? headers.at(command) : "";
        // The base run must succeed first, or every refusal below would prove nothing. The failing
        // run is repeated only to print its standard error.
        ASSERT_EQ(RunWith(base, input).status, 0) << RunWith(base, input).err;
        for (const auto& option : everyOption) {
            // Options already in the base are skipped, so each added option is tried alone on top
            // of a working run.
            if (std::find(base.begin(), base.end(), option[0]) != base.end()) continue;
            std::vector<std::string> args = base;
            args.insert(args.end(), option.begin(), option.end());
            const Ran ran = RunWith(args, input);
            // An option shown in brackets must not cause a usage error, and any other option must.
            // A run that fails with another status still counts as accepting the option.
            EXPECT_EQ(ran.status != ToInt(ExitStatus::Usage), shown.count(option[0]) == 1)
                << option[0] << ": " << ran.err;
        }
        // The command's own help shows the same line.
        EXPECT_THAT(RunWith({command, "--help"}).out, HasSubstr("tavilo-cli " + line + "\n"));
    }
}

// An empty cap_min_pf cell takes the --caps value, vacuum's 35 pF, while a cell naming air
// overrides it with 45 pF. The tantalum row is named and skipped, and the run ends with BadInput
// although two rows are designed.
TEST(CliRun, ABatchUsesCapsForEmptyCellsAndNamesABadCapsCell) {
    const TempFile batch(
        "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n"
        "5000,50,12,30,\n"
        "5000,50,12,30,tantalum\n"
        "5000,50,12,30,air\n");
    const Ran ran =
        RunWith({"pi", "--batch", batch.path(), "--caps", "vacuum", "--format", "json"});
    EXPECT_EQ(ran.status, ToInt(ExitStatus::BadInput));
    // JSON output holds one object per line, so each line parses alone. Row 2, the skipped one,
    // must be missing.
    std::istringstream lines(ran.out);
    std::string line;
    std::vector<std::pair<int, std::string>> rows;
    while (std::getline(lines, line)) {
        const auto json = nlohmann::json::parse(line);
        rows.emplace_back(json["row"], json["text"]["c1_pf"]);
    }
    EXPECT_EQ(rows, (std::vector<std::pair<int, std::string>>{{1, "35.000000"}, {3, "45.000000"}}));
    EXPECT_EQ(ran.err, "tavilo-cli: " + batch.path() +
                           ":3: error: column 5 (cap_min_pf): \"tantalum\" is not air, vacuum or "
                           "a number of pF (0 or more); row 2 was not designed\n");
}

// The header gives the columns in another order, yet the output is the CSV header alone, in the
// program's own column order, with status 0.
TEST(CliRun, AHeaderOnlyBatchGivesTheCsvHeaderAndSucceeds) {
    const Ran ran = RunWith({"turns", "--batch", "-"}, "length_in,diameter_in,l_uh\n");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out,
              "row,l_uh,diameter_in,length_in,status,turns,spacing_in,text_turns,text_spacing_in,"
              "length_to_diameter,nagaoka_k,current_sheet_uh,wheeler_uh,"
              "wheeler_difference_percent,short_coil_warning,not_physical,message\n");
}

// A stream built on a null buffer sets badbit on every write. The run must see this, report it on
// standard error and return OutputFailed.
TEST(CliRun, ReportsAnOutputThatCannotBeWritten) {
    std::istringstream in;
    std::ostream out(nullptr);  // every write fails
    std::ostringstream err;
    const std::vector<std::string> args{"tavilo-cli", "turns", "--inductance", "14",
                                        "--diameter", "2",     "--length",     "0.5"};
    EXPECT_EQ(RunCli(args, Streams{in, out, err, false}), ToInt(ExitStatus::OutputFailed));
    EXPECT_EQ(err.str(), "tavilo-cli: cannot write to standard output\n");
}

// The pi batch header and one good 30 MHz row with an empty cap_min_pf, shared by the hostile
// cases.
const std::string kPiHeader = "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n";
const std::string kPiRow = "5000,50,12,30,\n";

// Builds the over-limit inputs: 300000 copies of the 15-byte kPiRow come to 4,500,000 bytes.
std::string Repeated(std::string_view text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

// err is compared whole, so every case fixes its exact text. rows lists the row numbers of the
// JSON lines written, in order, and stays empty when nothing reaches standard output.
struct HostileBatchCase {
    const char* name;
    std::vector<std::string> args;  // after "pi"; standard input is the batch
    std::string (*input)();         // made when the case runs: some are megabytes
    int status;
    std::string err;        // all of it
    std::vector<int> rows;  // the rows written
    friend void PrintTo(const HostileBatchCase& c, std::ostream* os) { *os << c.name; }
};

class HostileBatch : public ::testing::TestWithParam<HostileBatchCase> {};

// Each case fixes the status as a number: 3 where a row is named and skipped, or nothing is read,
// and 0 where the input only looks odd. rows shows which designs still came out.
TEST_P(HostileBatch, DesignsTheRowsItCanReadAndNamesEveryOtherOnOneLine) {
    const HostileBatchCase& c = GetParam();
    std::vector<std::string> args{"pi", "--format", "json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Ran ran = RunWith(args, c.input());
    EXPECT_EQ(ran.status, c.status);
    EXPECT_EQ(ran.err, c.err);
    std::vector<int> rows;
    // JsonLines splits the output into one parsed object per line, and only each object's row is
    // kept.
    for (const auto& line : tavilo::testing::JsonLines(ran.out)) rows.push_back(line["row"]);
    EXPECT_EQ(rows, c.rows);
}

// Row 1 on line 2 is good; row 2 on line 3 is hostile; what follows it would be
// good rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileBatch,
    ::testing::Values(
        HostileBatchCase{
            "quote_open_at_the_end",
            {"--batch", "-"},
            [] { return kPiHeader + kPiRow + "5000,\"50,12,30,\n" + kPiRow; },
            3,
            "tavilo-cli: <stdin>:3: error: column 2 (antenna_ohms): the quote that opens this "
            "cell is not closed before the end of the input: the cell takes in line 4; row 2 "
            "was not designed\n",
            {1}},
        HostileBatchCase{
            "row_past_the_limit",
            {"--batch", "-"},
            [] {
                // The antenna cell alone is kBatchRowLimit bytes, so with "5000," before it the
                // row passes the limit inside column 2. The good row after it is never read, so
                // only row 1 is designed.
                return kPiHeader + kPiRow + "5000," + std::string(kBatchRowLimit, '5') +
                       ",12,30,\n" + kPiRow;
            },
            3,
            "tavilo-cli: <stdin>:3: error: column 2 (antenna_ohms): the row runs past 4 MiB, the "
            "most a row may hold; nothing after it is read; row 2 was not designed\n",
            {1}},
        // Line 3 holds 21 bytes and every line after it 15: the 4 MiB run out
        // on line 279622.
        HostileBatchCase{
            "quote_open_past_the_limit",
            {"--batch", "-"},
            [] { return kPiHeader + kPiRow + "5000,\"" + Repeated(kPiRow, 300000); },
            3,
            "tavilo-cli: <stdin>:3: error: column 2 (antenna_ohms): the quote that opens this "
            "cell is not closed within 4 MiB, the most a row may hold: the cell takes in lines 4 "
            "to 279622 (279619 lines) and more; nothing after it is read; row 2 was not "
            "designed\n",
            {1}},
        HostileBatchCase{"byte_order_mark_before_a_quoted_header",
                         {"--batch", "-"},
                         [] {
                             // A byte order mark before a header whose first name is quoted. The
                             // header must still be recognised, and the row designed with no
                             // warning.
                             return "\xEF\xBB\xBF\"plate_ohms\",antenna_ohms,q0,freq_mhz,"
                                    "cap_min_pf\n" +
                                    kPiRow;
                         },
                         0,
                         "",
                         {1}},
        HostileBatchCase{
            "lines_of_blanks_alone",
            {"--batch", "-"},
            [] { return " \n" + kPiHeader + "\t \n" + kPiRow + "  \r\n" + kPiRow + "   "; },
            0,
            "",
            {1, 2}},
        HostileBatchCase{
            "character_column_after_multibyte_text",
            {"--batch", "-"},
            [] { return kPiHeader + "5000,50\xC2\xB5\"\xCE\xA9,12,30,\n" + kPiRow; },
            3,
            "tavilo-cli: <stdin>:2: error: column 2 (antenna_ohms): a quote inside a cell that "
            "does not begin with one (quote the whole cell and double each quote in it) at "
            "character 9 of the line; row 1 was not designed\n",
            {2}},
        HostileBatchCase{"empty_file_name",
                         {"--batch", ""},
                         [] { return kPiHeader + kPiRow; },
                         3,
                         "tavilo-cli: error: --batch \"\" names no file; give a file name, or - "
                         "for standard input\n",
                         {}},
        HostileBatchCase{"folder",
                         {"--batch", "/"},
                         [] { return std::string(); },
                         3,
                         "tavilo-cli: /: error: cannot read the batch file: it is a folder\n",
                         {}}),
    NameOfCase<HostileBatchCase>);

}  // namespace
}  // namespace tavilo::cli
