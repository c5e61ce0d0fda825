// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The output texts: shortest round-trip numbers, JSON and CSV quoting, the
// warning for a field text that reads as less than it says, and the atomic
// replacement of a file.
#include <dirent.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/report/json_object.h"
#include "cli/report/record_writers.h"
#include "cli/runs/atomic_file.h"
#include "cli/runs/field_warning.h"
#include "tests/param_name.h"
#include "text/number_text.h"
#include "text/readable_number.h"
#include "text/text_table.h"

namespace tavilo::cli {
namespace {

using report::AppendCsvCell;
using report::AppendJsonNumber;
using report::AppendJsonString;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

struct NumberCase {
    double value;
    const char* text;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.text; }
};

class ShortestNumber : public ::testing::TestWithParam<NumberCase> {};

// ShortestText must give exactly this text for each value; the cases below cover a signed zero,
// the smallest subnormal, a sum that needs all 17 digits and the non-finite values.
TEST_P(ShortestNumber, IsTheExpectedText) {
    EXPECT_EQ(text::ShortestText(GetParam().value), GetParam().text);
}

// -0.0 keeps its sign as "-0" while -kNan loses it and prints as "nan"; 4.9406564584124654e-324
// comes out as "5e-324" because one digit already reads back as the same double.
INSTANTIATE_TEST_SUITE_P(Values, ShortestNumber,
                         ::testing::Values(NumberCase{35.0, "35"}, NumberCase{0.1, "0.1"},
                                           NumberCase{-0.0, "-0"}, NumberCase{1e300, "1e+300"},
                                           NumberCase{4.9406564584124654e-324, "5e-324"},
                                           NumberCase{0.1 + 0.2, "0.30000000000000004"},
                                           NumberCase{kInf, "inf"}, NumberCase{-kInf, "-inf"},
                                           NumberCase{kNan, "nan"}, NumberCase{-kNan, "nan"}),
                         tavilo::testing::PrintedName());

// The fewest significant digits with which "%.*g" reads back as the value.
int FewestDigits(double value) {
    // Tries 1 to 17 significant digits in turn; 17 is enough for any finite double to read back,
    // so the fallback return only matters for values such as NaN that never compare equal.
    for (int digits = 1; digits <= 17; ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        // The comparison is exact: 0.1 + 0.2 fails at 16 digits ("0.3") and first matches at 17.
        if (std::strtod(text, nullptr) == value) return digits;
    }
    return 17;
}

// Leading and trailing zeros of the mantissa are not significant: "35000"
// and "0.035" both have two significant digits.
int SignificantDigits(const std::string& text) {
    std::string digits;
    // Only the mantissa counts; find gives npos when there is no 'e', so substr keeps the whole
    // text, and the sign and the point are skipped as non-digits.
    for (const char c : text.substr(0, text.find('e'))) {
        if (c >= '0' && c <= '9') digits += c;
    }
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    // "0.035" gives digits "0035", first 2 and last 3, so 2; "35000" gives first 0 and last 1, so
    // 2; an all-zero text such as "0" counts as one digit.
    return first == std::string::npos ? 1 : static_cast<int>(last - first + 1);
}

TEST(ShortestNumber, ReadsBackExactlyWithTheFewestDigits) {
    // Results of the kinds a design gives, and doubles that need all 17 digits.
    for (const double value :
         {36.131756239558236, 32.986722300000004, 333.69847080726214, 0.8799959888640476,
          4774.648374203581, 1.0 / 3.0, 2.0 / 3.0, 100.0 / 58.0, 0.5 / 14.0, 9.9498743710662, 5e-7,
          123456789012345680.0, 2.2250738585072014e-308, 1.7976931348623157e308}) {
        const std::string text = text::ShortestText(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        // Round-tripping alone would accept a longer text, so the digit count is also held to the
        // fewest that "%.*g" needs for the same value.
        EXPECT_EQ(SignificantDigits(text), FewestDigits(value)) << text;
    }
}

// JSON has no literal for infinity or NaN, so these are written as quoted strings while finite
// numbers stay bare.
TEST(JsonText, WritesNonFiniteNumbersAsStrings) {
    std::string out;
    for (const double value : {1.5, kInf, -kInf, kNan}) {
        AppendJsonNumber(out, value);
        out += ' ';
    }
    EXPECT_EQ(out, "1.5 \"inf\" \"-inf\" \"nan\" ");
}

TEST(JsonText, EscapesQuotesBackslashesAndControlCharacters) {
    std::string out;
    AppendJsonString(out, std::string("a\"b\\c\n\x01\x1f\xc3\xa9", 10));
    EXPECT_EQ(out, "\"a\\\"b\\\\c\\u000a\\u0001\\u001f\xc3\xa9\"");
    // DEL is a control too, in a text that is otherwise plain ASCII.
    out.clear();
    AppendJsonString(out, "ab\x7f");
    EXPECT_EQ(out, "\"ab\\u007f\"");
}

// A cell is quoted only when it holds a comma, a quote, LF or CR; inner quotes are doubled, outer
// blanks are kept unquoted, and an empty cell adds nothing.
TEST(CsvText, QuotesOnlyTheCellsThatNeedIt) {
    std::string out;
    for (const char* cell :
         {"plain", " blanks kept ", "a,b", "say \"hi\"", "two\nlines", "cr\r", ""}) {
        AppendCsvCell(out, cell);
        out += '|';
    }
    EXPECT_EQ(out, "plain| blanks kept |\"a,b\"|\"say \"\"hi\"\"\"|\"two\nlines\"|\"cr\r\"||");
}

// One expected outcome of FieldTextWarning for a field text, with the warning text spelled out in
// full.
struct WarningCase {
    const char* text;
    const char* warning;  // "" for none
    friend void PrintTo(const WarningCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class FieldTextWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(FieldTextWarnings, NameWhatTheTextReadsAs) {
    const auto warning = FieldTextWarning(GetParam().text);
    // value_or("") turns "no warning" into the empty string, so an empty expected warning checks
    // that none was given.
    EXPECT_EQ(warning.value_or(""), GetParam().warning);
}

// Blanks around a number are allowed, and an exact zero with a tiny exponent ("0e-400") or the
// smallest subnormal draws no warning; underflow keeps the sign ("-0"), blank texts are shown with
// escapes, and the empty text is not quoted in its warning.
INSTANTIATE_TEST_SUITE_P(
    Texts, FieldTextWarnings,
    ::testing::Values(
        WarningCase{"5000", ""}, WarningCase{"  5000 \t", ""}, WarningCase{"1e3", ""},
        WarningCase{"0", ""}, WarningCase{"-0.000", ""}, WarningCase{"0e-400", ""},
        WarningCase{"1.7976931348623157e308", ""}, WarningCase{"5e-324", ""},
        WarningCase{"5k", "\"5k\" has characters after its number; read as 5"},
        WarningCase{"3.5 MHz", "\"3.5 MHz\" has characters after its number; read as 3.5"},
        WarningCase{"1e", "\"1e\" has characters after its number; read as 1"},
        WarningCase{"5,0", "\"5,0\" has characters after its number; read as 5"},
        WarningCase{"1e999x", "\"1e999x\" has characters after its number; read as inf"},
        WarningCase{"abc", "\"abc\" has no number; read as 0"},
        // Empty and blank fields read as 0.
        WarningCase{"", "is empty; read as 0"}, WarningCase{"   ", "\"   \" is blank; read as 0"},
        WarningCase{"\t\r\n", "\"\\t\\r\\n\" is blank; read as 0"},
        // Beyond the range of a double, and the words for infinity and NaN.
        WarningCase{"1e400", "\"1e400\" is out of range; read as inf"},
        WarningCase{"-1e400", "\"-1e400\" is out of range; read as -inf"},
        WarningCase{" 1797693134862315800000e288 ",
                    "\" 1797693134862315800000e288 \" is out of range; read as inf"},
        WarningCase{"1e-400", "\"1e-400\" is too small to tell from 0; read as 0"},
        WarningCase{"-0.0001e-400", "\"-0.0001e-400\" is too small to tell from 0; read as -0"},
        WarningCase{"inf", "\"inf\" is infinite; read as inf"},
        WarningCase{"-Infinity", "\"-Infinity\" is infinite; read as -inf"},
        WarningCase{"nan", "\"nan\" is not a number; read as nan"},
        WarningCase{"-NaN(1) ", "\"-NaN(1) \" is not a number; read as nan"}));

struct ReadableCase {
    std::string text;
    const char* expected;
    friend void PrintTo(const ReadableCase& c, std::ostream* os) { *os << c.expected; }
};

class ReadableNumber : public ::testing::TestWithParam<ReadableCase> {};

// The text is built when the cases are instantiated, so this only compares it with the expected
// rounding.
TEST_P(ReadableNumber, IsRoundedForAReader) {
    EXPECT_EQ(GetParam().text, GetParam().expected);
}

// Rounding can carry into a new digit (9999.7 to "10000") and keeps trailing zeros in Significant
// ("1.000"); the FrequencyText cases show trailing zeros dropped, and 999.9996 stays in Hz as
// "1000 Hz" rather than moving to kHz.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadableNumber,
    ::testing::Values(ReadableCase{text::Significant(2236.0679, 4), "2236"},
                      ReadableCase{text::Significant(5.1339406, 4), "5.134"},
                      ReadableCase{text::Significant(0.44721358, 4), "0.4472"},
                      ReadableCase{text::Significant(9999.7, 4), "10000"},  // rounds up a digit
                      ReadableCase{text::Significant(0.99996, 4), "1.000"},
                      ReadableCase{text::Significant(-0.0958749, 3), "-0.0959"},
                      ReadableCase{text::Significant(0.0, 4), "0"},
                      ReadableCase{text::Significant(kNan, 4), "nan"},
                      ReadableCase{text::Decimals(33.2589350581599, 2), "33.26"},
                      ReadableCase{text::Decimals(-kInf, 2), "-inf"},
                      ReadableCase{text::Scientific(3.9267725855325656e-07, 1), "3.9e-07"},
                      ReadableCase{text::FrequencyText(7e6), "7 MHz"},
                      ReadableCase{text::FrequencyText(3351211.83266282), "3.35121 MHz"},
                      ReadableCase{text::FrequencyText(304090.49760446884), "304.09 kHz"},
                      ReadableCase{text::FrequencyText(999.9996), "1000 Hz"},
                      ReadableCase{text::FrequencyText(kNan), "nan Hz"}),
    tavilo::testing::PrintedName());

// Each column is as wide as its widest cell; the numeric columns are right-aligned and the first
// column comes out left-aligned here.
TEST(TextTable, AlignsNumbersRightAndLetsARemarkRunOn) {
    text::TextTable table;
    table.AddRow({"Frequency", "C1 pF", "L uH"});
    table.AddRow({"3.5", "104.007327", "20.702922"});
    table.AddRow({"28.85", "45.000000", "0.741435"});
    // The remark cell runs past the second and third columns without widening them: "C1 pF" still
    // sits right-aligned in ten characters.
    table.AddRemarkRow({"50.5", "not designed: Q0 does not exceed its bound"});
    std::string out;
    // The second argument is the indent, two blanks before every row.
    table.AppendTo(out, 2);
    EXPECT_EQ(out,
              "  Frequency       C1 pF       L uH\n"
              "  3.5        104.007327  20.702922\n"
              "  28.85       45.000000   0.741435\n"
              "  50.5       not designed: Q0 does not exceed its bound\n");

    text::TextTable phrases;
    // Column 1, counted from 0, is the phrase column, so its cells are padded on the right instead
    // of the left.
    phrases.LeftAlign(1);
    phrases.AddRow({"Operating Q", "11.51 (frequency / bandwidth)"});
    phrases.AddRow({"SWR", "1.000000"});
    std::string left;
    phrases.AppendTo(left, 4);
    EXPECT_EQ(left,
              "    Operating Q  11.51 (frequency / bandwidth)\n"
              "    SWR          1.000000\n");
}

// --- Atomic file replacement -------------------------------------------------

// A fresh folder, removed with what is in it when the object goes.
class ScratchFolder {
  public:
    ScratchFolder() {
        // mkdtemp fills in the X's in place, so the template must be a writable array, not a
        // literal pointer.
        char name[] = "/tmp/tavilo_atomic_XXXXXX";
        if (mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = name;
    }
    // Deletes only one level: each entry is removed as a file, or failing that as an empty folder,
    // and then the folder itself.
    ~ScratchFolder() {
        for (const std::string& entry : Entries()) {
            const std::string path = path_ + "/" + entry;
            if (std::remove(path.c_str()) != 0) rmdir(path.c_str());
        }
        rmdir(path_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Lists names directly in the folder, without "." and ".."; a folder that cannot be opened
    // gives an empty set.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        DIR* dir = opendir(path_.c_str());
        if (dir == nullptr) return names;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.insert(name);
        }
        closedir(dir);
        return names;
    }

  private:
    std::string path_;
};

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Put(const std::string& path, const std::string& text, mode_t mode) {
    // The temporary stream is flushed and closed at the end of this statement, before chmod sets
    // the exact mode regardless of the umask.
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
}

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits; a
    // failed stat leaves the zeroed struct and so gives 0.
    return status.st_mode & 07777;
}

TEST(WriteFileAtomically, ReplacesAFileKeepingItsPermissionBits) {
    const ScratchFolder folder;
    const std::string target = folder / "plot.svg";
    // 0604 gives the group less than others, so a copied mode must be taken bit for bit and not
    // rebuilt from the umask.
    for (const mode_t mode : {mode_t{0640}, mode_t{0604}, mode_t{0755}}) {
        // The old text is longer than the new one, so a result of "new" also shows nothing of the
        // old file is left past its end.
        Put(target, "old plot, longer than the new one", mode);
        EXPECT_EQ(WriteFileAtomically(target, "new"), std::nullopt);
        EXPECT_EQ(Contents(target), "new");
        EXPECT_EQ(ModeOf(target), mode);
        // Exactly one entry after each write means no temporary file was left beside the target.
        EXPECT_EQ(folder.Entries(), std::set<std::string>{"plot.svg"});
    }
    EXPECT_EQ(WriteFileAtomically(target, ""), std::nullopt);
    EXPECT_EQ(Contents(target), "");
}

TEST(WriteFileAtomically, CreatesANewFileAsTheUmaskSays) {
    const ScratchFolder folder;
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        const std::string target = folder / ("new-" + std::to_string(mask));
        // umask is put back straight after the write so later tests create files under the
        // process's own mask.
        const mode_t previous = umask(mask);
        const auto problem = WriteFileAtomically(target, "<svg/>");
        umask(previous);
        EXPECT_EQ(problem, std::nullopt);
        // A new file gets 0666 less the mask: 022 gives 0644, 077 gives 0600 and 002 gives 0664.
        EXPECT_EQ(ModeOf(target), 0666 & ~mask) << std::oct << mask;
        EXPECT_EQ(Contents(target), "<svg/>");
    }
    EXPECT_EQ(folder.Entries().size(), 3u);  // no temporary file beside them
}

// Writes in a child process limited to limitBytes per file, SIGXFSZ
// ignored, and returns what WriteFileAtomically said there.
std::string WriteUnderFileSizeLimit(const std::string& path, const std::string& bytes,
                                    rlim_t limitBytes) {
    int ends[2];
    // The pipe carries WriteFileAtomically's answer from the child back to the test.
    if (pipe(ends) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of killing the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        // No problem reported becomes "written", so the parent can tell success from any error
        // text.
        const std::string said = WriteFileAtomically(path, bytes).value_or("written");
        const ssize_t sent = write(ends[1], said.data(), said.size());
        // _exit ends the child without running the test framework's exit handlers; status 0 means
        // the whole answer reached the pipe.
        _exit(sent == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    // The parent closes its copy of the write end, or the read loop below would never see end of
    // file.
    close(ends[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
    close(ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Checks the child exited normally with status 0, that is, that it ran and sent its answer in
    // full.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return said;
}

TEST(WriteFileAtomically, AWriteStoppedByTheFileSizeLimitLeavesTheOldFileAndNoTemporary) {
    // qemu-user's child of fork() stalls before it runs a line of the test;
    // the writer is the same code on every machine, and runs natively here.
    if (std::string_view(TAVILO_CLI_EMULATOR).size() > 0) {
        GTEST_SKIP() << "a forked child does not run under " << TAVILO_CLI_EMULATOR;
    }
    const ScratchFolder folder;
    const std::string target = folder / "plot.svg";
    const std::string old = "the old plot";
    // One byte over the 4096-byte limit and a full MiB; both must fail with the old file intact.
    for (const std::size_t size : {std::size_t{4097}, std::size_t{1} << 20}) {
        Put(target, old, 0644);
        // The child reports strerror(EFBIG), the text the C library gives for a file grown past
        // the limit.
        EXPECT_EQ(WriteUnderFileSizeLimit(target, std::string(size, 'x'), 4096),
                  std::strerror(EFBIG));
        EXPECT_EQ(Contents(target), old);
        EXPECT_EQ(folder.Entries(), std::set<std::string>{"plot.svg"});
    }
    // Within the limit the same write goes through.
    EXPECT_EQ(WriteUnderFileSizeLimit(target, std::string(4096, 'x'), 4096), "written");
    EXPECT_EQ(Contents(target), std::string(4096, 'x'));
}

TEST(WriteFileAtomically, SaysWhyATargetCannotBeWritten) {
    const ScratchFolder folder;
    mkdir((folder / "a-folder").c_str(), 0755);
    Put(folder / "a-file", "kept", 0644);
    const struct {
        std::string path;
        // Each target pairs with the errno whose strerror text WriteFileAtomically is expected to
        // return.
        int error;
    } cases[] = {{folder / "missing/plot.svg", ENOENT},
                 {folder / "a-folder", EISDIR},
                 {folder / "a-folder/", EISDIR},
                 {folder / "a-file/plot.svg", ENOTDIR}};
    for (const auto& c : cases) {
        EXPECT_EQ(WriteFileAtomically(c.path, "x").value_or("written"), std::strerror(c.error))
            << c.path;
    }
    // No temporary files are left, and the existing file is not touched by the failed write below
    // it.
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"a-file", "a-folder"}));
    EXPECT_EQ(Contents(folder / "a-file"), "kept");
}

}  // namespace
}  // namespace tavilo::cli
