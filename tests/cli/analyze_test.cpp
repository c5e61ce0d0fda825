// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// tavilo-cli analyze end to end: the 3.5 MHz example against facts worked out
// apart from the program, the same design as pi, the spurious limit in every
// format, batches, a network that cannot be analysed, and the plot file.
#include <dirent.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_json.h"
#include "cli_process.h"

namespace tavilo::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Puts the fixed design options first and appends the caller's extras after them. The
// spurious-limit cases rely on this order, because their trailing "--format X" pair can then be
// swapped in place.
std::vector<std::string> Example(std::vector<std::string> more = {}) {
    std::vector<std::string> args{"analyze", "--plate", "5000",   "--antenna", "50",
                                  "--q0",    "12",      "--freq", "3.5"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Stdout is read as one JSON value per line, and exactly one is expected; on a mismatch the
// failure prints both streams. With no lines at all it returns an empty object, so callers'
// lookups such as ["analysis"] find null instead of indexing an empty vector.
nlohmann::json OnlyLine(const ProcessResult& run) {
    const auto lines = JsonLines(run.out);
    EXPECT_EQ(lines.size(), 1u) << run.out << run.err;
    return lines.empty() ? nlohmann::json::object() : lines[0];
}

// The cells of a CSV line without quoted cells, by the header's names.
std::map<std::string, std::string> CsvRow(const std::string& header, const std::string& line) {
    const auto split = [](const std::string& text) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream in(text);
        while (std::getline(in, cell, ',')) cells.push_back(cell);
        if (!text.empty() && text.back() == ',') cells.emplace_back();
        return cells;
    };
    const std::vector<std::string> names = split(header);
    const std::vector<std::string> cells = split(line);
    // A count mismatch is reported, but the row is still built over the shorter of the two lists,
    // so a lookup of a missing column throws from at() in the caller.
    EXPECT_EQ(cells.size(), names.size()) << line;
    std::map<std::string, std::string> row;
    // Keyed by header name, so if a name appeared twice the later cell would win.
    for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i) row[names[i]] = cells[i];
    return row;
}

