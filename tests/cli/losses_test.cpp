// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The parts' losses and a given coil, end to end through tavilo-cli: the
// options that set them, the published check, the energy the losses take,
// CSV and JSON telling the same numbers, and what is refused or not designed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line/exit_status.h"
#include "cli/runs/run.h"
#include "cli_json.h"
#include "cli_process.h"

namespace tavilo::testing {
namespace {

using Args = std::vector<std::string>;

Args With(Args args, const Args& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

constexpr int kUsage = static_cast<int>(cli::ExitStatus::Usage);
constexpr int kBadInput = static_cast<int>(cli::ExitStatus::BadInput);
constexpr int kNoFiniteResult = static_cast<int>(cli::ExitStatus::NoFiniteResult);

// tavilo-cli run in-process, as the executable runs it.
ProcessResult RunInProcess(Args args, const std::string& input = "") {
    args.insert(args.begin(), "tavilo-cli");
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    ProcessResult ran;
    ran.status = cli::RunCli(args, cli::Streams{in, out, err, false});
    ran.out = out.str();
    ran.err = err.str();
    return ran;
}

nlohmann::json OnlyDesign(const Args& args, int expectedStatus = 0) {
    const ProcessResult run = RunInProcess(With(args, {"--format", "json"}));
    EXPECT_EQ(run.status, expectedStatus) << run.err;
    const auto lines = JsonLines(run.out);
    EXPECT_EQ(lines.size(), 1u) << run.out;
    return lines.empty() ? nlohmann::json::object() : lines[0];
}

// The text of a double that reads back as the same double.
std::string Exact(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The published check: a 3 uH coil of Q 250 between 1000 and 75.7 ohms at 7 MHz.
const Args kPublished{"analyze", "--plate", "1000", "--antenna", "75.7", "--l-uh",
                      "3",       "--freq",  "7",    "--coil-q",  "250",  "--rematch"};

struct RefusedCase {
    Args args;
    std::string message;
};

// A value the losses or the coil cannot use stops the command line before
// anything is designed, with a message that names the option.
TEST(LossOptions, RefuseWhatCannotBeUsed) {
    const Args design{"analyze", "--plate", "1000", "--antenna", "75.7", "--freq", "7"};
    const Args q0 = With(design, {"--q0", "12"});
    std::vector<RefusedCase> cases;
    for (const char* option : {"--coil-q", "--cap-q"}) {
        for (const char* value : {"0", "-5", "nan", "inf", "1e400", "abc", ""}) {
            cases.push_back(
                {With(q0, {option, value}),
                 std::string(option) + ": takes a number above 0, not \"" + value + "\""});
        }
    }
    const std::string noQ = "--rematch needs --coil-q QU or --cap-q QC";
    cases.push_back({With(q0, {"--rematch"}), noQ});
    cases.push_back({With(design, {"--l-uh", "3", "--rematch", "--power", "100"}), noQ});
    for (const char* command : {"pi", "analyze"}) {
        Args both{command, "--plate", "1000", "--antenna", "75.7", "--freq", "7"};
        cases.push_back(
            {With(both, {"--q0", "12", "--l-uh", "3"}), "give --q0 or --l-uh, not both"});
        cases.push_back({With(both, {"--l-uh", "0"}), "--l-uh: takes a number above 0, not \"0\""});
        cases.push_back({With(both, {"--l-uh", "-3"}), "--l-uh: takes a number above 0"});
        cases.push_back({With(both, {"--l-uh", "inf"}), "--l-uh: takes a number above 0"});
        cases.push_back({both, "missing --q0 (or --l-uh)"});
    }
    cases.push_back({{"bands", "--plate", "1000", "--antenna", "50", "--q0", "12", "--l-uh", "3"},
                     "give --q0 or --l-uh, not both"});
    for (const RefusedCase& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + ' ';
        const ProcessResult run = RunInProcess(c.args);
        EXPECT_EQ(run.status, kUsage) << line << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << line << "\n" << run.err;
        EXPECT_EQ(run.out, "") << line;
    }
}

// The published check, through the executable: C1 and C2 matched again
// around the lossy coil, and the efficiency that leaves.
TEST(LossAnalysis, GivesThePublishedCheck) {
    const ProcessResult json = RunTaviloCli(With(kPublished, {"--format", "json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.err, "");
    const auto lines = JsonLines(json.out);
    ASSERT_EQ(lines.size(), 1u) << json.out;
    const nlohmann::json& losses = lines[0]["losses"];
    EXPECT_EQ(losses["coil_q"].get<double>(), 250.0);
    EXPECT_FALSE(losses.contains("cap_q"));
    EXPECT_TRUE(losses["rematched"].get<bool>());
    EXPECT_NEAR(losses["rematched_c1_pf"].get<double>(), 213.010, 0.0005);
    EXPECT_NEAR(losses["rematched_c2_pf"].get<double>(), 738.782, 0.0005);
    EXPECT_NEAR(losses["efficiency_percent"].get<double>(), 95.315, 0.0005);
    // The coil's loss is its reactance over its Q; the capacitors are lossless.
    const double coilOhms = 2.0 * M_PI * 7e6 * 3e-6 / 250.0;
    EXPECT_NEAR(losses["loss_ohms"]["l"].get<double>(), coilOhms, coilOhms * 1e-6);
    EXPECT_EQ(losses["loss_ohms"]["c1"].get<double>(), 0.0);
    EXPECT_EQ(losses["loss_ohms"]["c2"].get<double>(), 0.0);
    // Matched again, the network presents the plate impedance.
    EXPECT_LT(lines[0]["analysis"]["match_error"].get<double>(), 1e-6);
    EXPECT_GT(losses["design_match_error"].get<double>(), 1e-3);

    const ProcessResult text = RunTaviloCli(kPublished);
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* shown :
         {"\nLosses (coil Q 250, capacitor Q lossless; resistances in series, set at f)\n",
          "95.315 % (power into the antenna / power from the plate)", "Matched again",
          "C1 213.0097", "C2 738.7823", "(before C1 and C2 were matched again)"}) {
        EXPECT_NE(text.out.find(shown), std::string::npos) << shown << "\n" << text.out;
    }
}

struct LossyCase {
    const char* name;
    Args args;
};

const LossyCase kLossyCases[] = {
    {"coil", With(kPublished, {"--power", "1500"})},
    {"capacitors",
     {"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5", "--cap-q",
      "800", "--power", "1000"}},
    {"all_parts",
     {"analyze", "--plate", "2500", "--antenna", "52", "--q0", "15", "--freq", "28.5", "--coil-q",
      "120", "--cap-q", "1500", "--power", "400"}},
    {"all_parts_rematched",
     {"analyze", "--plate", "2500", "--antenna", "52", "--q0", "15", "--freq", "28.5", "--coil-q",
      "120", "--cap-q", "1500", "--rematch", "--power", "400"}},
};

// The plate gives what reaches the antenna and what the parts turn into
// heat, and the efficiency is the share that reaches the antenna.
TEST(LossAnalysis, BalancesThePlatePowerWithTheLosses) {
    for (const LossyCase& c : kLossyCases) {
        const nlohmann::json design = OnlyDesign(c.args);
        const nlohmann::json& analysis = design["analysis"];
        const nlohmann::json& lost = design["losses"]["loss_w"];
        const double power = analysis["power_w"].get<double>();
        const double plate = analysis["plate_w"].get<double>();
        const double lostSum =
            lost["c1"].get<double>() + lost["l"].get<double>() + lost["c2"].get<double>();
        EXPECT_GT(lostSum, 0.0) << c.name;
        EXPECT_NEAR(plate, power + lostSum, plate * 1e-9) << c.name;
        EXPECT_NEAR(design["losses"]["efficiency_percent"].get<double>(), 100.0 * power / plate,
                    1e-9 * 100.0)
            << c.name;
        // Each part's loss is its current squared times its loss resistance.
        for (const char* part : {"c1", "l", "c2"}) {
            const double amps = analysis["stress"][part]["rms_a"].get<double>();
            const double ohms = design["losses"]["loss_ohms"][part].get<double>();
            EXPECT_NEAR(lost[part].get<double>(), amps * amps * ohms, plate * 1e-12)
                << c.name << ' ' << part;
        }
    }
}

// The CSV row, by the header's names; a name written twice is left out.
std::map<std::string, std::string> CsvRow(const std::string& csv) {
    std::istringstream in(csv);
    std::string header;
    std::string row;
    std::getline(in, header);
    std::getline(in, row);
    const auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream cellsIn(line);
        while (std::getline(cellsIn, cell, ',')) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        return cells;
    };
    const std::vector<std::string> names = split(header);
    const std::vector<std::string> cells = split(row);
    EXPECT_EQ(names.size(), cells.size()) << csv;
    std::map<std::string, std::string> byName;
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i) {
        if (++seen[names[i]] == 1)
            byName[names[i]] = cells[i];
        else
            byName.erase(names[i]);
    }
    return byName;
}

// The CSV columns of the losses hold the JSON's numbers, digit for digit.
TEST(LossAnalysis, CsvAndJsonTellTheSameLosses) {
    const struct {
        const char* column;
        nlohmann::json::json_pointer pointer;
    } kColumns[] = {
        {"coil_q", "/losses/coil_q"_json_pointer},
        {"cap_q", "/losses/cap_q"_json_pointer},
        {"efficiency_percent", "/losses/efficiency_percent"_json_pointer},
        {"c1_loss_ohms", "/losses/loss_ohms/c1"_json_pointer},
        {"l_loss_ohms", "/losses/loss_ohms/l"_json_pointer},
        {"c2_loss_ohms", "/losses/loss_ohms/c2"_json_pointer},
        {"loss_match_error", "/losses/design_match_error"_json_pointer},
        {"rematched", "/losses/rematched"_json_pointer},
        {"rematched_c1_pf", "/losses/rematched_c1_pf"_json_pointer},
        {"rematched_c2_pf", "/losses/rematched_c2_pf"_json_pointer},
        {"loss_w_c1", "/losses/loss_w/c1"_json_pointer},
        {"loss_w_l", "/losses/loss_w/l"_json_pointer},
        {"loss_w_c2", "/losses/loss_w/c2"_json_pointer},
    };
    const Args args = kLossyCases[3].args;
    const nlohmann::json json = OnlyDesign(args);
    const ProcessResult csv = RunInProcess(With(args, {"--format", "csv"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::map<std::string, std::string> row = CsvRow(csv.out);
    for (const auto& column : kColumns) {
        ASSERT_TRUE(row.contains(column.column)) << column.column << "\n" << csv.out;
        ASSERT_TRUE(json.contains(column.pointer)) << column.column << "\n" << json.dump();
        const std::string& cell = row.at(column.column);
        const nlohmann::json& value = json.at(column.pointer);
        if (value.is_boolean()) {
            EXPECT_EQ(cell, value.get<bool>() ? "true" : "false") << column.column;
        } else {
            EXPECT_EQ(std::stod(cell), value.get<double>()) << column.column << ": " << cell;
        }
    }
}

// A path in a fresh directory, removed with it.
class ScratchDir {
  public:
    ScratchDir() {
        std::string name = (std::filesystem::temp_directory_path() / "tavilo_losses_XXXXXX");
        if (mkdtemp(name.data()) == nullptr) ADD_FAILURE() << "mkdtemp " << name;
        path_ = name;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string Path(const char* name) const { return (path_ / name).string(); }
    bool Empty() const { return std::filesystem::is_empty(path_); }

  private:
    std::filesystem::path path_;
};

struct NotDesignedCase {
    const char* name;
    Args args;
    std::string message;
};

// A design the losses or the coil cannot match is not designed: the exit
// status says so, the message says why, and no file of it is written.
TEST(LossAnalysis, ReportsWhatCannotBeMatched) {
    const std::string noMatch =
        "with these losses no C1 and C2 present the plate impedance around this coil";
    const NotDesignedCase cases[] = {
        {"lossy_coil",
         {"analyze", "--plate", "1000", "--antenna", "75.7", "--l-uh", "3", "--freq", "7",
          "--coil-q", "0.5", "--rematch"},
         noMatch},
        {"lossy_q0_design",
         {"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5",
          "--coil-q", "0.5", "--rematch"},
         noMatch},
        {"coil_too_large",
         {"analyze", "--plate", "1000", "--antenna", "75.7", "--l-uh", "30", "--freq", "7"},
         "the coil is larger than any that matches these impedances: at most "},
    };
    for (const NotDesignedCase& c : cases) {
        ScratchDir dir;
        const Args files{"--plot",          dir.Path("plot.svg"), "--netlist",
                         dir.Path("n.cir"), "--touchstone",       dir.Path("n.s2p")};
        const ProcessResult run = RunInProcess(With(c.args, With(files, {"--format", "json"})));
        EXPECT_EQ(run.status, kNoFiniteResult) << c.name << "\n" << run.err;
        const auto lines = JsonLines(run.out);
        ASSERT_EQ(lines.size(), 1u) << c.name << "\n" << run.out;
        EXPECT_EQ(lines[0]["status"], "not-designed") << c.name;
        EXPECT_NE(lines[0]["message"].get<std::string>().find(c.message), std::string::npos)
            << c.name << ": " << lines[0]["message"];
        EXPECT_TRUE(dir.Empty()) << c.name;
        for (const char* what :
             {"no plot written", "no netlist written", "no Touchstone file written"}) {
            EXPECT_NE(run.err.find(what), std::string::npos) << c.name << "\n" << run.err;
        }
    }
}

// The coil of a Q0 design, given back, gives that design's C1 and C2 (and
// its Q0): the design around a coil undoes the design from Q0.
TEST(GivenCoil, GivesBackTheDesignWhoseCoilItIs) {
    const struct {
        const char* plate;
        const char* antenna;
        const char* q0;
        const char* freq;
    } cases[] = {
        {"5000", "50", "12", "3.5"}, {"1000", "75.7", "12", "7"},  {"2500", "52", "20", "14"},
        {"6500", "75", "10", "1.8"}, {"3000", "50", "12", "10.1"},
    };
    for (const auto& c : cases) {
        const Args rest{"--plate", c.plate, "--antenna", c.antenna, "--freq", c.freq};
        const nlohmann::json fromQ0 = OnlyDesign(With(With({"pi"}, rest), {"--q0", c.q0}));
        ASSERT_EQ(fromQ0["status"], "designed") << c.plate << ' ' << c.freq;
        ASSERT_FALSE(fromQ0["c1_at_minimum"].get<bool>()) << c.plate << ' ' << c.freq;
        const double lUh = fromQ0["l_uh"].get<double>();
        const nlohmann::json fromCoil =
            OnlyDesign(With(With({"pi"}, rest), {"--l-uh", Exact(lUh)}));
        ASSERT_EQ(fromCoil["status"], "designed") << c.plate << ' ' << c.freq;
        for (const char* key : {"c1_pf", "c2_pf", "q0", "l_uh"}) {
            const double want = fromQ0[key].get<double>();
            EXPECT_NEAR(fromCoil[key].get<double>(), want, std::abs(want) * 1e-6)
                << key << " at " << c.plate << " ohms, " << c.freq << " MHz";
        }
    }
}

// The largest coil the cause names is the edge: a hair below it designs, a
// hair above it does not. A coil that leaves C1 below the capacitor's
// minimum says so.
TEST(GivenCoil, NamesTheLargestCoilThatMatches) {
    const Args rest{"pi", "--plate", "2500", "--antenna", "50", "--freq", "14"};
    const nlohmann::json tooLarge = OnlyDesign(With(rest, {"--l-uh", "100"}), kNoFiniteResult);
    ASSERT_EQ(tooLarge["status"], "not-designed");
    const std::string message = tooLarge["message"].get<std::string>();
    const std::string lead = "the coil is larger than any that matches these impedances: at most ";
    ASSERT_EQ(message.rfind(lead, 0), 0u) << message;
    const double largestUh = std::stod(message.substr(lead.size()));
    EXPECT_NE(message.find(" uH at this frequency"), std::string::npos) << message;
    // Its reactance is sqrt(R1 R2), with the designs' own 2 pi.
    const double reactance = std::sqrt(2500.0 * 50.0);
    EXPECT_NEAR(largestUh, reactance / (6.2831852 * 14e6) * 1e6, largestUh * 1e-5);

    // With no capacitor minimum, a hair below designs, a hair above does not.
    const std::string below = Exact(largestUh * (1 - 1e-4));
    const std::string above = Exact(largestUh * (1 + 1e-4));
    const nlohmann::json designed = OnlyDesign(With(rest, {"--l-uh", below, "--caps", "0"}));
    EXPECT_EQ(designed["status"], "designed") << designed.dump();
    const nlohmann::json tooLargeStill =
        OnlyDesign(With(rest, {"--l-uh", above, "--caps", "0"}), kNoFiniteResult);
    EXPECT_EQ(tooLargeStill["message"], message);

    // Near the largest coil C1 is small: below the air capacitor's 45 pF and
    // the tube's 20 pF at the plate.
    const nlohmann::json smallC1 =
        OnlyDesign(With(rest, {"--l-uh", below, "--tube-cout", "20"}), kNoFiniteResult);
    EXPECT_EQ(smallC1["status"], "not-designed");
    const std::string cause = smallC1["message"].get<std::string>();
    EXPECT_EQ(cause.rfind("with this coil C1 would be ", 0), 0u) << cause;
    EXPECT_NE(cause.find(" pF, below the minimum of 65 pF at the plate"), std::string::npos)
        << cause;
}

// A batch takes the coil in place of Q0, row by row.
TEST(GivenCoil, ABatchTakesTheCoilInPlaceOfQ0) {
    const std::string batch =
        "plate_ohms,antenna_ohms,given_l_uh,freq_mhz,cap_min_pf\n"
        "1000,75.7,3,7,\n"
        "5000,50,20.70292227768188,3.5,\n";
    const ProcessResult run = RunInProcess({"pi", "--batch", "-", "--format", "json"}, batch);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    for (const nlohmann::json& line : lines) EXPECT_EQ(line["status"], "designed") << line;
    // The same as the command line's design around the same coil.
    EXPECT_EQ(lines[0], [&] {
        nlohmann::json one = OnlyDesign(
            {"pi", "--plate", "1000", "--antenna", "75.7", "--l-uh", "3", "--freq", "7"});
        return one;
    }());
    EXPECT_NEAR(lines[1]["c1_pf"].get<double>(), 104.00732740471194, 104.0 * 1e-6);

    // Q0 and the coil in one row: that row is refused, the others designed.
    const ProcessResult both =
        RunInProcess({"pi", "--batch", "-", "--format", "json"},
                     "plate_ohms,antenna_ohms,q0,given_l_uh,freq_mhz,cap_min_pf\n"
                     "1000,75.7,,3,7,\n"
                     "1000,75.7,12,3,7,\n"
                     "1000,75.7,12,,7,\n");
    EXPECT_EQ(both.status, kBadInput);
    const auto designed = JsonLines(both.out);
    ASSERT_EQ(designed.size(), 2u) << both.out;
    EXPECT_EQ(designed[0]["row"], 1);
    EXPECT_EQ(designed[1]["row"], 3);
    EXPECT_EQ(both.err,
              "tavilo-cli: <stdin>:3: error: column 3 (q0): give Q0 or the coil (given_l_uh), not "
              "both; row 2 was not designed\n");

    // A header with neither.
    const ProcessResult neither = RunInProcess(
        {"pi", "--batch", "-"}, "plate_ohms,antenna_ohms,freq_mhz,cap_min_pf\n1000,75.7,7,\n");
    EXPECT_EQ(neither.status, kBadInput);
    EXPECT_EQ(neither.out, "");
    EXPECT_NE(neither.err.find("the header lacks the column q0 (or given_l_uh)"), std::string::npos)
        << neither.err;
}

}  // namespace
}  // namespace tavilo::testing
