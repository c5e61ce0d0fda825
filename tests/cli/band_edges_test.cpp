// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// tavilo-cli bands --edges: the centre's coil matched at each band edge
// (checked against the complex-network analysis), the summary over the rows,
// the edges that cannot be matched, and the three formats agreeing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "calc/network_analysis.h"
#include "cli/jobs/band_list.h"
#include "cli/runs/run.h"
#include "cli_json.h"
#include "cli_process.h"

namespace tavilo::testing {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

Ran RunInProcess(std::vector<std::string> args) {
    args.insert(args.begin(), "tavilo-cli");
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    Ran ran;
    ran.status = cli::RunCli(args, cli::Streams{in, out, err, false});
    ran.out = out.str();
    ran.err = err.str();
    return ran;
}

// The cells of CSV text (RFC 4180 quoting), a row per line.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                rows.back().back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\n') {
            rows.emplace_back(1);
        } else {
            rows.back().back() += c;
        }
    }
    if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    return rows;
}

// Where a band-edge or summary CSV column sits in the JSON object.
json::json_pointer JsonPointerOfColumn(const std::string& column) {
    for (const std::string edge : {"low", "high"}) {
        const std::string prefix = edge + "_edge_";
        if (!column.starts_with(prefix)) continue;
        const std::string key = column.substr(prefix.size());
        return json::json_pointer("/edges/" + edge + "/" + (key == "mhz" ? "freq_mhz" : key));
    }
    if (column.starts_with("summary_")) {
        return json::json_pointer("/summary/" + column.substr(std::string("summary_").size()));
    }
    return json::json_pointer("/" + column);
}

// A CSV cell holds what JSON holds at the same place: the same double, text
// or boolean, and nothing where JSON has null or nothing.
void ExpectCellAgrees(const std::string& cell, const json& object, const std::string& column) {
    SCOPED_TRACE(column + " = \"" + cell + "\"");
    const json::json_pointer pointer = JsonPointerOfColumn(column);
    bool present = false;
    try {
        present = object.contains(pointer) && !object.at(pointer).is_null();
    } catch (const json::exception&) {
        present = false;  // a parent of the path is null
    }
    if (!present) {
        EXPECT_EQ(cell, "");
        return;
    }
    const json& value = object.at(pointer);
    if (value.is_boolean()) {
        EXPECT_EQ(cell, value.get<bool>() ? "true" : "false");
    } else if (value.is_string()) {
        EXPECT_EQ(cell, value.get<std::string>());
    } else {
        double number = 0.0;
        const auto read = std::from_chars(cell.data(), cell.data() + cell.size(), number);
        EXPECT_EQ(read.ptr, cell.data() + cell.size());
        EXPECT_TRUE(SameDouble(number, Number(value)));
    }
}

struct Unmatched {
    const char* band;  // the band's freq_mhz
    const char* edge;  // "low" or "high"
    const char* why;   // part of its message
};

struct EdgesCase {
    const char* name;
    double plateOhms;
    double antennaOhms;
    double atPlatePf;  // --tube-cout plus --stray
    std::vector<std::string> args;
    std::vector<std::string> centres;  // freq_mhz of the rows
    std::vector<Unmatched> unmatched;  // every edge that is not matched
    bool designed;                     // every centre designed
    friend void PrintTo(const EdgesCase& c, std::ostream* os) { *os << c.name; }
};

const std::vector<std::string> kCentres(cli::kBandCentresMhz.begin(), cli::kBandCentresMhz.end());

const EdgesCase kEdgesCases[] = {
    // Every edge matches; above 10 MHz the centre's C1 is held at the
    // minimum and the upper edges need less than it.
    {"AllBandsWithPlateCapacitanceAndPower",
     3000,
     50,
     15,
     {"--plate", "3000", "--antenna", "50", "--q0", "12", "--tube-cout", "10", "--stray", "5",
      "--power", "1000"},
     kCentres,
     {},
     true},
    // Q0 8 is just above where the two ways of matching meet (7.87): the
    // coil is too large for the upper edge of the bands up to 30 m, whose C1
    // the vacuum capacitor's minimum does not hold.
    {"CoilAboveTheLargestAtUpperEdges",
     3000,
     50,
     0,
     {"--plate", "3000", "--antenna", "50", "--q0", "8", "--caps", "vacuum"},
     kCentres,
     {{"1.85", "high", "is above the largest that matches at 2 MHz"},
      {"3.65", "high", "is above the largest that matches at 4 MHz"},
      {"7.1", "high", "is above the largest that matches at 7.3 MHz"},
      {"10.125", "high", "is above the largest that matches at 10.15 MHz"}},
     true},
    // Q0 7.8 lies on the lower-Q way; at 3.5 MHz the coil is too small for
    // it, at 4 MHz too large for any pi. The centres are the midpoints.
    {"LowerQCentreFromLowHighEntries",
     3000,
     50,
     0,
     {"--plate", "3000", "--antenna", "50", "--q0", "7.8", "--freqs", "3.5-4.0, 10.1-10.15 ",
      "--power", "100"},
     {"3.75", "10.125"},
     {{"3.75", "low", "is below the smallest that matches the centre's lower-Q way at 3.5 MHz"},
      {"3.75", "high", "is above the largest that matches at 4 MHz"}},
     true},
    // Not designed: no coil, so no edges and no range.
    {"CentreNotDesigned",
     3000,
     50,
     0,
     {"--plate", "3000", "--antenna", "50", "--q0", "5", "--freqs", "7-7.3,14-14.35"},
     {"7.15", "14.175"},
     {},
     false},
};

