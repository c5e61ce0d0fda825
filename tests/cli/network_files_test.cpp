// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// tavilo-cli --netlist and --touchstone end to end. ngspice, a circuit
// simulator of its own, runs each netlist; its input impedance and harmonics
// are held against analyze's, and its node voltages against the S-parameters
// of the Touchstone file, which a small reader here parses. The 50-ohm
// Touchstone 1.1 file, renormalised here to the design's two impedances,
// gives the same network as the 2.0 file.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_json.h"
#include "cli_process.h"

namespace tavilo::testing {
namespace {

using Complex = std::complex<double>;

// A folder of its own for each test's files, removed with what it holds.
class TempFolder {
  public:
    // mkdtemp replaces the six X's in place with a unique suffix and creates the folder. A failure
    // is only recorded with EXPECT, so the test goes on with the template as its path.
    TempFolder() {
        char name[] = "/tmp/tavilo_network_XXXXXX";
        EXPECT_NE(mkdtemp(name), nullptr);
        path_ = name;
    }
    // Each entry Names lists is removed before the folder itself, because rmdir succeeds only on
    // an empty directory.
    ~TempFolder() {
        for (const std::string& name : Names()) std::remove((path_ + "/" + name).c_str());
        rmdir(path_.c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Joins the folder and a file name with '/', as in folder / "tank.cir". It only builds the
    // path and creates nothing.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // readdir gives entries in no set order, so the names are sorted. That lets a test compare
    // them with an exact vector, as the end of the simulator test does. A folder that cannot be
    // opened gives an empty list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (DIR* dir = opendir(path_.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            closedir(dir);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string path_;
};

// What ngspice printed at one frequency.
struct SimulatorPoint {
    // Stays 0 until a frequency line sets it. zin and z21 stay zero if ngspice prints no such line
    // for that point.
    double hz = 0.0;
    Complex zin;
    Complex z21;
};

// Runs ngspice in batch mode on the netlist and reads its "name = re,im" lines.
std::vector<SimulatorPoint> RunNgspice(const std::string& netlist) {
    // -b runs ngspice in batch mode. 2>&1 sends its errors into the same pipe, so they appear in
    // the message of the pclose check.
    const std::string command = "ngspice -b '" + netlist + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr) return {};
    std::string output;
    std::array<char, 4096> buffer{};
    // Reads until fread returns 0, at the end of the output or on an error.
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), n);
    }
    // pclose gives the child's exit status; any nonzero status fails here and prints everything
    // ngspice wrote.
    EXPECT_EQ(pclose(pipe), 0) << output;

    std::vector<SimulatorPoint> points;
    std::istringstream lines(output);
    std::string line;
    // Any line holding " = " and a comma is taken as "name = re,im". A "frequency" line opens a
    // new point, and the zin and z21 lines after it fill that point. Lines before the first
    // frequency are dropped.
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find(" = ");
        const std::size_t comma = line.find(',');
        if (equals == std::string::npos || comma == std::string::npos) continue;
        const std::string name = line.substr(0, equals);
        // For "zin = 1000.5,-2.3", equals is 3, the first substring is "1000.5" and the second is
        // "-2.3", giving Complex(1000.5, -2.3).
        const Complex value(std::stod(line.substr(equals + 3, comma - equals - 3)),
                            std::stod(line.substr(comma + 1)));
        // A frequency is real; its imaginary part is read but dropped.
        if (name == "frequency") {
            points.push_back({value.real(), {}, {}});
        } else if (!points.empty() && name == "zin") {
            points.back().zin = value;
        } else if (!points.empty() && name == "z21") {
            points.back().z21 = value;
        }
    }
    // The tests index these five points as the fundamental, then harmonics 2 to 5.
    EXPECT_EQ(points.size(), 5u) << output;
    return points;
}

// A Touchstone file of two ports, as a reader of the format takes it.
struct TouchstoneData {
    // A file with no [Version] keyword keeps "1.1". reference is filled after parsing, from
    // [Reference] or else from the option line.
    std::string version = "1.1";
    std::array<double, 2> reference{};
    // declaredFrequencies comes from [Number of Frequencies], and ended is set by [End]. The tests
    // check them against the rows read and the file's version.
    std::size_t declaredFrequencies = 0;
    bool ended = false;
    std::vector<double> hz;
    // Kept in file order, so s[1] is S21 and s[2] is S12 for each row of hz.
    std::vector<std::array<Complex, 4>> s;  // S11 S21 S12 S22
};

