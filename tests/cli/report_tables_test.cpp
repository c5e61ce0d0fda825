// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The report as tables for the Network Analysis window, and the window's
// analyst: the same cells as the text report, a section without tables of
// its own shown by its text block, and what the analyst says when it leaves
// something out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "cli/jobs/analyze_job.h"
#include "cli/jobs/coil_job.h"
#include "cli/jobs/window_analyst.h"
#include "cli/report/record_writers.h"
#include "cli/report/sections.h"
#include "cli_process.h"

namespace tavilo::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

std::string TextReport(const cli::JobLayout& layout, std::span<const std::string> inputs,
                       const cli::DesignRecord& record) {
    std::ostringstream out;
    cli::report::TextWriter writer(layout, out, false);
    writer.Write(1, inputs, record);
    writer.Flush();
    return out.str();
}

// 14 uH on a 2 in form 0.5 in long: Nagaoka's published coefficient for a
// coil a quarter of its diameter long is 0.3654.
TEST(ReportTables, ASectionWithoutTablesShowsItsTextBlockLineByLine) {
    cli::CoilJob job(cli::CoilCommand::Turns);
    const std::array<std::string, 3> inputs{"14", "2", "0.5"};
    cli::DesignRecord record;
    ASSERT_FALSE(job.Run(inputs, record).has_value());
    const cli::JobLayout& layout = cli::CoilJobLayout(cli::CoilCommand::Turns);
    const platform::TableContent tables =
        cli::report::ReportTables(layout, {layout, 1, inputs, record});

    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].heading, "The formula against the current sheet (Nagaoka's coefficient)");
    EXPECT_THAT(tables[0].rows, IsEmpty());
    EXPECT_THAT(tables[0].notes, ::testing::Contains("Nagaoka's coefficient  0.3654"));
    // Every note is a line of the text report, its indent taken off.
    const std::string text = TextReport(layout, inputs, record);
    for (const std::string& note : tables[0].notes) EXPECT_THAT(text, HasSubstr(note));
}

TEST(ReportTables, TheAnalysisTablesHoldTheCellsOfTheTextReport) {
    cli::AnalysisSettings settings;
    settings.antennaWatts = 1000.0;
    settings.spuriousLimit = cli::SpuriousLimitChoice{calc::SpuriousRule::Itu, 0.0};
    cli::AnalyzeJob job([](const platform::ShownMessage&) { return platform::IDCANCEL; },
                        cli::CapsChoice{}, settings);
    std::array<std::string, cli::kPiInputCount> inputs{};
    inputs[cli::kPiPlate] = "5000";
    inputs[cli::kPiAntenna] = "50";
    inputs[cli::kPiQ0] = "12";
    inputs[cli::kPiFreq] = "3.5";
    cli::DesignRecord record;
    ASSERT_FALSE(job.Run(inputs, record).has_value());
    const cli::JobLayout& layout = cli::AnalyzeJobLayout();
    const platform::TableContent tables =
        cli::report::ReportTables(layout, {layout, 1, inputs, record});
    const std::string text = TextReport(layout, inputs, record);

    std::vector<std::string> headings;
    for (const platform::TableSection& table : tables) {
        headings.push_back(table.heading);
        EXPECT_THAT(text, HasSubstr(table.heading));
        for (const auto& row : table.rows) {
            ASSERT_EQ(row.size(), table.columns.size()) << table.heading;
            for (const std::string& cell : row) EXPECT_THAT(text, HasSubstr(cell));
        }
        for (const std::string& note : table.notes) EXPECT_THAT(text, HasSubstr(note));
    }
    EXPECT_THAT(headings,
                ::testing::ElementsAre(
                    "Analysis of this network (lossless, at the true 2 pi)",
                    "Harmonics in the antenna, below the fundamental for equal plate current",
                    "At 1000 W into the antenna", "Spurious limit 50.00 dB below the carrier"));
    // The 2nd harmonic of the 3.5 MHz example, 33.26 dB down.
    const auto& harmonics = tables[1].rows;
    ASSERT_FALSE(harmonics.empty());
    EXPECT_EQ(harmonics[0], (std::vector<std::string>{"2nd", "7 MHz", "33.26 dB"}));
}

ui::AnalysisRequest Request(std::string plate, std::string antenna, std::optional<double> watts) {
    return {{std::move(plate), std::move(antenna), "12", "3.5", false, false}, watts};
}

TEST(WindowAnalyst, LeavesOutTheSpuriousCheckWhenTheRuleSetsNoLimitAndSaysWhy) {
    // 43 + 10 log10(P) falls below 0 dB under 10^-4.3 W, about 50 uW.
    const ui::AnalysisDocument document =
        cli::WindowAnalyst().Analyze(Request("5000", "50", 0.00001));
    EXPECT_TRUE(document.analysed);
    EXPECT_THAT(document.message, HasSubstr("No spurious-emission check"));
    EXPECT_THAT(document.message, HasSubstr("below 0 dB"));
    for (const platform::TableSection& table : document.sections) {
        EXPECT_THAT(table.heading, Not(HasSubstr("Spurious limit")));
    }
    // Its text is what tavilo-cli analyze writes with the power alone.
    const ProcessResult cli = RunTaviloCli({"analyze", "--plate", "5000", "--antenna", "50", "--q0",
                                            "12", "--freq", "3.5", "--power", "0.00001"});
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(document.reportText, cli.out);
}

TEST(WindowAnalyst, SaysWhyADesignWithoutFiniteResultsHasNoAnalysis) {
    const ui::AnalysisDocument document =
        cli::WindowAnalyst().Analyze(Request("50", "50", std::nullopt));
    EXPECT_FALSE(document.analysed);
    EXPECT_THAT(document.message, HasSubstr("the plate impedance equals the antenna impedance"));
    EXPECT_THAT(document.sections, IsEmpty());
    EXPECT_TRUE(document.plotSvg.empty());
    const ProcessResult cli = RunTaviloCli(
        {"analyze", "--plate", "50", "--antenna", "50", "--q0", "12", "--freq", "3.5"});
    EXPECT_EQ(document.reportText, cli.out);
}

}  // namespace
}  // namespace tavilo::testing