class BandEdges : public ::testing::TestWithParam<EdgesCase> {};

TEST_P(BandEdges, EdgesMatchWithTheCentresCoilAndTheSummaryCoversTheRows) {
    const EdgesCase& c = GetParam();
    std::vector<std::string> args{"bands", "--edges"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const bool power = std::find(args.begin(), args.end(), "--power") != args.end();

    std::vector<std::string> jsonArgs = args;
    jsonArgs.insert(jsonArgs.end(), {"--format", "json"});
    const ProcessResult ran = RunTaviloCli(jsonArgs);
    EXPECT_EQ(ran.status, c.designed ? 0 : 1) << ran.err;
    const std::vector<json> lines = JsonLines(ran.out);
    ASSERT_EQ(lines.size(), c.centres.size() + 1) << ran.out;

    double c1Min = INFINITY, c1Max = -INFINITY, c2Min = INFINITY, c2Max = -INFINITY;
    double c1Peak = 0.0, c2Peak = 0.0;
    std::size_t matched = 0;
    std::vector<std::string> unmatched;
    for (std::size_t i = 0; i < c.centres.size(); ++i) {
        const json& row = lines[i];
        SCOPED_TRACE(row.dump());
        EXPECT_EQ(row["freq_mhz"], c.centres[i]);
        if (row["status"] != "designed") {
            EXPECT_FALSE(c.designed);
            EXPECT_TRUE(row["edges"].is_null());
            EXPECT_THAT(row["edges_message"].get<std::string>(), HasSubstr("not designed"));
            continue;
        }
        EXPECT_DOUBLE_EQ(Number(row["c1_setting_pf"]), Number(row["c1_pf"]) - c.atPlatePf);
        const auto count = [&](double c1Setting, double c2, const json& at) {
            c1Min = std::min(c1Min, c1Setting);
            c1Max = std::max(c1Max, c1Setting);
            c2Min = std::min(c2Min, c2);
            c2Max = std::max(c2Max, c2);
            EXPECT_EQ(at["c1_peak_v"].is_null(), !power);
            if (power) {
                c1Peak = std::max(c1Peak, Number(at["c1_peak_v"]));
                c2Peak = std::max(c2Peak, Number(at["c2_peak_v"]));
            }
        };
        count(Number(row["c1_setting_pf"]), Number(row["c2_pf"]), row);

        const double lHenries = Number(row["l_uh"]) * 1e-6;
        for (const std::string edge : {"low", "high"}) {
            const json& e = row["edges"][edge];
            if (!e["matched"].get<bool>()) {
                unmatched.push_back(row["freq_mhz"].get<std::string>() + " " + edge + ": " +
                                    e["message"].get<std::string>());
                EXPECT_TRUE(e["c1_pf"].is_null());
                EXPECT_TRUE(e["c2_pf"].is_null());
                continue;
            }
            ++matched;
            EXPECT_TRUE(e["message"].is_null());
            // The same coil with the edge's C1 and C2 presents the plate
            // impedance at the edge.
            calc::PiNetworkComponents network;
            network.plateOhms = c.plateOhms;
            network.antennaOhms = c.antennaOhms;
            network.frequencyHz = Number(e["freq_mhz"]) * 1e6;
            network.c1Farads = Number(e["c1_pf"]) * 1e-12;
            network.lHenries = lHenries;
            network.c2Farads = Number(e["c2_pf"]) * 1e-12;
            const calc::PiNetworkAnalysis analysis = calc::AnalyzePiNetwork(network);
            ASSERT_TRUE(analysis.analyzable);
            EXPECT_LT(analysis.match.relativeError, 1e-9) << edge;
            EXPECT_DOUBLE_EQ(Number(e["c1_setting_pf"]), Number(e["c1_pf"]) - c.atPlatePf);
            count(Number(e["c1_setting_pf"]), Number(e["c2_pf"]), e);
        }
    }

    // Every edge that cannot be matched is named, with its reason.
    ASSERT_EQ(unmatched.size(), c.unmatched.size()) << ::testing::PrintToString(unmatched);
    for (std::size_t i = 0; i < unmatched.size(); ++i) {
        const Unmatched& u = c.unmatched[i];
        EXPECT_THAT(unmatched[i], HasSubstr(std::string(u.band) + " " + u.edge + ": no match: "));
        EXPECT_THAT(unmatched[i], HasSubstr(u.why));
    }

    // The summary: the extremes over the rows' centres and matched edges.
    const json& summary = lines.back()["summary"];
    SCOPED_TRACE(summary.dump());
    EXPECT_EQ(summary["bands"], c.centres.size());
    EXPECT_EQ(summary["edges_matched"], matched);
    EXPECT_EQ(summary["edges_not_matched"], c.unmatched.size());
    if (!c.designed) {
        EXPECT_TRUE(summary["c1_setting_min_pf"].is_null());
        EXPECT_TRUE(summary["c2_max_pf"].is_null());
    } else {
        EXPECT_EQ(Number(summary["c1_setting_min_pf"]), c1Min);
        EXPECT_EQ(Number(summary["c1_setting_max_pf"]), c1Max);
        EXPECT_EQ(Number(summary["c2_min_pf"]), c2Min);
        EXPECT_EQ(Number(summary["c2_max_pf"]), c2Max);
        EXPECT_EQ(summary["c1_peak_v"].is_null(), !power);
        if (power) {
            EXPECT_EQ(Number(summary["c1_peak_v"]), c1Peak);
            EXPECT_EQ(Number(summary["c2_peak_v"]), c2Peak);
        }
    }

    // CSV: a line per row and one for the summary, every band-edge and
    // summary column holding what JSON holds.
    std::vector<std::string> csvArgs = args;
    csvArgs.insert(csvArgs.end(), {"--format", "csv"});
    const Ran csv = RunInProcess(csvArgs);
    const auto rows = CsvRows(csv.out);
    ASSERT_EQ(rows.size(), lines.size() + 1) << csv.out;
    const std::vector<std::string>& header = rows[0];
    const auto first = std::find(header.begin(), header.end(), "c1_setting_pf");
    ASSERT_NE(first, header.end());
    EXPECT_EQ(std::count(header.begin(), header.end(), "summary_c2_max_pf"), 1);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), header.size());
        for (auto column = first; column != header.end(); ++column) {
            if (*column == "message") continue;  // the design's, checked with pi
            const auto at = static_cast<std::size_t>(column - header.begin());
            ExpectCellAgrees(rows[r][at], lines[r - 1], *column);
        }
    }

    // Text: every edge that cannot be matched says why, on the band's line
    // or the one under it, and no number is NaN.
    const Ran text = RunInProcess(args);
    EXPECT_THAT(text.out, ::testing::Not(HasSubstr("nan")));
    for (std::size_t i = 0; i < unmatched.size(); ++i) {
        EXPECT_THAT(text.out, HasSubstr(unmatched[i].substr(unmatched[i].find(": ") + 2)));
    }
    EXPECT_THAT(text.out, HasSubstr("The capacitors over "));
}