// Strips everything from '!' onward as a comment, then dispatches on the line's first word. Any
// remaining word not starting with '#' or '[' begins a data row.
TouchstoneData ReadTouchstone(const std::string& text) {
    TouchstoneData data;
    bool hasReference = false;
    // Holds 50 ohms until the option line supplies the value after R. It is used for both ports
    // only when no [Reference] line appears.
    double optionReference = 50.0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A whole-line comment leaves nothing, so words >> first fails and the line is skipped.
        if (const std::size_t bang = line.find('!'); bang != std::string::npos) line.resize(bang);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        if (first == "#") {
            std::string unit, kind, form, r;
            // The option line reads unit, parameter kind, form, "R" and the reference. The four
            // words must join to "HzSRIR": Hz, S-parameters, real-imaginary form.
            words >> unit >> kind >> form >> r >> optionReference;
            EXPECT_EQ(unit + kind + form + r, "HzSRIR") << line;
        } else if (first == "[Version]") {
            words >> data.version;
        } else if (first == "[Reference]") {
            words >> data.reference[0] >> data.reference[1];
            hasReference = true;
        } else if (first == "[Number") {
            std::string of, what;
            words >> of >> what;
            if (what == "Frequencies]") words >> data.declaredFrequencies;
            if (what == "Ports]") {
                int ports = 0;
                words >> ports;
                EXPECT_EQ(ports, 2);
            }
        } else if (first == "[Two-Port") {
            // The rest of the line must say the rows list S21 before S12, the order the s array
            // keeps.
            std::string rest;
            std::getline(words, rest);
            EXPECT_EQ(rest, " Data Order] 21_12");
        } else if (first == "[End]") {
            data.ended = true;
        } else if (first.front() != '[') {
            // A data row is the frequency, then eight numbers: real and imaginary parts of four
            // parameters. The row is parsed again from the whole line. EXPECT_TRUE(row) fails if
            // fewer than nine numbers could be read.
            std::array<double, 8> v{};
            words.clear();
            std::istringstream row(line);
            double hz = 0.0;
            row >> hz;
            for (double& x : v) row >> x;
            EXPECT_TRUE(row) << line;
            data.hz.push_back(hz);
            data.s.push_back({Complex(v[0], v[1]), Complex(v[2], v[3]), Complex(v[4], v[5]),
                              Complex(v[6], v[7])});
        }
    }
    // A 1.1 file with "# Hz S RI R 50" and no [Reference] gives {50, 50}, as the checks on the 1.1
    // file expect.
    if (!hasReference) data.reference = {optionReference, optionReference};
    return data;
}

using Matrix = std::array<Complex, 4>;  // row by row: 11 12 21 22

// The inverse of a 2x2 matrix is its adjugate divided by its determinant.
Matrix Inverse(const Matrix& m) {
    const Complex det = m[0] * m[3] - m[1] * m[2];
    return {m[3] / det, -m[1] / det, -m[2] / det, m[0] / det};
}

// Entry ij is the sum over k of a_ik b_kj, in the row-by-row layout.
Matrix Product(const Matrix& a, const Matrix& b) {
    return {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
            a[2] * b[1] + a[3] * b[3]};
}