// A final newline does not produce an extra empty line, so "header\nrow\n" gives exactly two
// lines. The CSV size assertions depend on that.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The 5000 ohm plate, 50 ohm antenna, Q0 12 network at 3.5 MHz with 1 kW into
// the antenna. A lossless network that matches passes all the power: the
// plate's voltage is sqrt(P R1), C2's sqrt(P R2), and the coil carries the
// current of the intermediate resistance R1 / (Q1^2 + 1), with a reactive
// power of Q0 P. The match is not exact only because the designs use 6.2831852
// for 2 pi: about 4e-7 off.
TEST(CliAnalyze, ReportsTheMatchHarmonicsBandwidthAndStressOfTheExampleNetwork) {
    // The example design with 1 kW, so the stress figures exist. No spurious limit is given, so
    // that section stays null.
    const ProcessResult run = RunTaviloCli(Example({"--power", "1000", "--format", "json"}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const nlohmann::json design = OnlyLine(run);
    const nlohmann::json& analysis = design["analysis"];
    ASSERT_TRUE(analysis.is_object()) << run.out;

    EXPECT_EQ(analysis["analyzable"], true);
    EXPECT_LT(analysis["match_error"].get<double>(), 1e-6);
    // The lower bound requires the residual from the rounded constant to appear in the result
    // rather than being rounded away to zero.
    EXPECT_GT(analysis["match_error"].get<double>(), 1e-7);
    // Both tolerances are relative to the 5000 ohm plate: 5 milliohms on the real part and on the
    // imaginary part.
    EXPECT_NEAR(analysis["zin_ohms"]["re"].get<double>(), 5000.0, 5000.0 * 1e-6);
    EXPECT_NEAR(analysis["zin_ohms"]["im"].get<double>(), 0.0, 5000.0 * 1e-6);
    EXPECT_NEAR(analysis["swr"].get<double>(), 1.0, 1e-6);

    // Four entries, for the 2nd to 5th harmonics; attenuation must rise strictly with the order.
    ASSERT_EQ(analysis["harmonic_db"].size(), 4u);
    EXPECT_NEAR(analysis["harmonic_db"][0].get<double>(), 33.26, 0.005);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_GT(analysis["harmonic_db"][i], analysis["harmonic_db"][i - 1]) << "n = " << i + 2;
    }
    // Compared as JSON numbers, so each frequency must be exactly n times 3.5 MHz: 7, 10.5, 14 and
    // 17.5 MHz.
    EXPECT_EQ(analysis["harmonic_hz"], nlohmann::json::parse("[7e6, 10.5e6, 14e6, 17.5e6]"));

    const double q = analysis["operating_q"].get<double>();
    // Operating Q is f divided by the half-power bandwidth. From the text report, 3.5 MHz / 304.09
    // kHz is about 11.51, so bandwidth times Q must give back 3.5e6.
    EXPECT_NEAR(q, 11.5, 0.05);
    EXPECT_NEAR(analysis["bandwidth_hz"].get<double>() * q, 3.5e6, 1e-3);
    EXPECT_LT(analysis["lower_edge_hz"].get<double>(), 3.5e6);
    EXPECT_GT(analysis["upper_edge_hz"].get<double>(), 3.5e6);

    const double watts = 1000.0;
    EXPECT_EQ(analysis["power_w"], watts);
    // sqrt(1000 * 5000) is about 2236.07 V. C1 sits across the plate, so it sees the same voltage
    // on the next check.
    EXPECT_NEAR(analysis["plate_rms_v"].get<double>(), std::sqrt(watts * 5000.0), 1e-3);
    const nlohmann::json& stress = analysis["stress"];
    EXPECT_NEAR(stress["c1"]["rms_v"].get<double>(), std::sqrt(watts * 5000.0), 1e-3);
    // sqrt(1000 * 50) is about 223.6 V across C2, which is in parallel with the antenna.
    EXPECT_NEAR(stress["c2"]["rms_v"].get<double>(), std::sqrt(watts * 50.0), 1e-6);
    const double q1 = design["q1"].get<double>();
    // The current is sqrt(P / Rint) with Rint = R1 / (Q1^2 + 1). With Q1 about 11.436: sqrt(1000 *
    // 131.78 / 5000) is about 5.134 A, matching the text table's L row.
    const double coilAmps = std::sqrt(watts * (q1 * q1 + 1.0) / 5000.0);
    EXPECT_NEAR(stress["l"]["rms_a"].get<double>(), coilAmps, 1e-6);
    EXPECT_NEAR(stress["l"]["rms_a"].get<double>(), 5.13, 0.005);
    // The coil's reactive power is Q0 times P: 12 * 1000 = 12000 VA, the last figure of the L row
    // in the text output.
    EXPECT_NEAR(stress["l"]["reactive_va"].get<double>(), 12.0 * watts, 1e-3);
    // For each part, peak is sqrt(2) times rms, for voltage and current; for example 2236 V rms
    // gives 3162 V peak. The current tolerance is tighter because the amperes are far smaller
    // numbers.
    for (const char* part : {"c1", "l", "c2"}) {
        EXPECT_NEAR(stress[part]["peak_v"].get<double>(),
                    std::sqrt(2.0) * stress[part]["rms_v"].get<double>(), 1e-9)
            << part;
        EXPECT_NEAR(stress[part]["peak_a"].get<double>(),
                    std::sqrt(2.0) * stress[part]["rms_a"].get<double>(), 1e-12)
            << part;
    }
    EXPECT_TRUE(analysis["spurious"].is_null());
}

// Without --power or --spurious-limit, the power-dependent sections are null, but their keys are
// still written. contains() separates a null-valued key from an absent one.
TEST(CliAnalyze, KeepsEveryFixedKeyWithNullForWhatNeedsAnOption) {
    const nlohmann::json analysis =
        OnlyLine(RunTaviloCli(Example({"--format", "json"})))["analysis"];
    for (const char* key : {"zin_ohms", "match_error", "swr", "harmonic_db", "bandwidth_hz",
                            "operating_q", "stress", "spurious", "power_w"}) {
        EXPECT_TRUE(analysis.contains(key)) << key;
    }
    EXPECT_TRUE(analysis["stress"].is_null());
    EXPECT_TRUE(analysis["power_w"].is_null());
    EXPECT_TRUE(analysis["spurious"].is_null());
    // The match error needs no option, so it is always filled for a designed network.
    EXPECT_FALSE(analysis["match_error"].is_null());
}

// analyze runs pi's command: every key pi writes comes out the same, on the
// standard path, on the minimum-C1 path and at the Q0 bound.
TEST(CliAnalyze, DesignsExactlyAsPiDoes) {
    // The designs are: the standard path; the 30 MHz vacuum-capacitor design (the minimum-C1
    // path); the same low design with and without --raise-q (the Q0 bound case); and one whose
    // inputs are given with a suffix and a unit, so pi and analyze parse the same strings.
    const std::vector<std::vector<std::string>> designs{
        {"--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5"},
        {"--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "30", "--caps", "vacuum"},
        {"--plate", "100", "--antenna", "20", "--q0", "1", "--freq", "1", "--raise-q"},
        {"--plate", "100", "--antenna", "20", "--q0", "1", "--freq", "1"},
        {"--plate", "2k5", "--antenna", "75", "--q0", "10", "--freq", "7.1 MHz"}};
    for (const auto& design : designs) {
        std::vector<std::string> pi{"pi"};
        pi.insert(pi.end(), design.begin(), design.end());
        // The analyze arguments are pi's arguments with the command name swapped and --power
        // added, so the only difference allowed in the output is the analysis key.
        pi.insert(pi.end(), {"--format", "json"});
        std::vector<std::string> analyze = pi;
        analyze[0] = "analyze";
        analyze.insert(analyze.end(), {"--power", "100"});

        const ProcessResult piRun = RunTaviloCli(pi);
        const ProcessResult analyzeRun = RunTaviloCli(analyze);
        SCOPED_TRACE(analyzeRun.out);
        // Status and stderr must match too. This includes the Q0-bound design, which exits nonzero
        // (status 1, as in the plot case at the end).
        EXPECT_EQ(analyzeRun.status, piRun.status);
        EXPECT_EQ(analyzeRun.err, piRun.err);
        nlohmann::json analyzed = OnlyLine(analyzeRun);
        // A design has its analysis; one stopped at the Q0 prompt has null.
        EXPECT_EQ(analyzed["analysis"].is_object(), analyzed["status"] == "designed");
        // `analyzed` is a mutable copy, so the analysis key can be erased. The rest of the object
        // must then equal pi's line key for key.
        analyzed.erase("analysis");
        EXPECT_EQ(analyzed, OnlyLine(piRun));
    }
}

// Text mode prints pi's report verbatim first, then the analysis section, so pi's whole stdout
// must be a prefix of analyze's output.
TEST(CliAnalyze, ShowsTheDesignAsPiDoesAndThenTheAnalysisWithUnits) {
    const ProcessResult pi =
        RunTaviloCli({"pi", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5"});
    const ProcessResult run = RunTaviloCli(Example({"--power", "1000"}));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with(pi.out)) << run.out;
    EXPECT_THAT(run.out, HasSubstr("\n  Plate impedance (Zin)  5000.0002 - j0.0020 ohms\n"
                                   "  Match error            3.9e-07 "));
    // The bandwidth is the difference of the edges: 3.6553 - 3.35121 = 0.30409 MHz, printed as
    // 304.09 kHz.
    EXPECT_THAT(run.out, HasSubstr("\n  Half-power bandwidth   304.09 kHz (3.35121 MHz to "
                                   "3.6553 MHz)\n  Operating Q            11.51 "));
    EXPECT_THAT(run.out, HasSubstr("\n    2nd     7 MHz  33.26 dB\n"
                                   "    3rd  10.5 MHz  44.17 dB\n"));
    // The stress table at 1 kW. For C1: 2236 V rms is sqrt(P R1), and 3162 V is its peak. For L:
    // its VA column is Q0 * P = 12000.
    EXPECT_THAT(run.out, HasSubstr("\n  At 1000 W into the antenna\n"
                                   "        V rms  V peak  A rms  A peak  VA reactive\n"
                                   "    C1   2236    3162  5.114   7.233        11436\n"
                                   "    L    2337    3306  5.134   7.260        12000\n"));
    // Without --spurious-limit, the text report has no spurious section at all.
    EXPECT_THAT(run.out, Not(HasSubstr("Spurious")));
}

struct LimitCase {
    // Also used as the instantiated test's name suffix, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> options;
    double limitDb;
    // The rule name expected in both the JSON "rule" key and the CSV "spurious_rule" column.
    const char* rule;
    const char* ruleText;  // "" for a limit given as a number
    // A harmonic passes when its attenuation is at least the limit. So 30 dB passes both
    // harmonics, 40 dB fails only the 2nd, 43 dB fails the 2nd but passes the 3rd, and 50 dB fails
    // both.
    bool secondPasses;     // 33.26 dB
    bool thirdPasses;      // 44.17 dB
    const char* textRule;  // how the text output names the rule
};

class SpuriousLimit : public ::testing::TestWithParam<LimitCase> {};

// One argument list is run three times. Only its final element, the format value, changes between
// JSON, CSV and text.
TEST_P(SpuriousLimit, HoldsTheSecondAndThirdHarmonicsToItInEveryFormat) {
    const LimitCase& c = GetParam();
    std::vector<std::string> args = Example(c.options);

    args.insert(args.end(), {"--format", "json"});
    const ProcessResult json = RunTaviloCli(args);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json analysis = OnlyLine(json)["analysis"];
    const nlohmann::json& spurious = analysis["spurious"];
    EXPECT_NEAR(spurious["limit_db"].get<double>(), c.limitDb, 1e-12);
    EXPECT_EQ(spurious["rule"], c.rule);
    if (*c.ruleText == '\0') {
        EXPECT_TRUE(spurious["rule_text"].is_null());
    } else {
        EXPECT_EQ(spurious["rule_text"], c.ruleText);
    }
    ASSERT_EQ(spurious["harmonics"].size(), 2u);
    const bool passes[] = {c.secondPasses, c.thirdPasses};
    for (std::size_t i = 0; i < 2; ++i) {
        const nlohmann::json& check = spurious["harmonics"][i];
        // Only the 2nd and 3rd harmonics are held to the limit: n is i + 2.
        EXPECT_EQ(check["n"], i + 2);
        EXPECT_EQ(check["pass"], passes[i]) << "n = " << i + 2;
        EXPECT_EQ(check["attenuation_db"], analysis["harmonic_db"][i]);
        // Margin is attenuation minus limit. For the 40 dB case the 2nd harmonic has 33.26 - 40 =
        // -6.74 dB, which is a fail.
        EXPECT_NEAR(check["margin_db"].get<double>(),
                    analysis["harmonic_db"][i].get<double>() - c.limitDb, 1e-9);
    }

    args.back() = "csv";
    const auto csv = Lines(RunTaviloCli(args).out);
    // A header line and one data line for a single design.
    ASSERT_EQ(csv.size(), 2u);
    const auto row = CsvRow(csv[0], csv[1]);
    EXPECT_EQ(row.at("h2_spurious"), c.secondPasses ? "pass" : "fail");
    EXPECT_EQ(row.at("h3_spurious"), c.thirdPasses ? "pass" : "fail");
    EXPECT_NEAR(std::stod(row.at("spurious_limit_db")), c.limitDb, 1e-12);
    EXPECT_EQ(row.at("spurious_rule"), c.rule);
    EXPECT_EQ(row.at("spurious_rule_text"), c.ruleText);

    args.back() = "text";
    const std::string text = RunTaviloCli(args).out;
    EXPECT_THAT(text, HasSubstr(c.textRule));
    // Text mode writes a pass in lower case and a fail in upper case, each followed by a comma and
    // the rest of the line.
    EXPECT_THAT(text, HasSubstr(c.secondPasses ? "    2nd  33.26 dB  pass, "
                                               : "    2nd  33.26 dB  FAIL, "));
    EXPECT_THAT(
        text, HasSubstr(c.thirdPasses ? "    3rd  44.17 dB  pass, " : "    3rd  44.17 dB  FAIL, "));
}

// Spaces around a number or a rule name and the letter case of the rule name are accepted (" 40 ",
// "AUTO", " FCC "). For auto, 43 + 10 log10(1000) = 73 is capped at 50, while at 1 W 43 + 0 = 43.
// The fcc figure is 43 dB whatever the power, and its text adds "P = ... W" only when a power is
// given.
INSTANTIATE_TEST_SUITE_P(
    Limits, SpuriousLimit,
    ::testing::Values(
        LimitCase{"given_30_db",
                  {"--spurious-limit", "30"},
                  30.0,
                  "given",
                  "",
                  true,
                  true,
                  "Spurious limit 30.00 dB below the carrier (given),\n"},
        LimitCase{"given_40_db",
                  {"--spurious-limit", " 40 "},
                  40.0,
                  "given",
                  "",
                  false,
                  true,
                  "Spurious limit 40.00 dB below the carrier (given),\n"},
        // At 3.5 MHz the international rule stops at 50 dB.
        LimitCase{"auto_at_1_kw",
                  {"--power", "1000", "--spurious-limit", "auto"},
                  50.0,
                  "itu",
                  "ITU RR Appendix 3 (amateur service below 30 MHz): 43 + 10 log10(PEP) dB or "
                  "50 dB whichever is less",
                  false,
                  false,
                  "Spurious limit 50.00 dB below the carrier\n"
                  "  by ITU RR Appendix 3 (amateur service below 30 MHz):\n"
                  "  43 + 10 log10(PEP) dB or 50 dB whichever is less; P = 1000 W,\n"
                  "  held against the network's own attenuation\n"},
        LimitCase{"auto_at_1_w",
                  {"--power", "1", "--spurious-limit", "AUTO"},
                  43.0,
                  "itu",
                  "ITU RR Appendix 3 (amateur service below 30 MHz): 43 + 10 log10(PEP) dB or "
                  "50 dB whichever is less",
                  false,
                  true,
                  "Spurious limit 43.00 dB below the carrier\n"},
        LimitCase{"fcc_without_power",
                  {"--spurious-limit", "fcc"},
                  43.0,
                  "fcc",
                  "47 CFR 97.307(d) (below 30 MHz): 43 dB",
                  false,
                  true,
                  "Spurious limit 43.00 dB below the carrier\n"
                  "  by 47 CFR 97.307(d) (below 30 MHz):\n  43 dB,\n"},
        LimitCase{"fcc_at_1_kw",
                  {"--power", "1000", "--spurious-limit", " FCC "},
                  43.0,
                  "fcc",
                  "47 CFR 97.307(d) (below 30 MHz): 43 dB",
                  false,
                  true,
                  "  43 dB; P = 1000 W,\n"}),
    [](const ::testing::TestParamInfo<LimitCase>& test) { return test.param.name; });

// The rule's row is the design's frequency's; a rule without a figure there,
// or whose limit would fall below 0 dB at the power given, is refused: with
// status 2 for one design, as a row error in a batch.
struct RuleRowCase {
    // Doubles as the test name suffix.
    const char* name;
    std::vector<std::string> args;  // after analyze
    int status;
    // Compared with a 1e-9 tolerance, so a computed value such as 10 log10(40000), about 46.02 dB,
    // can be written as an expression.
    double limitDb;       // when designed
    // Compared against stderr exactly, including the trailing help line where the message has one.
    const char* message;  // standard error, when refused
};

class SpuriousRuleRow : public ::testing::TestWithParam<RuleRowCase> {};

// The base arguments leave out --freq, so each case supplies its own frequency, which selects the
// rule's row.
TEST_P(SpuriousRuleRow, IsTheFrequencysOrTheDesignIsRefused) {
    const RuleRowCase& c = GetParam();
    std::vector<std::string> args{"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--format", "json"});
    const ProcessResult run = RunTaviloCli(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // A refused design writes nothing to stdout; only the stderr message and the status tell why.
    if (c.status == 0) {
        EXPECT_NEAR(OnlyLine(run)["analysis"]["spurious"]["limit_db"].get<double>(), c.limitDb,
                    1e-9);
    } else {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
    }
}

// Auto at 30 MHz and 10 W gives 43 + 10 = 53 dB, above the 50 dB cap that applies below 30 MHz. At
// 1e-4 W, 43 - 40 = 3 dB is still allowed, but at 1e-5 W, 43 - 50 = -7 dB is refused; that
// threshold is 10^(-4.3), about 5.01e-5 W. A frequency outside the rule is reported against --freq
// with no help line. A power that is too small is reported as a usage error, with the help hint.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpuriousRuleRow,
    ::testing::Values(
        RuleRowCase{"auto_at_50_mhz",
                    {"--freq", "50", "--power", "1000", "--spurious-limit", "auto"},
                    0,
                    70.0,
                    ""},
        RuleRowCase{"auto_at_30_mhz_low_power",
                    {"--freq", "30", "--power", "10", "--spurious-limit", "auto"},
                    0,
                    53.0,
                    ""},
        RuleRowCase{"auto_at_a_tenth_of_a_milliwatt",
                    {"--freq", "7", "--power", "1e-4", "--spurious-limit", "auto"},
                    0,
                    3.0,
                    ""},
        RuleRowCase{"fcc_at_50_mhz", {"--freq", "50", "--spurious-limit", "fcc"}, 0, 60.0, ""},
        RuleRowCase{"fcc_at_144_mhz_and_1_w",
                    {"--freq", "144", "--power", "1", "--spurious-limit", "fcc"},
                    0,
                    10.0 * std::log10(1.0 / 25e-6),
                    ""},
        RuleRowCase{"fcc_above_225_mhz",
                    {"--freq", "300", "--spurious-limit", "fcc"},
                    2,
                    0.0,
                    "tavilo-cli: --freq: --spurious-limit fcc: the rule sets no limit at 300 MHz "
                    "(it covers up to 225 MHz)\n"},
        RuleRowCase{"auto_below_the_power_that_means_anything",
                    {"--freq", "7", "--power", "1e-5", "--spurious-limit", "auto"},
                    2,
                    0.0,
                    "tavilo-cli analyze: --power 1e-05 W is too small for --spurious-limit auto: "
                    "below 5.01e-05 W the rule's limit would be under 0 dB\n"
                    "Run 'tavilo-cli analyze --help' for more information.\n"},
        RuleRowCase{"fcc_below_10_uw",
                    {"--freq", "7", "--power", "9e-6", "--spurious-limit", "fcc"},
                    2,
                    0.0,
                    "tavilo-cli analyze: --power 9e-06 W is too small for --spurious-limit fcc: "
                    "below 1.00e-05 W the rule's limit would be under 0 dB\n"
                    "Run 'tavilo-cli analyze --help' for more information.\n"}),
    [](const ::testing::TestParamInfo<RuleRowCase>& test) { return test.param.name; });

// The 300 MHz row falls outside the fcc rule. The others are still designed and written, and the
// run exits with 3.
TEST(CliAnalyze, ABatchRowWithoutARuleFigureIsARowError) {
    const TempFile batch(
        "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n"
        "5000,50,12,3.5,\n"
        "5000,50,12,300,\n"
        "5000,50,12,144,\n");
    const ProcessResult run = RunTaviloCli(
        {"analyze", "--batch", batch.path(), "--spurious-limit", "fcc", "--format", "json"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "tavilo-cli: " + batch.path() +
                           ":3: error: column 4 (freq_mhz): --spurious-limit fcc: the rule sets no "
                           "limit at 300 MHz (it covers up to 225 MHz); row 2 was not designed\n");
    const auto lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["analysis"]["spurious"]["limit_db"], 43.0);
    // The second line written is data row 3 (144 MHz), so the row key keeps the batch numbering
    // despite the skipped row.
    EXPECT_EQ(lines[1]["row"], 3);
    EXPECT_EQ(lines[1]["analysis"]["spurious"]["limit_db"], 60.0);
    EXPECT_EQ(lines[1]["analysis"]["spurious"]["rule_text"],
              "47 CFR 97.307(e) (30 to 225 MHz above 25 W): 60 dB");
}

// dump() writes the shortest text that reads back as the same double. Passing it as the limit
// makes the limit exactly equal to the attenuation, so the margin must be exactly 0.0 and the
// harmonic must pass: the comparison includes equality.
TEST(CliAnalyze, AHarmonicExactlyAtTheLimitPasses) {
    const nlohmann::json first = OnlyLine(RunTaviloCli(Example({"--format", "json"})));
    // The shortest text of the 2nd harmonic's attenuation reads back as it.
    const std::string attenuation = first["analysis"]["harmonic_db"][0].dump();
    const nlohmann::json limited =
        OnlyLine(RunTaviloCli(Example({"--spurious-limit", attenuation, "--format", "json"})));
    const nlohmann::json& second = limited["analysis"]["spurious"]["harmonics"][0];
    EXPECT_EQ(second["pass"], true);
    EXPECT_EQ(second["margin_db"], 0.0);
}

// Equal impedances give NaN components, no frequency infinite ones: no
// design, so no analysis either, and the message says why.
TEST(CliAnalyze, AnalysesNoDesignWithoutFiniteResults) {
    struct Case {
        const char* plate;
        const char* freq;
        std::string cause;
    };
    // Each cause is matched word for word, in JSON's message key and in the text line, where it is
    // followed by a period.
    const Case cases[] = {{"50", "7", "the plate impedance equals the antenna impedance"},
                          {"5000", "0", "the frequency is 0"}};
    for (const Case& c : cases) {
        const auto args = std::vector<std::string>{
            "analyze", "--plate", c.plate, "--antenna",        "50", "--q0", "12", "--freq",
            c.freq,    "--power", "100",   "--spurious-limit", "40"};
        auto jsonArgs = args;
        jsonArgs.insert(jsonArgs.end(), {"--format", "json"});
        const ProcessResult json = RunTaviloCli(jsonArgs);
        // Both formats exit with 5. JSON still writes a line carrying the status, a null analysis
        // and the cause.
        EXPECT_EQ(json.status, 5);
        const nlohmann::json line = OnlyLine(json);
        EXPECT_EQ(line["status"], "not-designed");
        EXPECT_TRUE(line["analysis"].is_null());
        EXPECT_EQ(line["message"], c.cause);

        const ProcessResult text = RunTaviloCli(args);
        EXPECT_EQ(text.status, 5);
        EXPECT_THAT(text.out, HasSubstr("  Not designed: " + c.cause + ".\n"));
        // No analysis section is printed for a design that was not made.
        EXPECT_THAT(text.out, Not(HasSubstr("Analysis of this network")));
    }
}

// A low-Q match of near impedances never falls 3 dB below f: no lower
// half-power point, so no bandwidth and no operating Q.
TEST(CliAnalyze, SaysWhenTheResponseHasNoHalfPowerPointBelowF) {
    // A 60 ohm plate into 50 ohms with Q0 1 at 7 MHz.
    const std::vector<std::string> args{"analyze", "--plate", "60",     "--antenna", "50",
                                        "--q0",    "1",       "--freq", "7"};
    EXPECT_THAT(RunTaviloCli(args).out,
                HasSubstr("  Half-power bandwidth   none: no half-power point below f (upper at "
                          "15.8604 MHz)\n"
                          "  Operating Q            none (no bandwidth)\n"));
    auto json = args;
    json.insert(json.end(), {"--format", "json"});
    const nlohmann::json analysis = OnlyLine(RunTaviloCli(json))["analysis"];
    // JSON cannot hold NaN, so the missing lower edge and everything derived from it are written
    // as the string "nan". The upper edge stays a number.
    EXPECT_EQ(analysis["lower_edge_hz"], "nan");
    EXPECT_EQ(analysis["bandwidth_hz"], "nan");
    EXPECT_EQ(analysis["operating_q"], "nan");
    EXPECT_GT(analysis["upper_edge_hz"].get<double>(), 7e6);
    EXPECT_LT(analysis["match_error"].get<double>(), 1e-6);
}

// Three rows: the example, the Q0-bound design, and the 30 MHz vacuum design.
TEST(CliAnalyze, AnalysesEveryDesignedRowOfABatch) {
    const TempFile batch(
        "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n"
        "5000,50,12,3.5,\n"
        "100,20,1,1,\n"
        "5000,50,12,30,vacuum\n");
    const ProcessResult json =
        RunTaviloCli({"analyze", "--batch", batch.path(), "--power", "400", "--format", "json"});
    // One stopped row makes the whole run exit with 1, but every row still gets its line.
    EXPECT_EQ(json.status, 1);  // row 2 stops at the Q0 bound
    const auto lines = JsonLines(json.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0]["analysis"]["harmonic_db"][0].get<double>(), 33.26, 0.005);
    EXPECT_TRUE(lines[1]["analysis"].is_null());
    // --power applies to every designed row of the batch.
    EXPECT_EQ(lines[2]["analysis"]["power_w"], 400.0);
    // The rounded 2 pi's share of the error grows with Q0, 36 on this row.
    EXPECT_LT(lines[2]["analysis"]["match_error"].get<double>(), 1e-5);

    // Without --format, the batch is written as CSV: a header and three rows.
    const ProcessResult csv = RunTaviloCli({"analyze", "--batch", batch.path(), "--power", "400"});
    const auto csvLines = Lines(csv.out);
    ASSERT_EQ(csvLines.size(), 4u);
    const auto designed = CsvRow(csvLines[0], csvLines[1]);
    EXPECT_NEAR(std::stod(designed.at("h2_db")), 33.26, 0.005);
    // Whole watts are printed without a decimal point.
    EXPECT_EQ(designed.at("power_w"), "400");
    EXPECT_EQ(designed.at("h2_spurious"), "");  // no limit given
    // A stopped row keeps its status, but all of its analysis cells are empty.
    const auto stopped = CsvRow(csvLines[0], csvLines[2]);
    EXPECT_EQ(stopped.at("status"), "q0-too-low");
    EXPECT_EQ(stopped.at("h2_db"), "");
    EXPECT_EQ(stopped.at("l_rms_a"), "");
}

// --- The plot ----------------------------------------------------------------

struct XmlDocFree {
    // Lets unique_ptr free the parsed document on every return, including the early one when
    // parsing fails.
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// The texts of every <text> element, parsed by libxml2.
std::vector<std::string> SvgTexts(const std::string& svg, std::string& root) {
    // XML_PARSE_NONET stops libxml2 from fetching anything over the network while parsing;
    // "plot.svg" is only the name used in messages.
    const std::unique_ptr<xmlDoc, XmlDocFree> doc(xmlReadMemory(
        svg.data(), static_cast<int>(svg.size()), "plot.svg", nullptr, XML_PARSE_NONET));
    // When parsing fails, `root` is left as the caller set it. The caller passes it empty, so its
    // assertion on "svg" fails with a message.
    if (!doc) return {};
    const xmlNode* top = xmlDocGetRootElement(doc.get());
    root = top != nullptr ? reinterpret_cast<const char*>(top->name) : "";

    std::vector<std::string> texts;
    xmlXPathContext* context = xmlXPathNewContext(doc.get());
    // local-name() matches text elements in any namespace. A plain //text would match none if the
    // SVG declares a default namespace.
    xmlXPathObject* found = xmlXPathEvalExpression(BAD_CAST "//*[local-name()='text']", context);
    if (found != nullptr && found->nodesetval != nullptr) {
        for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
            // xmlNodeGetContent returns the concatenated text of the node and its descendants in a
            // new allocation, which is released right after it is copied.
            xmlChar* content = xmlNodeGetContent(found->nodesetval->nodeTab[i]);
            texts.emplace_back(reinterpret_cast<const char*>(content));
            xmlFree(content);
        }
    }
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    return texts;
}

TEST(CliAnalyzePlot, WritesAnSvgThatParsesAndLabelsTheHarmonicsAsTheReportDoes) {
    // An empty temporary file only supplies a writable path; the plot replaces it.
    const TempFile plot("");
    const ProcessResult run =
        RunTaviloCli(Example({"--power", "1000", "--plot", plot.path(), "--format", "json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const nlohmann::json analysis = OnlyLine(run)["analysis"];

    std::string root;
    const std::vector<std::string> texts = SvgTexts(ReadFile(plot.path()), root);
    ASSERT_EQ(root, "svg") << "the plot does not parse as XML";
    const auto has = [&texts](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    // Labels name each harmonic as n times f.
    const char* const harmonics[] = {"2f = 7 MHz", "3f = 10.5 MHz", "4f = 14 MHz", "5f = 17.5 MHz"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(has(harmonics[i])) << harmonics[i];
        // The label's attenuation is the report's, to one decimal, with a
        // true minus sign.
        char label[32];
        std::snprintf(label, sizeof label, "\u2212%.1f dB",
                      analysis["harmonic_db"][i].get<double>());
        EXPECT_TRUE(has(label)) << label;
    }
    EXPECT_TRUE(has("\u221233.3 dB"));
    EXPECT_TRUE(has("f = 3.5 MHz"));
    EXPECT_TRUE(has("Frequency (MHz)"));
    EXPECT_TRUE(has("Transfer relative to f (dB)"));
    // The header carries the coil current at the power given.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("L 5.13 A rms") != std::string::npos;
    }));
}

TEST(CliAnalyzePlot, APlotThatCannotBeWrittenExitsWith4AndSaysWhy) {
    const ProcessResult run =
        RunTaviloCli(Example({"--plot", "/nonexistent-dir/plot.svg", "--format", "json"}));
    // An unwritable plot exits with 4, with the system's error text after the path. The JSON
    // report is still written to stdout.
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.err,
              "tavilo-cli: --plot /nonexistent-dir/plot.svg: cannot write the plot: No such file "
              "or directory\n");
    EXPECT_EQ(OnlyLine(run)["status"], "designed");  // the report itself was written
}

// Under a file size limit smaller than the plot, the write fails part-way:
// the old plot stays as it was and no partial or temporary file is left.
TEST(CliAnalyzePlot, APlotCutShortByAFileSizeLimitLeavesTheOldFileWhole) {
    // mkdtemp fills in the X's and creates a new directory, so the listing at 587 sees only what
    // this run leaves.
    char folderName[] = "/tmp/tavilo_plot_XXXXXX";
    ASSERT_NE(mkdtemp(folderName), nullptr);
    const std::string folder = folderName;
    const std::string plot = folder + "/tank.svg";
    std::ofstream(plot) << "earlier plot";

    ProcessSetup setup;
    // The text report is discarded; only stderr, the status and the files are checked.
    setup.stdoutPath = "/dev/null";
    // 2048 bytes is smaller than the plot, so writing it exceeds the limit part of the way
    // through.
    setup.fileSizeLimit = 2048;
    const ProcessResult run = RunTaviloCliWith(Example({"--plot", plot}), setup);
    // Going over a file size limit raises SIGXFSZ, which terminates a process by default. The
    // program must instead exit normally and report the failure.
    EXPECT_EQ(run.signal, 0) << "killed by a signal";
    EXPECT_EQ(run.status, 4);
    // "File too large" is the system's text for the EFBIG error.
    EXPECT_EQ(run.err, "tavilo-cli: --plot " + plot + ": cannot write the plot: File too large\n");
    EXPECT_EQ(ReadFile(plot), "earlier plot");

    std::vector<std::string> left;
    if (DIR* dir = opendir(folderName)) {
        while (const dirent* entry = readdir(dir)) left.emplace_back(entry->d_name);
        closedir(dir);
    }
    // readdir returns entries in no set order, so the listing is sorted before comparing. Any
    // temporary file from the failed write would show up here.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".", "..", "tank.svg"}));

    // Without the limit the plot replaces it.
    EXPECT_EQ(RunTaviloCli(Example({"--plot", plot})).status, 0);
    // A new plot begins with an XML declaration, which shows the earlier text was replaced.
    EXPECT_TRUE(ReadFile(plot).starts_with("<?xml")) << ReadFile(plot).substr(0, 40);
    // The file must be removed first, because rmdir deletes only an empty directory.
    std::remove(plot.c_str());
    rmdir(folderName);
}

TEST(CliAnalyzePlot, ADesignNotMadeLeavesThePlotFileAlone) {
    const TempFile plot("earlier plot");
    // Q0 1 at this design stops at the bound without --raise-q, so no network exists to plot.
    const ProcessResult run = RunTaviloCli({"analyze", "--plate", "100", "--antenna", "20", "--q0",
                                            "1", "--freq", "1", "--plot", plot.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tavilo-cli: no plot written to " + plot.path() +
                           ": the design was not made (Q0 does not exceed its bound)\n");
    // The earlier contents of the file are unchanged, because no write was attempted.
    EXPECT_EQ(ReadFile(plot.path()), "earlier plot");
}

}  // namespace
}  // namespace tavilo::testing