INSTANTIATE_TEST_SUITE_P(Cases, BandEdges, ::testing::ValuesIn(kEdgesCases),
                         [](const ::testing::TestParamInfo<EdgesCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(CliBandEdges, EveryCentreLiesInsideItsBand) {
    for (std::size_t i = 0; i < cli::kBandCentresMhz.size(); ++i) {
        const double centre = std::stod(std::string(cli::kBandCentresMhz[i]));
        EXPECT_LT(cli::kBandEdgesMhz[i].lowMhz, centre) << centre;
        EXPECT_LT(centre, cli::kBandEdgesMhz[i].highMhz) << centre;
    }
}

TEST(CliBandEdges, AFreqsEntryThatIsNotLowHighIsAUsageError) {
    const struct {
        const char* freqs;
        const char* message;
    } cases[] = {
        {"7.0-7.3,14.1", "entry 2 \"14.1\" is not LOW-HIGH"},
        {"7.3-7.0", "entry 1 \"7.3-7.0\": the lower edge is not below the upper one"},
        {"7.0-7.3x", "entry 1 \"7.0-7.3x\": \"7.3x\" is not a number of MHz above 0"},
        {"-1-2", "entry 1 \"-1-2\": \"-1\" is not a number of MHz above 0"},
        {"7.0-7.3,", "entry 2 is empty"},
    };
    for (const auto& c : cases) {
        const Ran ran = RunInProcess({"bands", "--plate", "3000", "--antenna", "50", "--q0", "12",
                                      "--edges", "--freqs", c.freqs});
        EXPECT_EQ(ran.status, 2) << c.freqs;
        EXPECT_EQ(ran.out, "");
        EXPECT_THAT(ran.err, HasSubstr("tavilo-cli bands: --freqs: " + std::string(c.message)));
    }
}

}  // namespace
}  // namespace tavilo::testing