// S (file order S11 S21 S12 S22) referred to r1, r2 from S referred to z0 on
// both ports, through the impedance matrix Z = z0 (I + S)(I - S)^-1, then
// S' = F (Z - G)(Z + G)^-1 F^-1 with G = diag(r1, r2), F = diag(1 / (2 sqrt r)).
std::array<Complex, 4> Renormalised(const std::array<Complex, 4>& file, double z0, double r1,
                                    double r2) {
    // The middle two entries are swapped, turning file order S11 S21 S12 S22 into matrix order 11
    // 12 21 22.
    const Matrix s{file[0], file[2], file[1], file[3]};
    const Matrix plus{1.0 + s[0], s[1], s[2], 1.0 + s[3]};
    const Matrix minus{1.0 - s[0], -s[1], -s[2], 1.0 - s[3]};
    // Z = z0 (I + S)(I - S)^-1. For one port with S11 = 1/3 and z0 = 50, Z11 = 50 (4/3)/(2/3) =
    // 100 ohms.
    Matrix z = Product(plus, Inverse(minus));
    for (Complex& x : z) x *= z0;
    // G is diagonal, so only Z11 and Z22 change.
    const Matrix zMinusG{z[0] - r1, z[1], z[2], z[3] - r2};
    const Matrix zPlusG{z[0] + r1, z[1], z[2], z[3] + r2};
    const Matrix m = Product(zMinusG, Inverse(zPlusG));
    // On the diagonal the factors of F and F^-1 cancel. The result goes back in file order: S'21
    // comes from m[2] and S'12 from m[1].
    const double root[2] = {std::sqrt(r1), std::sqrt(r2)};
    // S'_ij = M_ij sqrt(r_j) / sqrt(r_i)
    return {m[0], m[2] * root[0] / root[1], m[1] * root[1] / root[0], m[3]};
}

// Gives voltage-ratio decibels: a magnitude of 0.001 gives -60 dB, the plate-match bound used
// below. A zero magnitude gives minus infinity.
double Db(Complex value) {
    return 20.0 * std::log10(std::abs(value));
}

// The tests read args[1], args[3] and args[7] by position as plate ohms, antenna ohms and MHz, so
// every case must keep that order. command defaults to analyze; the pi-L cases set "pil".
struct DesignCase {
    const char* name;
    std::vector<std::string> args;
    const char* command = "analyze";
};

