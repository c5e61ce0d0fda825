// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Hostile and careless inputs: a design without a finite result is never
// reported as designed, and no input byte reaches any output as something
// other than valid UTF-8 without terminal controls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line/exit_status.h"
#include "cli/runs/run.h"

namespace tavilo::cli {
namespace {

using ::testing::HasSubstr;

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

Ran RunTavilo(std::vector<std::string> args, const std::string& input = "") {
    // The program name goes in first, as argv[0] would in a real run, so the tests' own lists
    // start at the first option.
    args.insert(args.begin(), "tavilo-cli");
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Ran ran;
    // The whole run happens in this process: input comes from the given string, both output
    // streams are caught as strings, and the status is whatever RunCli returns.
    ran.status = RunCli(args, Streams{in, out, err, false});
    ran.out = out.str();
    ran.err = err.str();
    return ran;
}

// One design that has no finite result; the name labels the test instance and is all PrintTo
// shows.
struct NoFiniteCase {
    const char* name;
    std::vector<std::string> args;  // one design, without --format
    // The exact words expected as the reason: the JSON "message", the last CSV column, and the
    // text after "Not designed:".
    const char* cause;
    friend void PrintTo(const NoFiniteCase& c, std::ostream* os) { *os << c.name; }
};

class NoFiniteResult : public ::testing::TestWithParam<NoFiniteCase> {};

// In every format: its own status, the cause in words, exit status 5; the
// window's texts are still there for whoever wants them.
TEST_P(NoFiniteResult, IsNotDesignedInEveryFormatAndSaysWhy) {
    const NoFiniteCase& c = GetParam();
    auto args = c.args;
    args.insert(args.end(), {"--format", "json"});
    const Ran json = RunTavilo(args);
    EXPECT_EQ(json.status, ToInt(ExitStatus::NoFiniteResult));
    // The whole output is parsed as a single JSON value, so the run must print exactly one line.
    const auto line = nlohmann::json::parse(json.out);
    EXPECT_EQ(line["status"], "not-designed");
    EXPECT_EQ(line["message"], c.cause);

    args.back() = "csv";
    const Ran csv = RunTavilo(args);
    EXPECT_EQ(csv.status, ToInt(ExitStatus::NoFiniteResult));
    EXPECT_THAT(csv.out, HasSubstr(",not-designed,"));
    // The newline after the cause means it has to be the row's last column.
    EXPECT_THAT(csv.out, HasSubstr(std::string(",") + c.cause + "\n"));

    args.back() = "text";
    const Ran text = RunTavilo(args);
    EXPECT_EQ(text.status, ToInt(ExitStatus::NoFiniteResult));
    EXPECT_THAT(text.out, HasSubstr(std::string("  Not designed: ") + c.cause + ".\n"));
}

// Value positions: 2 is the plate impedance, 4 the antenna, 6 the Q0 and 8 the frequency; PiWith
// indexes into this list.
const std::vector<std::string> kPi{"pi",   "--plate", "5000",   "--antenna", "50",
                                   "--q0", "12",      "--freq", "7"};

// Replaces one element by index, so PiWith(8, "0") gives the same design with "--freq 0".
std::vector<std::string> PiWith(std::size_t option, std::string value) {
    std::vector<std::string> args = kPi;
    args[option] = std::move(value);
    return args;
}

// The last argument names each instance after its case, so the names must be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Designs, NoFiniteResult,
    ::testing::Values(
        NoFiniteCase{"equal_impedances", PiWith(2, "50"),
                     "the plate impedance equals the antenna impedance"},
        NoFiniteCase{"zero_antenna", PiWith(4, "0"), "the antenna impedance is 0"},
        NoFiniteCase{"zero_antenna_raised",
                     [] {
                         // The same zero antenna with --raise-q added must give the same reason.
                         auto args = PiWith(4, "0");
                         args.push_back("--raise-q");
                         return args;
                     }(),
                     "the antenna impedance is 0"},
        NoFiniteCase{"empty_plate", PiWith(2, ""), "the plate impedance is empty"},
        NoFiniteCase{"blank_plate", PiWith(2, "  "), "the plate impedance is empty"},
        NoFiniteCase{"zero_frequency", PiWith(8, "0"), "the frequency is 0"},
        NoFiniteCase{"negative_frequency", PiWith(8, "-7"), "the frequency is negative"},
        NoFiniteCase{"overflowing_plate", PiWith(2, "1e400"),
                     "the plate impedance is not a finite number"},
        NoFiniteCase{"analyze",
                     [] {
                         // Only the command changes from pi to analyze, so analyze must report the
                         // same zero frequency.
                         auto args = PiWith(8, "0");
                         args[0] = "analyze";
                         return args;
                     }(),
                     "the frequency is 0"},
        NoFiniteCase{"no_inductance",
                     {"turns", "--inductance", "0", "--diameter", "2", "--length", "1"},
                     "the inductance is 0"},
        NoFiniteCase{"no_diameter",
                     {"turns", "--inductance", "14", "--diameter", "0", "--length", "1"},
                     "the diameter is 0"},
        NoFiniteCase{"negative_coil",
                     {"turns", "--inductance", "14", "--diameter", "-2", "--length", "-0.5"},
                     "the diameter is negative"},
        NoFiniteCase{"nan_diameter",
                     {"inductance", "--turns", "10", "--diameter", "nan", "--length", "1"},
                     "the diameter is not a finite number"},
        NoFiniteCase{"no_turns",
                     {"inductance", "--turns", "0", "--diameter", "2", "--length", "1"},
                     "the turns are 0"}),
    [](const ::testing::TestParamInfo<NoFiniteCase>& param) { return param.param.name; });

// The first row is all empty and the second is a valid design, so the output must show both
// statuses in input order.
TEST(NoFiniteResultInABatch, EmptyRowsAreNotDesignedAndTheOthersAre) {
    const Ran ran = RunTavilo({"pi", "--batch", "-", "--format", "json"},
                              "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n"
                              ",,,,\n"
                              "5000,50,12,7,\n");
    // One undesigned row is enough to set the exit status for the whole batch, even though another
    // row was designed.
    EXPECT_EQ(ran.status, ToInt(ExitStatus::NoFiniteResult));
    std::istringstream lines(ran.out);
    std::string line;
    std::vector<std::string> statuses;
    while (std::getline(lines, line)) statuses.push_back(nlohmann::json::parse(line)["status"]);
    EXPECT_EQ(statuses, (std::vector<std::string>{"not-designed", "designed"}));
}

TEST(NoFiniteResultInBands, MarksTheRowAndExitsWith5) {
    const Ran ran =
        RunTavilo({"bands", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freqs", "7,0"});
    EXPECT_EQ(ran.status, ToInt(ExitStatus::NoFiniteResult));
    // The row for the bad frequency is still printed in the table, with its reason in place of
    // values.
    EXPECT_THAT(ran.out, HasSubstr("\n  0              not designed: the frequency is 0\n"));
}

// An analysis without a design writes no plot, and says why.
TEST(NoFiniteResultPlot, IsNotWritten) {
    const std::string path = ::testing::TempDir() + "tavilo-no-plot.svg";
    std::remove(path.c_str());
    const Ran ran = RunTavilo({"analyze", "--plate", "50", "--antenna", "50", "--q0", "12",
                               "--freq", "7", "--plot", path});
    EXPECT_EQ(ran.status, ToInt(ExitStatus::NoFiniteResult));
    EXPECT_EQ(ran.err, "tavilo-cli: no plot written to " + path +
                           ": the design was not made (the plate impedance equals the antenna "
                           "impedance)\n");
    // Opening the path must fail, which shows no file was created.
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
}

// Independent of the program's own UTF-8 code: glibc's converter refuses
// what is not UTF-8.
bool IsValidUtf8(const std::string& text) {
    // The check converts to UTF-32LE. If the converter cannot be opened, the text counts as
    // invalid, so the test fails instead of passing unchecked.
    iconv_t converter = iconv_open("UTF-32LE", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = text;
    // Each input byte gives at most one 4-byte code point, so size*4 is always enough; the extra 4
    // keeps the buffer non-empty for empty text.
    std::vector<char> out(in.size() * 4 + 4);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    // iconv returns (size_t)-1 on a bad sequence or one cut short at the end. The inLeft check
    // also rejects any input left unconverted, as with "\xE2\x82".
    const std::size_t converted = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    return converted != static_cast<std::size_t>(-1) && inLeft == 0;
}

// The C0 controls but the line feed, DEL, and the C1 controls in UTF-8.
bool HasTerminalControl(const std::string& text, bool allowTabsAndCarriageReturns) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Line feeds separate the output lines, so they are always allowed.
        if (byte == '\n') continue;
        if (allowTabsAndCarriageReturns && (byte == '\t' || byte == '\r')) continue;
        if (byte < 0x20 || byte == 0x7F) return true;
        // 0xC2 followed by 0x80 to 0x9F encodes U+0080 to U+009F, the C1 controls; for example
        // "\xC2\x9B" is flagged here.
        if (byte == 0xC2 && i + 1 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            return true;
        }
    }
    return false;
}

struct HostileText {
    const char* name;
    std::string bytes;
    friend void PrintTo(const HostileText& c, std::ostream* os) { *os << c.name; }
};

class HostileCell : public ::testing::TestWithParam<HostileText> {};

// The cell is echoed by every format (the input columns, the text block) and
// by standard error (the warning that it has no number).
TEST_P(HostileCell, ComesOutValidAndWithoutTerminalControls) {
    // The hostile bytes fill the quoted plate_ohms cell of a single row. Each format echoes them
    // and also warns on standard error that the cell has no number.
    const std::string batch =
        "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n\"" + GetParam().bytes + "\",50,12,7,\n";
    for (const char* format : {"text", "csv", "json"}) {
        SCOPED_TRACE(format);
        const Ran ran = RunTavilo({"pi", "--batch", "-", "--format", format}, batch);
        EXPECT_TRUE(IsValidUtf8(ran.out)) << ran.out;
        EXPECT_TRUE(IsValidUtf8(ran.err)) << ran.err;
        EXPECT_FALSE(HasTerminalControl(ran.out, std::string(format) == "csv")) << ran.out;
        EXPECT_FALSE(HasTerminalControl(ran.err, false)) << ran.err;
        if (std::string(format) == "json") {
            // JSON output must also parse as a whole; with a single row that is one value.
            EXPECT_TRUE(nlohmann::json::accept(ran.out)) << ran.out;
        }
    }
}

// "5000\xC2\x9B" and "31m" are split because a hex escape would otherwise swallow the hex digits 3
// and 1 that follow it.
INSTANTIATE_TEST_SUITE_P(
    Bytes, HostileCell,
    ::testing::Values(HostileText{"latin1", "caf\xE9"}, HostileText{"overlong_slash", "\xC0\xAF"},
                      HostileText{"surrogate", "\xED\xA0\x80"},
                      HostileText{"past_unicode", "\xF4\x90\x80\x80"},
                      HostileText{"cut_short", "\xE2\x82"},
                      HostileText{"clear_screen_set_title", "5000\x1B[2J\x1B]0;owned\x07"},
                      HostileText{"c1_csi",
                                  "5000\xC2\x9B"
                                  "31m"},
                      HostileText{"del_and_c0", "50\x7F\x01\b\x18"}),
    [](const ::testing::TestParamInfo<HostileText>& param) { return param.param.name; });

// The frequency list holds an invalid byte and an escape sequence after the 7, and every format
// must still write clean output.
TEST(HostileFrequencyList, ComesOutValidAndWithoutTerminalControls) {
    for (const char* format : {"text", "csv", "json"}) {
        SCOPED_TRACE(format);
        const Ran ran = RunTavilo({"bands", "--plate", "5000", "--antenna", "50", "--q0", "12",
                                   "--freqs", "7\xFF\x1B[1m", "--format", format});
        EXPECT_TRUE(IsValidUtf8(ran.out)) << ran.out;
        EXPECT_FALSE(HasTerminalControl(ran.out, false)) << ran.out;
        EXPECT_TRUE(IsValidUtf8(ran.err)) << ran.err;
    }
}

// A file name is echoed in messages: it too reaches the terminal safe.
TEST(HostileFileName, IsEscapedInMessages) {
    // The directory does not exist, so the path can be neither read as a batch nor written as a
    // plot.
    const std::string name = "/nonexistent/\x1B[2Jplot\xFF";
    const Ran batch = RunTavilo({"pi", "--batch", name});
    // A batch file that cannot be read is bad input.
    EXPECT_EQ(batch.status, ToInt(ExitStatus::BadInput));
    const Ran plot = RunTavilo({"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12",
                                "--freq", "7", "--plot", name, "--format", "json"});
    // A plot path that cannot be written is an output failure, even though the design itself
    // succeeds.
    EXPECT_EQ(plot.status, ToInt(ExitStatus::OutputFailed));
    for (const Ran& ran : {batch, plot}) {
        // The ESC byte must come out as the four visible characters \x1B, and 0xFF as U+FFFD,
        // which is EF BF BD in UTF-8.
        EXPECT_THAT(ran.err, HasSubstr("/nonexistent/\\x1B[2Jplot\xEF\xBF\xBD"));
        EXPECT_TRUE(IsValidUtf8(ran.err)) << ran.err;
        EXPECT_FALSE(HasTerminalControl(ran.err, false)) << ran.err;
    }
}

}  // namespace
}  // namespace tavilo::cli
