// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Every format of every command, held byte for byte against files in
// tests/cli/golden: a change to a writer shows as a diff of what users read.
// TAVILO_UPDATE_GOLDEN=1 rewrites the files from the program's output; the
// diff is then reviewed like any other.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/runs/run.h"

namespace tavilo::cli {
namespace {

struct GoldenCase {
    std::string name;
    std::vector<std::string> args;  // after the program's name
    const char* input = nullptr;    // file under golden/inputs, given on standard input
    friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }
};

const std::string kGoldenDir = TAVILO_GOLDEN_DIR;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What a person sees of a run: its standard output, its standard error and
// its exit status, in one text.
std::string Transcript(const GoldenCase& c) {
    std::vector<std::string> args{"tavilo-cli"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::istringstream in(c.input != nullptr ? ReadFile(kGoldenDir + "/inputs/" + c.input) : "");
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, Streams{in, out, err, false});
    std::string transcript = "$";
    for (std::size_t i = 1; i < args.size(); ++i) transcript += " " + args[i];
    if (c.input != nullptr) transcript += std::string(" < ") + c.input;
    transcript += "\n--- standard output\n" + out.str();
    transcript += "--- standard error\n" + err.str();
    transcript += "--- exit status " + std::to_string(status) + "\n";
    return transcript;
}

// "-nan" written as "nan", and each run of blanks as one blank: a column
// that holds a NaN is as wide as its widest text, with or without the sign.
std::string Comparable(std::string text) {
    for (std::size_t at = text.find("-nan"); at != std::string::npos; at = text.find("-nan", at)) {
        text.erase(at, 1);
    }
    std::string folded;
    for (const char c : text) {
        if (c == ' ' && !folded.empty() && folded.back() == ' ') continue;
        folded += c;
    }
    return folded;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, OutputIsTheReviewedOne) {
    const GoldenCase& c = GetParam();
    const std::string path = kGoldenDir + "/" + c.name + ".txt";
    const std::string actual = Transcript(c);
    const char* update = std::getenv("TAVILO_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        GTEST_SKIP() << "rewrote " << path;
    }
    if (std::string_view(TAVILO_CLI_EMULATOR).empty()) {
        EXPECT_EQ(actual, ReadFile(path)) << "golden file: " << path;
        return;
    }
    // The transcripts are this machine's. Another processor may differ where
    // the processor or the C library decides: the sign of a NaN that 0/0
    // makes (x86 sets it, so "%f" writes -nan), and the last bit of the
    // analysis's hypot, log10 and elliptic integrals. The window's own
    // arithmetic is held to the bit on every processor by the calc and form
    // tests.
    const bool analysed = c.args.front() == "analyze" || c.args.front() == "pil" ||
                          std::find(c.args.begin(), c.args.end(), "--power") != c.args.end();
    if (analysed) {
        GTEST_SKIP() << "the analysis's library functions may round otherwise here";
    }
    EXPECT_EQ(Comparable(actual), Comparable(ReadFile(path))) << "golden file: " << path;
}

using Args = std::vector<std::string>;
const Args kDesign{"--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5"};
const Args kMinimumC1{"--plate", "5000",   "--antenna", "50",     "--q0",
                      "12",      "--freq", "30",        "--caps", "vacuum"};
const Args kLowQ0{"--plate", "5000", "--antenna", "50", "--q0", "5", "--freq", "7"};
const Args kSameImpedances{"--plate", "50", "--antenna", "50", "--q0", "12", "--freq", "7"};
const Args kZeroAntenna{"--plate", "5000", "--antenna", "0", "--q0", "12", "--freq", "7"};

Args Join(std::initializer_list<Args> parts) {
    Args all;
    for (const Args& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<GoldenCase> Cases() {
    std::vector<GoldenCase> cases;
    const std::vector<std::string> formats{"text", "csv", "json"};
    for (const std::string& format : formats) {
        const Args f{"--format", format};
        const auto add = [&](const std::string& name, Args args, const char* input = nullptr) {
            cases.push_back({name + "_" + format, Join({args, f}), input});
        };
        add("pi", Join({{"pi"}, kDesign}));
        add("pi_minimum_c1", Join({{"pi"}, kMinimumC1}));
        add("pi_q0_too_low", Join({{"pi"}, kLowQ0}));
        add("pi_q0_raised", Join({{"pi"}, kLowQ0, {"--raise-q"}}));
        add("pi_same_impedances", Join({{"pi"}, kSameImpedances}));
        add("pi_zero_antenna", Join({{"pi"}, kZeroAntenna}));
        add("pi_operating_point",
            {"pi", "--plate-voltage", "2500", "--plate-current", "0.4", "--class", "AB",
             "--antenna", "50", "--q0", "12", "--freq", "3.5"});
        add("pi_tube_capacitance_at_minimum",
            {"pi", "--plate", "4000", "--antenna", "50", "--q0", "12", "--freq", "28.5",
             "--tube-cout", "20", "--stray", "5"});
        add("analyze", Join({{"analyze"}, kDesign}));
        add("analyze_power_auto",
            Join({{"analyze"}, kDesign, {"--power", "1000", "--spurious-limit", "auto"}}));
        add("analyze_limit_given", Join({{"analyze"}, kMinimumC1, {"--spurious-limit", "60"}}));
        add("analyze_q0_too_low", Join({{"analyze"}, kLowQ0}));
        add("analyze_lossy_rematched",
            {"analyze", "--plate", "1000", "--antenna", "75.7", "--l-uh", "3", "--freq", "7",
             "--coil-q", "250", "--cap-q", "1000", "--rematch", "--power", "1000"});
        add("analyze_compare_pil", Join({{"analyze"}, kDesign, {"--compare-pil"}}));
        add("pil", {"pil", "--plate", "3000", "--antenna", "50", "--q0", "12", "--freq", "7.1",
                    "--power", "1000", "--coil-q", "250"});
        add("analyze_same_impedances", Join({{"analyze"}, kSameImpedances}));
        add("bands", {"bands", "--plate", "5000", "--antenna", "50", "--q0", "12"});
        add("bands_freqs", {"bands", "--plate", "5000", "--antenna", "50", "--q0", "12", "--caps",
                            "vacuum", "--freqs", "3.5,29,0,-1"});
        add("bands_edges", {"bands", "--plate", "3000", "--antenna", "50", "--q0", "8.5", "--caps",
                            "vacuum", "--edges", "--power", "1000", "--tube-cout", "5", "--freqs",
                            "3.5-4.0,7.0-7.3,14.0-14.35"});
        add("turns", {"turns", "--inductance", "14", "--diameter", "2", "--length", "0.5"});
        add("turns_long", {"turns", "--inductance", "14", "--diameter", "2", "--length", "3"});
        add("inductance", {"inductance", "--turns", "12", "--diameter", "2", "--length", "0.5"});
        add("inductance_zero", {"inductance", "--turns", "0", "--diameter", "2", "--length", "1"});
        add("batch_pi", {"pi", "--batch", "-"}, "pi.csv");
        add("batch_analyze", {"analyze", "--batch", "-", "--power", "100"}, "pi.csv");
        add("batch_turns", {"turns", "--batch", "-"}, "turns.csv");
        add("batch_inductance", {"inductance", "--batch", "-"}, "inductance.csv");
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, Golden, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& param) {
                             return param.param.name;
                         });

}  // namespace
}  // namespace tavilo::cli
