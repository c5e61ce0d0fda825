// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The band-edge fields. The text format lays them out as tables of its own
// (BandTableWriter); here are their JSON paths and CSV columns.
#include "cli/report/band_edges_section.h"

#include <array>

namespace tavilo::cli::report {

namespace {

void NoText(std::string&, const Section&, const Source&) {}

// Gives the band-edge record only when it exists and its centre has edges. Every edge reader and
// the centre's setting and peaks therefore read absent both without --edges data and for a band
// with no edges.
const BandEdgesRecord* EdgesOf(const Source& source) {
    const auto& band = source.record.bandEdges;
    return band && band->hasEdges ? &*band : nullptr;
}

// This is the reverse of EdgesOf: the message is present only when the record exists and has no
// edges. As a result, edges_message and the edge fields never both carry values for one band.
Value ReadNoEdges(const Source& source, std::size_t) {
    const auto& band = source.record.bandEdges;
    return band && !band->hasEdges ? Value::Of(std::string_view(band->noEdges)) : Value::Absent();
}

Value ReadCentreSetting(const Source& source, std::size_t) {
    const BandEdgesRecord* band = EdgesOf(source);
    return band != nullptr ? Value::Of(band->c1SettingPf) : Value::Absent();
}

// index 0: C1, 1: C2.
Value ReadCentrePeak(const Source& source, std::size_t part) {
    // The peaks need both the edges and the stress figures, which are optional. Any part index
    // other than 0 reads C2.
    const BandEdgesRecord* band = EdgesOf(source);
    if (band == nullptr || !band->stress) return Value::Absent();
    return Value::Of(part == 0 ? band->stress->c1.peakVolts : band->stress->c2.peakVolts);
}

// No bounds check is made here: the edge index comes from BandEdgesSection's loop, which stays
// below kBandEdgeCount.
const EdgeMatch* EdgeOf(const Source& source, std::size_t edge) {
    const BandEdgesRecord* band = EdgesOf(source);
    return band != nullptr ? &band->edges[edge] : nullptr;
}

// The frequency is reported for every edge, whether or not it matched.
Value ReadEdgeFrequency(const Source& source, std::size_t edge) {
    const EdgeMatch* match = EdgeOf(source, edge);
    return match != nullptr ? Value::Of(match->frequencyMhz) : Value::Absent();
}

Value ReadEdgeMatched(const Source& source, std::size_t edge) {
    const EdgeMatch* match = EdgeOf(source, edge);
    return match != nullptr ? Value::Of(match->matched) : Value::Absent();
}

// Present only for an edge that did not match; for a matched edge, the numbers carry the result
// instead.
Value ReadEdgeNoMatch(const Source& source, std::size_t edge) {
    const EdgeMatch* match = EdgeOf(source, edge);
    if (match == nullptr || match->matched) return Value::Absent();
    return Value::Of(std::string_view(match->noMatch));
}

// The numbers of a matched edge only: one that did not match has none.
template <double EdgeMatch::*Member>
Value ReadEdgeNumber(const Source& source, std::size_t edge) {
    const EdgeMatch* match = EdgeOf(source, edge);
    return match != nullptr && match->matched ? Value::Of(match->*Member) : Value::Absent();
}

// index: the edge times 2, plus 0 for C1 or 1 for C2.
Value ReadEdgePeak(const Source& source, std::size_t index) {
    // Two indexes per edge. For example, index 3 gives edge 3 / 2 = 1, the second entry of kJson
    // ("edges/high/"), and 3 % 2 = 1 selects C2.
    const EdgeMatch* match = EdgeOf(source, index / 2);
    if (match == nullptr || !match->stress) return Value::Absent();
    return Value::Of(index % 2 == 0 ? match->stress->c1.peakVolts : match->stress->c2.peakVolts);
}

const BandSummary* SummaryOf(const Source& source) {
    return source.record.bandSummary ? &*source.record.bandSummary : nullptr;
}

// Counts are reported whenever a summary exists, even when no band was designed, so zero counts
// still appear.
template <std::size_t BandSummary::*Member>
Value ReadSummaryCount(const Source& source, std::size_t) {
    const BandSummary* summary = SummaryOf(source);
    return summary != nullptr ? Value::OfCount(summary->*Member) : Value::Absent();
}

// A range is absent when nothing was designed.
template <double BandSummary::*Member>
Value ReadSummaryRange(const Source& source, std::size_t) {
    // With no designs, the min and max members were never filled from a design, so they are
    // withheld rather than written.
    const BandSummary* summary = SummaryOf(source);
    return summary != nullptr && summary->designs > 0 ? Value::Of(summary->*Member)
                                                      : Value::Absent();
}

// The antenna power is optional in the summary; without it, the power and both summary peaks are
// absent.
Value ReadSummaryPower(const Source& source, std::size_t) {
    const BandSummary* summary = SummaryOf(source);
    return summary != nullptr && summary->antennaWatts ? Value::Of(*summary->antennaWatts)
                                                       : Value::Absent();
}

// Needs both conditions: peaks exist only at a given power and only over at least one designed
// band.
template <double BandSummary::*Member>
Value ReadSummaryPeak(const Source& source, std::size_t) {
    const BandSummary* summary = SummaryOf(source);
    return summary != nullptr && summary->antennaWatts && summary->designs > 0
               ? Value::Of(summary->*Member)
               : Value::Absent();
}

}  // namespace

// The section's text hook does nothing, so the band-edge fields appear only in the JSON and CSV
// outputs.
Section BandEdgesSection() {
    Section section{"band_edges", {}, NoText, ""};
    // The centre's values beside its design: they count in the summary too.
    // What needs --power is null without it.
    section.fields = {
        {"c1_setting_pf", "c1_setting_pf", "", "", ReadCentreSetting, 0, "c1_setting_pf"},
        {"c1_peak_v", "c1_peak_v", "", "", ReadCentrePeak, 0, "c1_peak_v"},
        {"c2_peak_v", "c2_peak_v", "", "", ReadCentrePeak, 1, "c2_peak_v"},
        {"edges_message", "edges_message", "", "", ReadNoEdges, 0, "edges_message"},
    };
    // A centre not designed has no edges: "edges" is null.
    constexpr std::array<std::string_view, kBandEdgeCount> kJson{"edges/low/", "edges/high/"};
    constexpr std::array<std::string_view, kBandEdgeCount> kCsv{"low_edge_", "high_edge_"};
    // For each edge, the prefixes join every key. Edge 0's loaded Q becomes "edges/low/q0" in JSON
    // and "low_edge_q0" in CSV.
    for (std::size_t edge = 0; edge < kBandEdgeCount; ++edge) {
        const std::string json(kJson[edge]);
        const std::string csv(kCsv[edge]);
        // Captures section, json and csv by reference, so it must be used inside this loop pass.
        // Each field it adds passes its own JSON path as the last member.
        const auto own = [&](std::string_view key, std::string_view column,
                             Value (*read)(const Source&, std::size_t), std::size_t index) {
            section.fields.push_back({json + std::string(key), csv + std::string(column), "", "",
                                      read, index, json + std::string(key)});
        };
        // The CSV column uses "mhz", not the JSON key, giving "low_edge_mhz". Frequency and
        // matched pass "edges" as their last member, the path the comment above says is null for a
        // centre not designed.
        section.fields.push_back(
            {json + "freq_mhz", csv + "mhz", "", "", ReadEdgeFrequency, edge, "edges"});
        section.fields.push_back(
            {json + "matched", csv + "matched", "", "", ReadEdgeMatched, edge, "edges"});
        own("q0", "q0", ReadEdgeNumber<&EdgeMatch::loadedQ>, edge);
        own("c1_pf", "c1_pf", ReadEdgeNumber<&EdgeMatch::c1Pf>, edge);
        own("c1_setting_pf", "c1_setting_pf", ReadEdgeNumber<&EdgeMatch::c1SettingPf>, edge);
        own("c2_pf", "c2_pf", ReadEdgeNumber<&EdgeMatch::c2Pf>, edge);
        // The peak readers take edge * 2 plus the part, decoded by ReadEdgePeak.
        own("c1_peak_v", "c1_peak_v", ReadEdgePeak, edge * 2);
        own("c2_peak_v", "c2_peak_v", ReadEdgePeak, edge * 2 + 1);
        own("message", "message", ReadEdgeNoMatch, edge);
    }
    return section;
}

Section BandSummarySection() {
    Section section{"band_summary", {}, NoText, ""};
    // The summary spans all bands, so the section is flagged to follow the rows, not sit beside
    // each one.
    section.afterRows = true;
    // Each summary key gets "summary/" in JSON and "summary_" in CSV, for example "summary/bands"
    // and "summary_bands". Index 0 is ignored by every summary reader.
    const auto field = [&](std::string_view key, Value (*read)(const Source&, std::size_t)) {
        const std::string json = "summary/" + std::string(key);
        section.fields.push_back({json, "summary_" + std::string(key), "", "", read, 0, json});
    };
    field("bands", ReadSummaryCount<&BandSummary::bands>);
    field("bands_with_edges", ReadSummaryCount<&BandSummary::bandsWithEdges>);
    field("edges_matched", ReadSummaryCount<&BandSummary::edgesMatched>);
    field("edges_not_matched", ReadSummaryCount<&BandSummary::edgesNotMatched>);
    field("c1_setting_min_pf", ReadSummaryRange<&BandSummary::c1SettingMinPf>);
    field("c1_setting_max_pf", ReadSummaryRange<&BandSummary::c1SettingMaxPf>);
    field("c2_min_pf", ReadSummaryRange<&BandSummary::c2MinPf>);
    field("c2_max_pf", ReadSummaryRange<&BandSummary::c2MaxPf>);
    field("power_w", ReadSummaryPower);
    field("c1_peak_v", ReadSummaryPeak<&BandSummary::c1PeakVolts>);
    field("c2_peak_v", ReadSummaryPeak<&BandSummary::c2PeakVolts>);
    return section;
}

}  // namespace tavilo::cli::report
