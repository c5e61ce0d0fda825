// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// tavilo-cli bands: the ten band centres, pi's design at every frequency, the
// rows whose C1 the capacitor's minimum held, and the Q0 prompt asked once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/runs/run.h"
#include "cli_json.h"
#include "cli_process.h"
#include "tests/param_name.h"

namespace tavilo::testing {
namespace {

using ::testing::HasSubstr;

// The centres are strings because each test compares them with the JSON freq_mhz values and the
// table's leading text exactly as the tool prints them, and their order is the order of the rows.
const std::vector<std::string> kCentres{"1.85",   "3.65",   "7.1",   "10.125", "14.175",
                                        "18.118", "21.225", "24.94", "28.85",  "50.5"};

// Every call shares plate 5000, antenna 50 and Q0 12, which is above the Q0 bound of 9.95 for
// these loads, so rows design unless a test changes them; extra flags go after the common ones.
std::vector<std::string> Bands(std::vector<std::string> more) {
    std::vector<std::string> args{"bands", "--plate", "5000", "--antenna", "50", "--q0", "12"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(CliBands, DesignsTheTenBandCentresByDefault) {
    const ProcessResult json = RunTaviloCli(Bands({"--format", "json"}));
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    const auto lines = JsonLines(json.out);
    ASSERT_EQ(lines.size(), kCentres.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // JSON rows are numbered from 1, so row i + 1 matches kCentres[i].
        EXPECT_EQ(lines[i]["row"], i + 1);
        EXPECT_EQ(lines[i]["freq_mhz"], kCentres[i]);
        EXPECT_EQ(lines[i]["status"], "designed");
    }

    // The text table: the inputs once, a heading, then a line per band.
    const ProcessResult text = RunTaviloCli(Bands({}));
    EXPECT_EQ(text.status, 0);
    std::istringstream in(text.out);
    std::string line;
    std::vector<std::string> rows;
    // Each table line is matched against every centre with two leading spaces and a trailing
    // space, so "  1.85 " cannot match the "  18.118" line; the rows vector must then equal
    // kCentres, which proves one line per band in band order.
    while (std::getline(in, line)) {
        for (const std::string& centre : kCentres) {
            if (line.starts_with("  " + centre + " ")) rows.push_back(centre);
        }
    }
    EXPECT_EQ(rows, kCentres) << text.out;
    EXPECT_THAT(text.out, HasSubstr("  Frequency MHz         Q0          Q1        Q2       C1 pF"
                                    "       C2 pF       L uH\n"));
}

// With Q0 12 the plate side needs C1 = Q1 / (2 pi f 5000 ohms), Q1 = 11.436:
// 45 pF (air) at 8.09 MHz, 35 pF (vacuum) at 10.40 MHz. Above that the
// minimum holds C1 and Q0 is worked out again, higher.
struct MarkCase {
    // Given to --caps: "air", "vacuum" or a number of picofarads, paired with the minimum that
    // choice is expected to give.
    const char* caps;
    double minimumPf;
    std::size_t firstHeld;  // the first band whose C1 the minimum holds
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.caps; }
};

class MinimumC1Mark : public ::testing::TestWithParam<MarkCase> {};

// A held row must show C1 equal to the minimum and Q0 raised above 12; any other row keeps Q0 at
// exactly 12 with C1 above the minimum.
TEST_P(MinimumC1Mark, MarksExactlyTheRowsWhoseC1TheMinimumHeld) {
    const MarkCase& c = GetParam();
    const auto lines = JsonLines(RunTaviloCli(Bands({"--caps", c.caps, "--format", "json"})).out);
    ASSERT_EQ(lines.size(), kCentres.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(kCentres[i]);
        const bool held = i >= c.firstHeld;
        EXPECT_EQ(lines[i]["c1_at_minimum"], held);
        if (held) {
            EXPECT_EQ(lines[i]["c1_pf"], c.minimumPf);
            EXPECT_GT(lines[i]["q0"].get<double>(), 12.0);
        } else {
            EXPECT_GT(lines[i]["c1_pf"].get<double>(), c.minimumPf);
            EXPECT_EQ(lines[i]["q0"], 12.0);
        }
    }

    const ProcessResult csv = RunTaviloCli(Bands({"--caps", c.caps, "--format", "csv"}));
    std::istringstream in(csv.out);
    std::string line;
    std::getline(in, line);
    // The header fixes c1_at_minimum between l_uh and text_q0, so the flag is never the last field
    // and each data line must carry ",true," or ",false," with commas on both sides.
    EXPECT_THAT(line, HasSubstr(",l_uh,c1_at_minimum,text_q0,"));
    for (std::size_t i = 0; std::getline(in, line); ++i) {
        EXPECT_THAT(line, HasSubstr(i >= c.firstHeld ? ",true," : ",false,")) << line;
    }

    // In the text, a star after Q0, and a note that says what it means.
    const std::string text = RunTaviloCli(Bands({"--caps", c.caps})).out;
    std::istringstream rows(text);
    while (std::getline(rows, line)) {
        for (std::size_t i = 0; i < kCentres.size(); ++i) {
            if (!line.starts_with("  " + kCentres[i] + " ")) continue;
            // Only the table lines of bands at or past firstHeld may contain a star anywhere on
            // the line.
            EXPECT_EQ(line.find('*') != std::string::npos, i >= c.firstHeld) << line;
        }
    }
    // The "5" case holds no row, so it checks that the footnote is absent as well as that it
    // appears for air and vacuum.
    const bool anyHeld = c.firstHeld < kCentres.size();
    EXPECT_EQ(text.find("  * C1 is held at the capacitor's minimum, ") != std::string::npos,
              anyHeld);
}

// Since C1 scales as 1/f, air's 45 pF at 8.09 MHz first binds at 10.125 MHz (index 3), vacuum's 35
// pF at 10.40 MHz at 14.175 MHz (index 4), and 5 pF, nine times below 45 pF, only near 8.09 × 9 =
// 72.8 MHz, so firstHeld 10 marks no row.
INSTANTIATE_TEST_SUITE_P(Capacitors, MinimumC1Mark,
                         ::testing::Values(MarkCase{"air", 45.0, 3},     // from 10.125 MHz
                                           MarkCase{"vacuum", 35.0, 4},  // from 14.175 MHz
                                           MarkCase{"5", 5.0, 10}),
                         tavilo::testing::PrintedName());  // never below 72 MHz

TEST(CliBands, GivesEveryRowThePiDesignOfItsFrequency) {
    // "7.1 MHz" has characters after its number: the design must match pi's for 7.1, while
    // freq_mhz echoes the entry as it was typed.
    const std::vector<std::string> freqs{"3.5", "30", "7.1 MHz"};
    const auto lines =
        JsonLines(RunTaviloCli(Bands({"--freqs", "3.5,30,7.1 MHz", "--format", "json"})).out);
    ASSERT_EQ(lines.size(), freqs.size());
    for (std::size_t i = 0; i < freqs.size(); ++i) {
        // A separate pi run for each frequency, with the same plate, antenna and Q0, is the
        // reference that the bands row must equal field for field.
        const auto pi = JsonLines(RunTaviloCli({"pi", "--plate", "5000", "--antenna", "50", "--q0",
                                                "12", "--freq", freqs[i], "--format", "json"})
                                      .out);
        ASSERT_EQ(pi.size(), 1u);
        for (const char* key :
             {"status", "q0_bound", "q0", "q1", "q2", "c1_pf", "c2_pf", "l_uh", "text"}) {
            EXPECT_EQ(lines[i][key], pi[0][key]) << freqs[i] << ' ' << key;
        }
        EXPECT_EQ(lines[i]["freq_mhz"], freqs[i]);
    }
}

TEST(CliBands, WarnsAboutAnEntryWithCharactersAfterItsNumber) {
    // Entries are counted from 1 in the warning; the warning goes to stderr, the status stays 0,
    // and both entries still give a row.
    const ProcessResult run = RunTaviloCli(Bands({"--freqs", "7.1,14 MHz", "--format", "json"}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "tavilo-cli: warning: --freqs entry 2 \"14 MHz\" has characters after its number; "
              "read as 14\n");
    EXPECT_EQ(JsonLines(run.out).size(), 2u);
}

// Plate 5000 and antenna 50 bound Q0 at sqrt(99) = 9.95 at every frequency.
TEST(CliBands, RowsAtTheQ0BoundStopOrGoOnAsInPi) {
    // With Q0 5, below the bound, no terminal and no --raise-q, the run exits 1, prints the row as
    // not designed and prints pi's improper-input message.
    const ProcessResult stopped = RunTaviloCli(
        {"bands", "--plate", "5000", "--antenna", "50", "--q0", "5", "--freqs", "3.5,7"});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_THAT(stopped.out, HasSubstr("  3.5            not designed: Q0 does not exceed its "
                                       "bound\n"));
    EXPECT_THAT(stopped.out, HasSubstr("  Not designed. Improper input: Q0 Must be > 9.949874.  "
                                       "Continue with new value?\n"));

    // With --raise-q, every row is designed with Q0 set to 10.949874, exactly one above the bound
    // 9.949874 printed in the message.
    const ProcessResult raised =
        RunTaviloCli({"bands", "--plate", "5000", "--antenna", "50", "--q0", "5", "--freqs",
                      "3.5,7", "--raise-q", "--format", "json"});
    EXPECT_EQ(raised.status, 0);
    for (const auto& line : JsonLines(raised.out)) {
        EXPECT_EQ(line["status"], "designed");
        EXPECT_EQ(line["text"]["q0"], "10.949874");
    }
}

TEST(CliBands, ATerminalIsAskedOnceForEveryRow) {
    const std::vector<std::string> args{"tavilo-cli", "bands", "--plate", "5000",     "--antenna",
                                        "50",         "--q0",  "5",       "--format", "json"};
    // Only one answer is given, so a second prompt would find its input at an end and could not be
    // answered with a yes.
    std::istringstream in("y\n");
    std::ostringstream out;
    std::ostringstream err;
    // The last Streams value is set true here, and the test name treats it as marking a terminal,
    // so the Q0 5 input prompts on err rather than failing.
    EXPECT_EQ(cli::RunCli(args, cli::Streams{in, out, err, true}), 0);
    const std::string question = "[y/N]";
    const std::string asked = err.str();
    // find equal to rfind allows at most one "[y/N]", and the next check requires at least one, so
    // the question is asked exactly once for all ten bands.
    EXPECT_EQ(asked.find(question), asked.rfind(question)) << asked;
    EXPECT_NE(asked.find(question), std::string::npos);
    const auto lines = JsonLines(out.str());
    ASSERT_EQ(lines.size(), kCentres.size());
    for (const auto& line : lines) EXPECT_EQ(line["status"], "designed");
}

}  // namespace
}  // namespace tavilo::testing