// Air and vacuum capacitors, designs held at the capacitor's minimum, and a
// low and a high frequency and impedance ratio.
const DesignCase kDesigns[] = {
    {"air_3_5_mhz", {"--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5"}},
    {"vacuum_30_mhz_at_minimum",
     {"--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "30", "--caps", "vacuum"}},
    {"air_28_mhz_at_minimum",
     {"--plate", "3000", "--antenna", "50", "--q0", "10", "--freq", "28.5"}},
    {"air_1_8_mhz_to_75_ohms",
     {"--plate", "2000", "--antenna", "75", "--q0", "15", "--freq", "1.85"}},
};

// GoogleTest prints a parameter through this in failure messages, showing only the case's name.
void PrintTo(const DesignCase& design, std::ostream* out) {
    *out << design.name;
}

// Adds nothing: each instance differs only by its DesignCase.
class NetworkFilesInSimulator : public ::testing::TestWithParam<DesignCase> {};

// analyze writes the netlist and the 2.0 file, and pi writes the 1.1 file into the same folder.
// ngspice then runs the netlist, and each file is checked against the simulator or against the
// other file.
TEST_P(NetworkFilesInSimulator, NgspiceAgreesWithTheAnalysisAndTheTouchstoneFiles) {
    const TempFolder folder;
    const std::string netlist = folder / "tank.cir";
    const std::string touchstone2 = folder / "tank.s2p";
    const std::string touchstone1 = folder / "tank50.s2p";

    std::vector<std::string> args{"analyze"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    for (const char* more : {"--format", "json", "--netlist"}) args.emplace_back(more);
    args.push_back(netlist);
    args.push_back("--touchstone");
    args.push_back(touchstone2);
    const ProcessResult run = RunTaviloCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json& design = lines[0];
    const nlohmann::json& analysis = design["analysis"];
    // These are positional values from the case: plate and antenna ohms, and the frequency in MHz
    // turned into Hz.
    const double plateOhms = std::stod(GetParam().args[1]);
    const double antennaOhms = std::stod(GetParam().args[3]);
    const double f = std::stod(GetParam().args[7]) * 1e6;

    // pi writes the same files; here the 1.1 variant.
    std::vector<std::string> piArgs{"pi"};
    piArgs.insert(piArgs.end(), GetParam().args.begin(), GetParam().args.end());
    // --touchstone-version 1 asks for the 1.1 file, which refers every port to 50 ohms.
    for (const std::string& more :
         {std::string("--touchstone"), touchstone1, std::string("--touchstone-version"),
          std::string("1"), std::string("--format"), std::string("json")}) {
        piArgs.push_back(more);
    }
    const ProcessResult piRun = RunTaviloCli(piArgs);
    ASSERT_EQ(piRun.status, 0) << piRun.err;

    // The simulator against the analysis.
    const std::vector<SimulatorPoint> points = RunNgspice(netlist);
    ASSERT_EQ(points.size(), 5u);
    // The analysis's complex input impedance at f. It must agree with ngspice's to 1e-6 of its
    // magnitude.
    const Complex zin(Number(analysis["zin_ohms"]["re"]), Number(analysis["zin_ohms"]["im"]));
    EXPECT_DOUBLE_EQ(points[0].hz, f);
    EXPECT_LT(std::abs(points[0].zin - zin) / std::abs(zin), 1e-6)
        << points[0].zin << " against " << zin;
    // Harmonic n is points[n - 1], and its attenuation is the fundamental's z21 in dB minus its
    // own. harmonic_db starts at the second harmonic, so n = 2 reads points[1] and harmonic_db[0].
    for (std::size_t n = 2; n <= 5; ++n) {
        const SimulatorPoint& point = points[n - 1];
        EXPECT_DOUBLE_EQ(point.hz, f * static_cast<double>(n));
        EXPECT_NEAR(Db(points[0].z21) - Db(point.z21), Number(analysis["harmonic_db"][n - 2]),
                    0.001)
            << "harmonic " << n;
    }

    // The Touchstone 2.0 file against the simulator: with 2 V behind the
    // plate resistance, S11 = (Zin - R1) / (Zin + R1) and
    // S21 = V(antenna) sqrt(R1 / R2), V(antenna) = Z21 * 2 / (R1 + Zin).
    const TouchstoneData v2 = ReadTouchstone(ReadFile(touchstone2));
    EXPECT_EQ(v2.version, "2.0");
    EXPECT_TRUE(v2.ended);
    EXPECT_EQ(v2.reference[0], plateOhms);
    EXPECT_EQ(v2.reference[1], antennaOhms);
    EXPECT_EQ(v2.hz.size(), v2.declaredFrequencies);
    ASSERT_GE(v2.hz.size(), 5u);
    // The sweep runs from 0.5 f to 5.5 f, covering f and harmonics 2 to 5. Each must appear as a
    // row exactly, since std::find compares doubles with ==.
    EXPECT_DOUBLE_EQ(v2.hz.front(), 0.5 * f);
    EXPECT_DOUBLE_EQ(v2.hz.back(), 5.5 * f);
    // Frequencies must rise strictly, with no repeated row.
    for (std::size_t i = 1; i < v2.hz.size(); ++i) ASSERT_LT(v2.hz[i - 1], v2.hz[i]);
    for (const SimulatorPoint& point : points) {
        const auto at = std::find(v2.hz.begin(), v2.hz.end(), point.hz);
        ASSERT_NE(at, v2.hz.end()) << "no row at exactly " << point.hz << " Hz";
        const std::array<Complex, 4>& s = v2.s[static_cast<std::size_t>(at - v2.hz.begin())];
        const Complex s11 = (point.zin - plateOhms) / (point.zin + plateOhms);
        const Complex s21 =
            point.z21 * 2.0 / (plateOhms + point.zin) * std::sqrt(plateOhms / antennaOhms);
        EXPECT_LT(std::abs(s[0] - s11), 1e-6) << point.hz;
        EXPECT_LT(std::abs(s[1] - s21) / std::abs(s21), 1e-6) << point.hz;
        // S12 must equal S21 to 1e-12.
        EXPECT_LT(std::abs(s[2] - s[1]), 1e-12) << "not reciprocal at " << point.hz;
        if (point.hz == f) {
            // At f the plate must be matched, with |S11| below 0.001.
            EXPECT_LT(Db(s[0]), -60.0) << "the plate is not matched";
            // The report's return loss is what a network analyser reads there.
            EXPECT_NEAR(Number(analysis["return_loss_db"]), -Db(s[0]), 1e-3);
        }
    }

    // The 1.1 file, renormalised, is the same network.
    const TouchstoneData v1 = ReadTouchstone(ReadFile(touchstone1));
    EXPECT_EQ(v1.version, "1.1");
    // A 1.1 file has no [End] keyword, so ended stays false.
    EXPECT_FALSE(v1.ended);
    EXPECT_EQ(v1.reference[0], 50.0);
    EXPECT_EQ(v1.reference[1], 50.0);
    // Both files share one frequency grid, so rows pair by index and each S-parameter must agree
    // to 1e-9 after renormalising.
    ASSERT_EQ(v1.hz, v2.hz);
    for (std::size_t i = 0; i < v1.hz.size(); ++i) {
        const std::array<Complex, 4> s = Renormalised(v1.s[i], 50.0, plateOhms, antennaOhms);
        for (std::size_t k = 0; k < 4; ++k) {
            ASSERT_LT(std::abs(s[k] - v2.s[i][k]), 1e-9) << "S" << k << " at " << v1.hz[i];
        }
    }
    // Only the three named files may exist; any other file written into the folder fails here.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"tank.cir", "tank.s2p", "tank50.s2p"}));
}

// Each instance is named after its case, so a failure names the design. The names hold only
// letters, digits and underscores, which GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Designs, NetworkFilesInSimulator, ::testing::ValuesIn(kDesigns),
                         [](const ::testing::TestParamInfo<DesignCase>& design) {
                             return std::string(design.param.name);
                         });

// Lossy networks: the loss resistances in series with the parts, as given
// and matched again around them; a design from a given coil among them; and
// the pi-L, its four elements with and without losses.
const DesignCase kLossyDesigns[] = {
    // A published lossy design: 1000 to 75.7 ohms at 7 MHz around a 3 uH coil
    // of Q 250, matched with its loss.
    {"coil_3_uh_q_250_matched_again",
     {"--plate", "1000", "--antenna", "75.7", "--l-uh", "3", "--freq", "7", "--coil-q", "250",
      "--rematch"}},
    {"coil_and_capacitors_not_matched_again",
     {"--plate", "3000", "--antenna", "50", "--q0", "12", "--freq", "14.175", "--coil-q", "200",
      "--cap-q", "1000"}},
    {"capacitors_only_matched_again",
     {"--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5", "--cap-q", "300",
      "--rematch"}},
    {"pi_l_lossless",
     {"--plate", "3000", "--antenna", "50", "--q0", "12", "--freq", "7.1"},
     "pil"},
    {"pi_l_lossy_rm_400",
     {"--plate", "4000", "--antenna", "50", "--q0", "10", "--freq", "21.2", "--rm", "400",
      "--coil-q", "300", "--cap-q", "2000"},
     "pil"},
    {"pi_l_matched_again_at_minimum",
     {"--plate", "5000", "--antenna", "75", "--q0", "12", "--freq", "29", "--coil-q", "200",
      "--rematch"},
     "pil"},
};

class LossyNetworkInSimulator : public ::testing::TestWithParam<DesignCase> {};

// One run writes both files. ngspice's results are then held against the reported match, harmonics
// and efficiency, and the Touchstone file against ngspice.
TEST_P(LossyNetworkInSimulator, NgspiceAgreesWithTheMatchTheHarmonicsAndTheEfficiency) {
    const TempFolder folder;
    const std::string netlist = folder / "tank.cir";
    const std::string touchstone = folder / "tank.s2p";
    // The command comes from the case: analyze, or pil for the pi-L designs.
    std::vector<std::string> args{GetParam().command};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    for (const std::string& more : {std::string("--format"), std::string("json"),
                                    std::string("--netlist"), netlist,
                                    std::string("--touchstone"), touchstone}) {
        args.push_back(more);
    }
    const ProcessResult run = RunTaviloCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json& analysis = lines[0]["analysis"];
    const double plateOhms = std::stod(GetParam().args[1]);
    const double antennaOhms = std::stod(GetParam().args[3]);
    // Without a "losses" object, the design is taken as 100 percent efficient and not matched
    // again, so the same checks apply to lossless cases.
    const bool lossy = lines[0].contains("losses");
    const nlohmann::json losses =
        lossy ? lines[0]["losses"]
              : nlohmann::json{{"efficiency_percent", 100.0}, {"rematched", false}};
    const bool rematched = losses["rematched"].get<bool>();

    const std::string cir = ReadFile(netlist);
    // The netlist has a "Losses: " line exactly when the JSON reports losses. It has an element
    // line starting with l2 only for pil.
    EXPECT_EQ(cir.find("Losses: ") != std::string::npos, lossy);
    EXPECT_EQ(cir.find("\nl2 ") != std::string::npos, std::string(GetParam().command) == "pil");

    const std::vector<SimulatorPoint> points = RunNgspice(netlist);
    ASSERT_EQ(points.size(), 5u);
    const Complex zin(Number(analysis["zin_ohms"]["re"]), Number(analysis["zin_ohms"]["im"]));
    EXPECT_LT(std::abs(points[0].zin - zin) / std::abs(zin), 1e-6)
        << points[0].zin << " against " << zin;
    for (std::size_t n = 2; n <= 5; ++n) {
        EXPECT_NEAR(Db(points[0].z21) - Db(points[n - 1].z21),
                    Number(analysis["harmonic_db"][n - 2]), 0.001)
            << "harmonic " << n;
    }
    // Power into the antenna over power into the network, from the
    // simulator's own voltages and current.
    const double efficiency =
        std::norm(points[0].z21) / (antennaOhms * points[0].zin.real());
    // P_out is |z21 I|^2 / R2 and P_in is |I|^2 Re(Zin), so the input current cancels in the
    // ratio.
    EXPECT_NEAR(efficiency * 100.0, Number(losses["efficiency_percent"]), 1e-6 * 100.0);
    if (lossy) {
        EXPECT_LT(efficiency, 1.0);
    }
    // Matched again, Zin must be the plate resistance to 1e-6. Otherwise its relative distance
    // from it must equal the reported design_match_error.
    if (rematched) {
        EXPECT_LT(std::abs(points[0].zin - plateOhms) / plateOhms, 1e-6);
    } else if (lossy) {
        EXPECT_NEAR(std::abs(points[0].zin - plateOhms) / plateOhms,
                    Number(losses["design_match_error"]), 1e-6);
    }

    // The Touchstone file is the lossy network: its S11 is the simulator's,
    // and power that goes in but not through is the loss.
    const TouchstoneData data = ReadTouchstone(ReadFile(touchstone));
    const auto at = std::find(data.hz.begin(), data.hz.end(), points[0].hz);
    ASSERT_NE(at, data.hz.end());
    const std::array<Complex, 4>& s = data.s[static_cast<std::size_t>(at - data.hz.begin())];
    EXPECT_LT(std::abs(s[0] - (points[0].zin - plateOhms) / (points[0].zin + plateOhms)), 1e-6);
    // |S21|^2 is the power delivered and 1 - |S11|^2 the power accepted, so their ratio must be
    // ngspice's efficiency.
    EXPECT_NEAR(std::norm(s[1]) / (1.0 - std::norm(s[0])), efficiency, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Designs, LossyNetworkInSimulator, ::testing::ValuesIn(kLossyDesigns),
                         [](const ::testing::TestParamInfo<DesignCase>& design) {
                             return std::string(design.param.name);
                         });

// Checks that each kDesigns name carries "at_minimum" exactly when pi reports C1 held at its
// minimum.
TEST(NetworkFiles, TheDesignsAtTheMinimumAreHeldThere) {
    // The table above has its minimum-C1 designs only if these are at it.
    for (const DesignCase& design : kDesigns) {
        // Uses pi with the case's arguments, since c1_at_minimum is read from the top-level JSON
        // line.
        std::vector<std::string> args{"pi"};
        args.insert(args.end(), design.args.begin(), design.args.end());
        args.push_back("--format");
        args.push_back("json");
        const ProcessResult run = RunTaviloCli(args);
        const auto lines = JsonLines(run.out);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0]["c1_at_minimum"].get<bool>(),
                  std::string(design.name).find("at_minimum") != std::string::npos)
            << design.name;
    }
}

// An input text is echoed in the files' comments; whatever it holds, it stays
// one comment line, so it cannot add an element or a command to the netlist.
TEST(NetworkFiles, InputTextsStayInsideTheirCommentLines) {
    // The plate and antenna texts carry newlines, netlist control words, a 0xff byte, a carriage
    // return and an escape byte. The run must still succeed.
    const TempFolder folder;
    const std::string netlist = folder / "tank.cir";
    const std::string touchstone = folder / "tank.s2p";
    const ProcessResult run =
        RunTaviloCli({"pi", "--plate", "5000\n.control\nshell touch /tmp/x\n.endc\xff", "--antenna",
                      "50\r\x1b[2J", "--q0", "12", "--freq", "3.5", "--netlist", netlist,
                      "--touchstone", touchstone, "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string cir = ReadFile(netlist);
    std::istringstream lines(cir);
    std::string line;
    // Every line before the vplate element must be a comment: "* " followed by text, or a bare
    // "*".
    while (std::getline(lines, line) && !line.starts_with("vplate")) {
        EXPECT_TRUE(line.starts_with("* ") || line == "*") << line;
    }
    EXPECT_EQ(std::count(cir.begin(), cir.end(), '\r'), 0);
    EXPECT_EQ(cir.find('\x1b'), std::string::npos);
    // Both files may hold only newlines and printable ASCII.
    for (const char c : cir + ReadFile(touchstone)) {
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "byte " << int(c);
    }
    // The netlist must still run in ngspice to all five points.
    EXPECT_EQ(RunNgspice(netlist).size(), 5u);
}

// Each case must exit with status 2, print its message as the start of stderr and write nothing to
// stdout.
TEST(NetworkFiles, AreRefusedWithABatchAndWithoutAName) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"pi", "--batch", "-", "--netlist", "x.cir"},
         "tavilo-cli pi: --netlist cannot be given with --batch: a netlist holds one design\n"},
        {{"analyze", "--batch", "-", "--touchstone", "x.s2p"},
         "tavilo-cli analyze: --touchstone cannot be given with --batch: a Touchstone file "
         "holds one design\n"},
        {{"pi", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5", "--netlist",
          ""},
         "tavilo-cli pi: --netlist needs a file name\n"},
        {{"pi", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5",
          "--touchstone-version", "2"},
         "tavilo-cli pi: --touchstone-version needs --touchstone FILE.s2p\n"},
        {{"pi", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5", "--touchstone",
          "x.s2p", "--touchstone-version", "3"},
         "tavilo-cli: --touchstone-version: takes 1 (1.1, every port at 50 ohms) or 2 (2.0), "
         "not \"3\"\n"},
    };
    // "plate_ohms\n" is fed on stdin for the cases that read a batch from "-".
    for (const auto& c : cases) {
        const ProcessResult run = RunTaviloCli(c.args, "plate_ohms\n");
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // bands designs many networks: it takes neither.
    EXPECT_EQ(RunTaviloCli({"bands", "--plate", "5000", "--antenna", "50", "--q0", "12",
                            "--netlist", "x.cir"})
                  .status,
              2);
}

