// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A band's edges with the coil of its centre design: the C1 and C2 that match
// there with that same coil, and the ranges of the capacitors over every band.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "calc/network_analysis.h"

namespace tavilo::cli {

struct DesignRecord;

enum BandEdge : std::size_t { kLowEdge, kHighEdge, kBandEdgeCount };

// One edge: the coil of the centre, C1 and C2 matched to it there.
struct EdgeMatch {
    double frequencyMhz = 0.0;
    bool matched = false;
    // When not matched: why, in words ("no match: ..."); no number is given.
    std::string noMatch;
    // When matched: the network at the edge, in ohms, hertz, farads and
    // henries, and its values as the outputs give them.
    calc::PiNetworkComponents network;
    double loadedQ = 0.0;
    double c1Pf = 0.0;         // the total at the plate, as the design's C1
    double c1SettingPf = 0.0;  // C1 less the tube's output and the stray capacitance
    double c2Pf = 0.0;
    // With a power, when matched: the stress at the edge's frequency.
    std::optional<calc::PiNetworkStress> stress;
};

// A band's row with --edges.
struct BandEdgesRecord {
    // The centre was designed, so its coil was matched at the edges; when
    // not, why there are no edges.
    bool hasEdges = false;
    std::string noEdges;
    double c1SettingPf = 0.0;                     // the centre's, when designed
    std::optional<calc::PiNetworkStress> stress;  // the centre's, with a power
    std::array<EdgeMatch, kBandEdgeCount> edges;
};

// The capacitors over every band: the centres designed and the edges
// matched. An edge that did not match counts in edgesNotMatched only.
struct BandSummary {
    std::size_t bands = 0;
    std::size_t bandsWithEdges = 0;
    std::size_t edgesMatched = 0;
    std::size_t edgesNotMatched = 0;
    std::size_t designs = 0;  // the centres and edges the ranges cover
    double c1SettingMinPf = 0.0;
    double c1SettingMaxPf = 0.0;
    double c2MinPf = 0.0;
    double c2MaxPf = 0.0;
    std::optional<double> antennaWatts;  // --power
    double c1PeakVolts = 0.0;            // the largest, with a power
    double c2PeakVolts = 0.0;
    double capacitorMinPf = 0.0;  // the C1 capacitor's own minimum, of the last band counted

    // Counts one band's row, designed or not.
    void Count(const DesignRecord& record);
};

// Matches the coil of the record's centre design at the two edges (MHz) and
// puts the result in record.bandEdges; with antennaWatts, the stress of the
// centre and of each matched edge. A centre not designed gets no edges.
void MatchBandEdges(DesignRecord& record, double lowMhz, double highMhz,
                    std::optional<double> antennaWatts);

}  // namespace tavilo::cli
