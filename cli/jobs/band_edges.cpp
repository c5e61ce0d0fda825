// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The band's edges with the centre's coil, and the summary over the bands.
#include "cli/jobs/band_edges.h"

#include <algorithm>
#include <cmath>

#include "calc/coil_match.h"
#include "cli/jobs/design_record.h"
#include "cli/jobs/pi_job.h"
#include "text/number_text.h"
#include "text/readable_number.h"

namespace tavilo::cli {

namespace {

// These factors convert between the units the outputs show and the SI units the calculations take.
constexpr double kHzPerMhz = 1e6;
constexpr double kPfPerFarad = 1e12;
constexpr double kUhPerHenry = 1e6;

// Six significant figures, with the unit added.
std::string MicrohenryText(double henries) {
    return text::Significant(henries * kUhPerHenry, 6) + " uH";
}

// Why the coil matches at no C1 and C2 at this frequency: too large for any
// pi, or too small for the lower-Q way of matching that the centre took.
std::string NoMatchReason(const calc::PiNetworkComponents& centre, double frequencyHz,
                          calc::CoilMatchBranch branch) {
    // Three cases are checked in order: the coil is above the largest that any pi matches, the
    // coil is below the lower-Q way's smallest, or neither bound explains the failure.
    const double r1 = centre.plateOhms;
    const double r2 = centre.antennaOhms;
    const double omega = frequencyHz * calc::kExactTwoPi;
    const std::string at = " at " + text::ShortestText(frequencyHz / kHzPerMhz) + " MHz";
    const double largest = calc::LargestMatchingCoilHenries(r1, r2, frequencyHz);
    const std::string coil = MicrohenryText(centre.lHenries);
    if (centre.lHenries > largest) {
        return "no match: the coil, " + coil + ", is above the largest that matches" + at + ", " +
               MicrohenryText(largest);
    }
    if (branch == calc::CoilMatchBranch::LowerQ) {
        // The lower-Q way ends where the smaller resistance's section has
        // no Q left: X = sqrt(Rmin (Rmax - Rmin)).
        const double low = std::min(r1, r2);
        const double high = std::max(r1, r2);
        // For example, with 3000 and 50 ohms, X = sqrt(50 x 2950), about 384 ohms. At 7 MHz, omega
        // is about 43.98e6, so the smallest coil is about 8.73 uH.
        const double smallest = std::sqrt(low * (high - low)) / omega;
        return "no match: the coil, " + coil +
               ", is below the smallest that matches the centre's lower-Q way" + at + ", " +
               MicrohenryText(smallest);
    }
    // The coil lies within both bounds, yet no pi matched it.
    return "no match: the coil, " + coil + ", matches no pi" + at;
}

}  // namespace

// emplace replaces any earlier bandEdges on the record. The edge frequencies are set before the
// status check, so a row whose centre was not designed still shows the edges it would have
// matched.
void MatchBandEdges(DesignRecord& record, double lowMhz, double highMhz,
                    std::optional<double> antennaWatts) {
    BandEdgesRecord& band = record.bandEdges.emplace();
    band.edges[kLowEdge].frequencyMhz = lowMhz;
    band.edges[kHighEdge].frequencyMhz = highMhz;
    if (record.status != DesignStatus::Designed) {
        band.noEdges = "the centre was not designed (" + std::string(StatusName(record.status)) +
                       "): it has no coil to match at the edges";
        // Each edge carries the same reason as the band.
        for (EdgeMatch& edge : band.edges) edge.noMatch = band.noEdges;
        return;
    }
    band.hasEdges = true;
    const TankRecord& tank = record.tank;
    // The centre's C1 setting comes from its C1 result through the tank, in the same way as each
    // edge's.
    band.c1SettingPf = tank.SettingPf(record.results[kPiC1].number);
    // The centre's stress uses the same power as the edges' stress, so the summary can compare
    // them.
    if (antennaWatts) band.stress = calc::AnalyzeStress(record.network, *antennaWatts);

    const calc::PiNetworkComponents& centre = record.network;
    // Matched the way the centre was, so that C1 and C2 move smoothly from it.
    const calc::CoilMatchBranch branch = calc::BranchOfLoadedQ(centre.plateOhms, centre.antennaOhms,
                                                               record.results[kPiQ0Result].number);
    for (EdgeMatch& edge : band.edges) {
        const double hz = edge.frequencyMhz * kHzPerMhz;
        const calc::CoilMatch match =
            calc::MatchWithCoil(centre.plateOhms, centre.antennaOhms, hz, centre.lHenries, branch);
        edge.matched = match.matched;
        if (!match.matched) {
            // An edge that did not match keeps the default network, capacitances and stress; only
            // its reason is filled.
            edge.noMatch = NoMatchReason(centre, hz, branch);
            continue;
        }
        // The copy keeps the centre's coil and resistances. Only the frequency and the two
        // capacitors change.
        edge.network = centre;
        edge.network.frequencyHz = hz;
        edge.network.c1Farads = match.c1Farads;
        edge.network.c2Farads = match.c2Farads;
        edge.network.twoPi = calc::kExactTwoPi;
        edge.loadedQ = match.loadedQ;
        edge.c1Pf = match.c1Farads * kPfPerFarad;
        edge.c1SettingPf = tank.SettingPf(edge.c1Pf);
        edge.c2Pf = match.c2Farads * kPfPerFarad;
        if (antennaWatts) edge.stress = calc::AnalyzeStress(edge.network, *antennaWatts);
    }
}

// Every row counts in bands. Only rows with edges feed the ranges, and each of those adds its
// centre plus each matched edge. Because designs starts at 0, the first value added seeds both the
// minimum and the maximum. Without that, the zero the fields start with would stay as the minimum.
void BandSummary::Count(const DesignRecord& record) {
    ++bands;
    if (!record.bandEdges || !record.bandEdges->hasEdges) return;
    const BandEdgesRecord& band = *record.bandEdges;
    ++bandsWithEdges;
    // Overwritten by each band that has edges, so it holds the value of the last one counted.
    capacitorMinPf = record.tank.capacitorMinPf;
    const auto add = [this](double c1SettingPf, double c2Pf,
                            const std::optional<calc::PiNetworkStress>& stress) {
        // For example, a first C2 of 120 pF sets both the minimum and the maximum to 120. A later
        // C2 of 90 pF lowers the minimum to 90 and leaves the maximum at 120.
        const bool first = designs == 0;
        ++designs;
        c1SettingMinPf = first ? c1SettingPf : std::min(c1SettingMinPf, c1SettingPf);
        c1SettingMaxPf = first ? c1SettingPf : std::max(c1SettingMaxPf, c1SettingPf);
        c2MinPf = first ? c2Pf : std::min(c2MinPf, c2Pf);
        c2MaxPf = first ? c2Pf : std::max(c2MaxPf, c2Pf);
        if (stress) {
            c1PeakVolts =
                first ? stress->c1.peakVolts : std::max(c1PeakVolts, stress->c1.peakVolts);
            c2PeakVolts =
                first ? stress->c2.peakVolts : std::max(c2PeakVolts, stress->c2.peakVolts);
        }
    };
    // The centre is counted with its own C2 result and the C1 setting worked out by
    // MatchBandEdges.
    add(band.c1SettingPf, record.results[kPiC2].number, band.stress);
    for (const EdgeMatch& edge : band.edges) {
        if (!edge.matched) {
            ++edgesNotMatched;
            continue;
        }
        ++edgesMatched;
        add(edge.c1SettingPf, edge.c2Pf, edge.stress);
    }
}

}  // namespace tavilo::cli