// Files already at both paths must keep their contents when the design fails, here because the
// antenna impedance is 0.
TEST(NetworkFiles, ADesignNotMadeWritesNoFileAndLeavesTheOldOnes) {
    const TempFolder folder;
    const std::string netlist = folder / "tank.cir";
    const std::string touchstone = folder / "tank.s2p";
    std::ofstream(netlist) << "earlier netlist";
    std::ofstream(touchstone) << "earlier data";
    const ProcessResult run =
        RunTaviloCli({"analyze", "--plate", "5000", "--antenna", "0", "--q0", "12", "--freq", "3.5",
                      "--netlist", netlist, "--touchstone", touchstone, "--format", "json"});
    // Status 5 marks a design not made. Both refusals must be reported, the netlist's first.
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.err, "tavilo-cli: no netlist written to " + netlist +
                           ": the design was not made (the antenna impedance is 0)\n"
                           "tavilo-cli: no Touchstone file written to " +
                           touchstone + ": the design was not made (the antenna impedance is 0)\n");
    // Both earlier contents must remain byte for byte.
    EXPECT_EQ(ReadFile(netlist), "earlier netlist");
    EXPECT_EQ(ReadFile(touchstone), "earlier data");
}

// A missing directory makes the Touchstone file unwritable.
TEST(NetworkFiles, AFileThatCannotBeWrittenExitsWith4AndSaysWhy) {
    const ProcessResult run =
        RunTaviloCli({"pi", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5",
                      "--touchstone", "/nonexistent-dir/tank.s2p", "--format", "json"});
    // Status 4 marks a file that cannot be written. The message ends with the system's error text.
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.err,
              "tavilo-cli: --touchstone /nonexistent-dir/tank.s2p: cannot write the Touchstone "
              "file: No such file or directory\n");
}

}  // namespace
}  // namespace tavilo::testing
