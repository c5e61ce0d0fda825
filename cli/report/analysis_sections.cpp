// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The analysis sections' fields, and their text: tables of numbers laid out
// for a reader. The analysis block holds the spurious check and the stress,
// in that order, after the harmonics they speak of.
#include "cli/report/analysis_sections.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/number_text.h"
#include "text/readable_number.h"
#include "text/text_table.h"

namespace tavilo::cli::report {

// Every reader and section writer starts here. Records that were not designed, or that carry no
// analysis, give null, and so Absent values or no output.
const NetworkReport* DesignedAnalysis(const Source& source) {
    const DesignRecord& record = source.record;
    if (record.status != DesignStatus::Designed || !record.analysis) return nullptr;
    return &*record.analysis;
}

// Uses the same suffix rule as the text writer: "nd" for 2, "rd" for 3, "th" for any other n.
std::string Ordinal(int n) {
    const std::string_view suffix = n == 2 ? "nd" : n == 3 ? "rd" : "th";
    return std::to_string(n) + std::string(suffix);
}

// Two decimals and " dB", used in cells, headings and verdicts.
std::string DbText(double db) {
    return text::Decimals(db, 2) + " dB";
}

namespace {

// Null unless the designed analysis also carries stress figures.
const calc::PiNetworkStress* StressOf(const Source& source) {
    const NetworkReport* report = DesignedAnalysis(source);
    return report != nullptr && report->stress ? &*report->stress : nullptr;
}

// Null unless the designed analysis carries a spurious report.
const SpuriousReport* SpuriousOf(const Source& source) {
    const NetworkReport* report = DesignedAnalysis(source);
    return report != nullptr && report->spurious ? &*report->spurious : nullptr;
}

// A reader of one number of the analysis.
template <auto Get>
Value AnalysisNumber(const Source& source, std::size_t index) {
    // Get is a captureless lambda given as a template argument. index is passed through to it so
    // that one instance can read, for example, harmonics[index].
    const NetworkReport* report = DesignedAnalysis(source);
    return report != nullptr ? Value::Of(Get(*report, index)) : Value::Absent();
}

template <auto Get>
Value StressNumber(const Source& source, std::size_t index) {
    // Works like AnalysisNumber, but over the stress figures, which are absent when the report has
    // none.
    const calc::PiNetworkStress* stress = StressOf(source);
    return stress != nullptr ? Value::Of(Get(*stress, index)) : Value::Absent();
}

// The parts of the network, in the order of the stress table.
const calc::ComponentStress& Part(const calc::PiNetworkStress& stress, std::size_t part) {
    // Any part index above 1 selects C2; the callers pass 0, 1 or 2.
    return part == 0 ? stress.c1 : part == 1 ? stress.l : stress.c2;
}

// Stress indices: part * kPartValues + value.
constexpr std::size_t kPartValues = 5;

// Decodes a flat index. For example, index 7 gives part 7 / 5 = 1 (L) and value 7 % 5 = 2, which
// is rmsAmps.
double PartValue(const calc::PiNetworkStress& stress, std::size_t index) {
    const calc::ComponentStress& part = Part(stress, index / kPartValues);
    switch (index % kPartValues) {
        case 0:
            return part.rmsVolts;
        case 1:
            return part.peakVolts;
        case 2:
            return part.rmsAmps;
        case 3:
            return part.peakAmps;
    }
    // A remainder of 4 falls through to the reactive volt-amperes.
    return part.reactiveVoltAmps;
}

// The index is unused; the flag is absent only when there is no designed analysis.
Value ReadAnalyzable(const Source& source, std::size_t) {
    const NetworkReport* report = DesignedAnalysis(source);
    return report != nullptr ? Value::Of(report->analysis.analyzable) : Value::Absent();
}

// Absent without a spurious report; otherwise the value is the name SpuriousRuleName gives for
// spurious->rule.
Value ReadRule(const Source& source, std::size_t) {
    const SpuriousReport* spurious = SpuriousOf(source);
    if (spurious == nullptr) return Value::Absent();
    return Value::Of(SpuriousRuleName(spurious->rule));
}

// Where the rule is written and what it asks; null for a limit given as a
// number.
Value ReadRuleText(const Source& source, std::size_t) {
    // A missing report and a given limit (a null rule) both read as absent.
    const SpuriousReport* spurious = SpuriousOf(source);
    if (spurious == nullptr || !spurious->rule) return Value::Absent();
    return Value::Of(std::string_view(spurious->ruleText));
}

// limitDb is read for both a rule-based limit and a given one.
Value ReadLimit(const Source& source, std::size_t) {
    const SpuriousReport* spurious = SpuriousOf(source);
    return spurious != nullptr ? Value::Of(spurious->limitDb) : Value::Absent();
}

// Spurious indices: check * kCheckValues + value.
constexpr std::size_t kCheckValues = 4;

// Decodes a flat index with four values per check; for example, index 9 gives checks[2] and value
// 1, the attenuation. checks must hold an entry for every check index that SpuriousSection
// registers.
Value ReadCheck(const Source& source, std::size_t index) {
    const SpuriousReport* spurious = SpuriousOf(source);
    if (spurious == nullptr) return Value::Absent();
    const calc::HarmonicLimitCheck& check = spurious->checks[index / kCheckValues];
    switch (index % kCheckValues) {
        case 0:
            // The harmonic number is passed on as a count rather than as a real number.
            return Value::OfCount(static_cast<std::size_t>(check.harmonic));
        case 1:
            return Value::Of(check.attenuationDb);
        case 2:
            return Value::Of(check.marginDb);
    }
    // A remainder of 3 gives the pass flag.
    return Value::Of(check.meetsLimit);
}

// For example, an imaginary part of -0.00001 rounds to a text with no nonzero digit, so it is
// written with " + j".
std::string ComplexOhms(std::complex<double> z) {
    const std::string imaginary = text::Decimals(std::fabs(z.imag()), 4);
    // A part that rounds to zero gets no minus sign.
    const bool negative = std::signbit(z.imag()) && !std::isnan(z.imag()) &&
                          imaginary.find_first_of("123456789") != std::string::npos;
    return text::Decimals(z.real(), 4) + (negative ? " - j" : " + j") + imaginary + " ohms";
}

// The half-power points; a side where the response never falls 3 dB has none.
std::string BandwidthText(const calc::HalfPowerBandwidth& band) {
    // When bandwidthHz is not NaN, both edges are written after it.
    if (!std::isnan(band.bandwidthHz)) {
        return text::FrequencyText(band.bandwidthHz) + " (" +
               text::FrequencyText(band.lowerEdgeHz) + " to " +
               text::FrequencyText(band.upperEdgeHz) + ")";
    }
    const bool lower = !std::isnan(band.lowerEdgeHz);
    const bool upper = !std::isnan(band.upperEdgeHz);
    // Both edges NaN, or both set while the bandwidth is NaN, give one fixed phrase.
    if (lower == upper) return "none: no half-power point on either side of f";
    // Only one edge exists here. For example, an upper edge with a NaN lower edge gives "none: no
    // half-power point below f (upper at …)".
    return std::string("none: no half-power point ") + (lower ? "above" : "below") + " f (" +
           (lower ? "lower at " + text::FrequencyText(band.lowerEdgeHz)
                  : "upper at " + text::FrequencyText(band.upperEdgeHz)) +
           ")";
}

using Row = std::vector<std::string>;

// The match and the bandwidth: a name and a phrase each.
std::vector<Row> MatchRows(const calc::PiNetworkAnalysis& analysis) {
    // Shared by the text block and the table output, so both list the same six rows in the same
    // order.
    const calc::HalfPowerBandwidth& band = analysis.bandwidth;
    return {
        {"Plate impedance (Zin)", ComplexOhms(analysis.match.plateImpedanceOhms)},
        {"Match error", text::Scientific(analysis.match.relativeError, 1) +
                            " (|Zin - plate impedance| / plate impedance)"},
        {"SWR at the plate", text::Decimals(analysis.match.swr, 6)},
        {"Return loss", DbText(analysis.match.returnLossDb) + " (-S11 at the plate)"},
        {"Half-power bandwidth", BandwidthText(band)},
        {"Operating Q", std::isnan(band.operatingQ)
                            ? std::string("none (no bandwidth)")
                            : text::Decimals(band.operatingQ, 2) + " (frequency / bandwidth)"},
    };
}

// AppendAnalysisText chooses between this heading and the lossy one by report->losses.
constexpr std::string_view kAnalysisHeading =
    "Analysis of this network (lossless, at the true 2 pi)";
constexpr std::string_view kLossyAnalysisHeading =
    "Analysis of this network (with the losses below, at the true 2 pi)";
// The embedded newline and two-space indent suit the text block; AnalysisTables removes those
// three characters to make a one-line note.
constexpr std::string_view kUnanalyzable =
    "The components do not make a network that can be analysed (a value is\n"
    "  zero, negative or not finite).";
constexpr std::string_view kHarmonicsHeading =
    "Harmonics in the antenna, below the fundamental for equal plate current";

// One row per entry of analysis.harmonics: the ordinal, the frequency and the attenuation.
std::vector<Row> HarmonicRows(const calc::PiNetworkAnalysis& analysis) {
    std::vector<Row> rows;
    for (const calc::HarmonicAttenuation& harmonic : analysis.harmonics) {
        rows.push_back({Ordinal(harmonic.harmonic), text::FrequencyText(harmonic.frequencyHz),
                        DbText(harmonic.attenuationDb)});
    }
    return rows;
}

// Shared by the text heading and the spurious table's title.
std::string SpuriousHeading(const SpuriousReport& spurious) {
    return "Spurious limit " + DbText(spurious.limitDb) + " below the carrier";
}

// The rule's source and its formula, with the power it was given.
std::vector<std::string> SpuriousRuleLines(const SpuriousReport& spurious,
                                           const std::optional<calc::PiNetworkStress>& stress) {
    // A given limit has no source or formula, so there are no lines; SpuriousTables then keeps
    // only its closing note.
    if (!spurious.rule) return {};
    std::string formula(spurious.formula);
    // The power is added only when stress figures exist.
    if (stress) formula += "; P = " + text::ShortestText(stress->antennaWatts) + " W";
    return {"by " + std::string(spurious.source) + ":", formula};
}

std::vector<Row> SpuriousRows(const SpuriousReport& spurious) {
    std::vector<Row> rows;
    for (const calc::HarmonicLimitCheck& check : spurious.checks) {
        // The margin is negated on a failure, so a margin of -3.2 dB reads "FAIL, 3.20 dB short".
        const std::string verdict = check.meetsLimit
                                        ? "pass, " + DbText(check.marginDb) + " to spare"
                                        : "FAIL, " + DbText(-check.marginDb) + " short";
        rows.push_back({Ordinal(check.harmonic), DbText(check.attenuationDb), verdict});
    }
    return rows;
}

std::string StressHeading(const calc::PiNetworkStress& stress) {
    return "At " + text::ShortestText(stress.antennaWatts) + " W into the antenna";
}

// In the text block the empty first heading sits over the part names; StressTables replaces it
// with "Part".
const Row kStressColumns{"", "V rms", "V peak", "A rms", "A peak", "VA reactive"};

// Three rows, C1, L and C2, in the same order that Part uses.
std::vector<Row> StressRows(const calc::PiNetworkStress& stress) {
    const auto part = [](std::string name, const calc::ComponentStress& c) -> Row {
        return {std::move(name),
                text::Significant(c.rmsVolts, 4),
                text::Significant(c.peakVolts, 4),
                text::Significant(c.rmsAmps, 4),
                text::Significant(c.peakAmps, 4),
                text::Significant(c.reactiveVoltAmps, 4)};
    };
    return {part("C1", stress.c1), part("L", stress.l), part("C2", stress.c2)};
}

std::string PlateLine(const calc::PiNetworkStress& stress) {
    return "Plate: " + text::Significant(stress.plateRmsVolts, 4) + " V rms, " +
           text::Significant(stress.plateRmsAmps, 4) + " A rms, " +
           text::Significant(stress.plateWatts, 4) + " W";
}

// Takes the rows by value and moves each one into the table.
void AddRows(text::TextTable& table, std::vector<Row> rows) {
    for (Row& row : rows) table.AddRow(std::move(row));
}

void AppendMatchAndBandwidth(std::string& out, const calc::PiNetworkAnalysis& analysis) {
    text::TextTable table;
    table.LeftAlign(1);  // phrases, not a column of numbers
    AddRows(table, MatchRows(analysis));
    table.AppendTo(out);
}

void AppendHarmonics(std::string& out, const calc::PiNetworkAnalysis& analysis) {
    // The heading takes its own indented line above the table.
    out += "\n  " + std::string(kHarmonicsHeading) + "\n";
    text::TextTable table;
    AddRows(table, HarmonicRows(analysis));
    table.AppendTo(out, 4);
}

void AppendSpurious(std::string& out, const SpuriousReport& spurious,
                    const std::optional<calc::PiNetworkStress>& stress) {
    // The heading line is continued below, so no newline is written after it.
    out += "\n  " + SpuriousHeading(spurious);
    if (!spurious.rule) {
        out += " (given)";
    } else {
        // The rule's source and its formula each start a new indented line.
        for (const std::string& line : SpuriousRuleLines(spurious, stress)) out += "\n  " + line;
    }
    // Ends the heading sentence begun above, whichever branch ran.
    out += ",\n  held against the network's own attenuation\n";
    text::TextTable table;
    AddRows(table, SpuriousRows(spurious));
    // The verdict column holds phrases, so it is left-aligned.
    table.LeftAlign(2);
    table.AppendTo(out, 4);
}

void AppendStress(std::string& out, const calc::PiNetworkStress& stress) {
    out += "\n  " + StressHeading(stress) + "\n";
    text::TextTable table;
    table.AddRow(kStressColumns);
    AddRows(table, StressRows(stress));
    table.AppendTo(out, 4);
    // The plate figures follow the part table as one line.
    out += "    " + PlateLine(stress) + "\n";
}

// The analysis section's text writer, which also writes the spurious and stress blocks. That is
// why those sections' own text writers do nothing.
void AppendAnalysisText(std::string& out, const Section&, const Source& source) {
    const NetworkReport* report = DesignedAnalysis(source);
    if (report == nullptr) return;
    const calc::PiNetworkAnalysis& analysis = report->analysis;
    // report->losses selects which heading is written.
    out += "\n" + std::string(report->losses ? kLossyAnalysisHeading : kAnalysisHeading) + "\n";
    // Stops after the reason, so no spurious or stress block and no --power hint is written.
    if (!analysis.analyzable) {
        out += "  " + std::string(kUnanalyzable) + "\n";
        return;
    }
    AppendMatchAndBandwidth(out, analysis);
    AppendHarmonics(out, analysis);
    if (report->spurious) AppendSpurious(out, *report->spurious, report->stress);
    if (report->stress) {
        AppendStress(out, *report->stress);
    } else {
        out += "\n  --power W adds the voltages and currents of C1, L and C2 at that power.\n";
    }
}

// Shown inside the analysis block.
void InAnalysisText(std::string&, const Section&, const Source&) {}

// The tables hold the texts of the text blocks, each with a row of column
// headings that the text block leaves to the reader.

void AnalysisTables(platform::TableContent& out, const Section&, const Source& source) {
    // Adds nothing without a designed analysis, and one note-only table for a network that cannot
    // be analysed. Otherwise it adds the match table and the harmonics table.
    const NetworkReport* report = DesignedAnalysis(source);
    if (report == nullptr) return;
    const calc::PiNetworkAnalysis& analysis = report->analysis;
    if (!analysis.analyzable) {
        std::string note(kUnanalyzable);
        // Drops the "\n  " so the note reads as one line; the constant always contains it.
        note.erase(note.find("\n  "), 3);
        // This table has no column headings and no rows, only the note.
        out.push_back({std::string(kAnalysisHeading), {}, {}, {note}});
        return;
    }
    // The match rows get Quantity/Value headings, which the text block leaves out.
    out.push_back({std::string(kAnalysisHeading), {"Quantity", "Value"}, MatchRows(analysis), {}});
    out.push_back({std::string(kHarmonicsHeading),
                   {"Harmonic", "Frequency", "Attenuation"},
                   HarmonicRows(analysis),
                   {}});
}

// The title carries " (given)" for a limit with no rule, as the text heading does.
void SpuriousTables(platform::TableContent& out, const Section&, const Source& source) {
    const SpuriousReport* spurious = SpuriousOf(source);
    if (spurious == nullptr) return;
    // DesignedAnalysis cannot be null here, since SpuriousOf found the report through it.
    std::vector<std::string> notes = SpuriousRuleLines(*spurious, DesignedAnalysis(source)->stress);
    // The closing phrase of the text heading becomes the last note.
    notes.push_back("held against the network's own attenuation");
    out.push_back({SpuriousHeading(*spurious) + (spurious->rule ? "" : " (given)"),
                   {"Harmonic", "Attenuation", "Verdict"},
                   SpuriousRows(*spurious),
                   std::move(notes)});
}

void StressTables(platform::TableContent& out, const Section&, const Source& source) {
    const calc::PiNetworkStress* stress = StressOf(source);
    if (stress == nullptr) return;
    // A copy, so the shared kStressColumns keeps its empty first cell for the text block.
    Row columns = kStressColumns;
    columns.front() = "Part";
    // The plate line becomes the table's note.
    out.push_back(
        {StressHeading(*stress), std::move(columns), StressRows(*stress), {PlateLine(*stress)}});
}

}  // namespace

// Builds the analysis section: its text and table writers, and one field per analysis number. Each
// field has a JSON path under "analysis/", a CSV column name and a reader.
Section AnalysisSection() {
    using R = const NetworkReport&;
    Section section{"analysis", {}, AppendAnalysisText, "", AnalysisTables};
    std::vector<Field>& f = section.fields;
    // index defaults to 0 for fields that read a single value.
    const auto add = [&f](std::string json, std::string csv,
                          Value (*read)(const Source&, std::size_t), std::size_t index = 0) {
        f.push_back({"analysis/" + json, std::move(csv), "", "", read, index, "analysis"});
    };
    add("analyzable", "analyzable", ReadAnalyzable);
    // Each reader is AnalysisNumber with a captureless lambda as its template argument, so every
    // field gets its own function pointer.
    add("zin_ohms/re", "zin_re_ohms", AnalysisNumber<[](R r, std::size_t) {
            return r.analysis.match.plateImpedanceOhms.real();
        }>);
    add("zin_ohms/im", "zin_im_ohms", AnalysisNumber<[](R r, std::size_t) {
            return r.analysis.match.plateImpedanceOhms.imag();
        }>);
    add("match_error", "match_error",
        AnalysisNumber<[](R r, std::size_t) { return r.analysis.match.relativeError; }>);
    add("swr", "swr", AnalysisNumber<[](R r, std::size_t) { return r.analysis.match.swr; }>);
    add("return_loss_db", "return_loss_db",
        AnalysisNumber<[](R r, std::size_t) { return r.analysis.match.returnLossDb; }>);
    // The transfer impedance appears only as fields; the text block does not show it.
    add("transfer_ohms/re", "transfer_re_ohms",
        AnalysisNumber<[](R r, std::size_t) { return r.analysis.transferImpedanceOhms.real(); }>);
    add("transfer_ohms/im", "transfer_im_ohms",
        AnalysisNumber<[](R r, std::size_t) { return r.analysis.transferImpedanceOhms.imag(); }>);
    // JSON keys count the harmonics from 0, while CSV names carry the harmonic's number,
    // kFirstHarmonic + i.
    for (std::size_t i = 0; i < calc::kHarmonicCount; ++i) {
        const std::string n = std::to_string(calc::kFirstHarmonic + static_cast<int>(i));
        add("harmonic_db/" + std::to_string(i), "h" + n + "_db",
            AnalysisNumber<[](R r, std::size_t k) {
                return r.analysis.harmonics[k].attenuationDb;
            }>,
            i);
    }
    // A second loop, so all frequency fields come after all attenuation fields.
    for (std::size_t i = 0; i < calc::kHarmonicCount; ++i) {
        const std::string n = std::to_string(calc::kFirstHarmonic + static_cast<int>(i));
        add("harmonic_hz/" + std::to_string(i), "h" + n + "_hz",
            AnalysisNumber<[](R r, std::size_t k) { return r.analysis.harmonics[k].frequencyHz; }>,
            i);
    }
    add("bandwidth_hz", "bandwidth_hz",
        AnalysisNumber<[](R r, std::size_t) { return r.analysis.bandwidth.bandwidthHz; }>);
    add("lower_edge_hz", "lower_edge_hz",
        AnalysisNumber<[](R r, std::size_t) { return r.analysis.bandwidth.lowerEdgeHz; }>);
    add("upper_edge_hz", "upper_edge_hz",
        AnalysisNumber<[](R r, std::size_t) { return r.analysis.bandwidth.upperEdgeHz; }>);
    add("operating_q", "operating_q",
        AnalysisNumber<[](R r, std::size_t) { return r.analysis.bandwidth.operatingQ; }>);
    return section;
}

// Registers the stress fields. Their text is written inside the analysis block, so this section's
// own text writer does nothing.
Section StressSection() {
    using S = const calc::PiNetworkStress&;
    Section section{"stress", {}, InAnalysisText, "", StressTables};
    std::vector<Field>& f = section.fields;
    // Without --power each value of the analysis object is null.
    const auto own = [&f](const std::string& key, Value (*read)(const Source&, std::size_t)) {
        // Each of these fields uses its key as its CSV column name.
        f.push_back({"analysis/" + key, key, "", "", read, 0, "analysis/" + key});
    };
    // The power and plate fields come first, then the values of each part.
    own("power_w", StressNumber<[](S s, std::size_t) { return s.antennaWatts; }>);
    own("plate_rms_v", StressNumber<[](S s, std::size_t) { return s.plateRmsVolts; }>);
    own("plate_rms_a", StressNumber<[](S s, std::size_t) { return s.plateRmsAmps; }>);
    own("plate_w", StressNumber<[](S s, std::size_t) { return s.plateWatts; }>);
    // These orders must match Part and PartValue: kParts index p selects c1, l or c2, and kValues
    // index v selects the switch case.
    constexpr std::array<std::string_view, 3> kParts{"c1", "l", "c2"};
    constexpr std::array<std::string_view, kPartValues> kValues{"rms_v", "peak_v", "rms_a",
                                                                "peak_a", "reactive_va"};
    for (std::size_t p = 0; p < kParts.size(); ++p) {
        for (std::size_t v = 0; v < kValues.size(); ++v) {
            const std::string part(kParts[p]);
            const std::string value(kValues[v]);
            // The index p * kPartValues + v is what PartValue decodes. For example, c2's peak_a is
            // p 2 and v 3, giving index 13.
            f.push_back({"analysis/stress/" + part + "/" + value, part + "_" + value, "", "",
                         StressNumber<[](S s, std::size_t k) { return PartValue(s, k); }>,
                         p * kPartValues + v, "analysis/stress"});
        }
    }
    return section;
}

// Registers the limit, rule and per-harmonic check fields; their text comes from the analysis
// block.
Section SpuriousSection() {
    Section section{"spurious", {}, InAnalysisText, "", SpuriousTables};
    std::vector<Field>& f = section.fields;
    // The common JSON path prefix of every spurious field.
    const std::string null = "analysis/spurious";
    f.push_back({null + "/limit_db", "spurious_limit_db", "", "", ReadLimit, 0, null});
    f.push_back({null + "/rule", "spurious_rule", "", "", ReadRule, 0, null});
    f.push_back(
        {null + "/rule_text", "spurious_rule_text", "", "", ReadRuleText, 0, null + "/rule_text"});
    // Each check registers four fields, whose indices c * kCheckValues + 0 to 3 match the cases of
    // ReadCheck.
    for (std::size_t c = 0; c < calc::kLimitCheckedHarmonics; ++c) {
        const std::string path = null + "/harmonics/" + std::to_string(c) + "/";
        const std::string column = "h" + std::to_string(calc::kFirstHarmonic + c) + "_spurious";
        // The harmonic's number is in the column's name, its attenuation in
        // the analysis's columns.
        f.push_back({path + "n", "", "", "", ReadCheck, c * kCheckValues, null});
        f.push_back({path + "attenuation_db", "", "", "", ReadCheck, c * kCheckValues + 1, null});
        f.push_back({path + "margin_db", column + "_margin_db", "", "", ReadCheck,
                     c * kCheckValues + 2, null});
        // The pass flag takes the bare column name and is written to CSV as "pass" or "fail".
        Field pass{path + "pass", column, "", "", ReadCheck, c * kCheckValues + 3, null};
        pass.csvTrue = "pass";
        pass.csvFalse = "fail";
        f.push_back(std::move(pass));
    }
    return section;
}

}  // namespace tavilo::cli::report
