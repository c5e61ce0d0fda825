// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// What one design run gives back: its status, the numbers behind the texts a
// window shows, and those texts.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/coil_accuracy.h"
#include "calc/network_analysis.h"
#include "cli/jobs/band_edges.h"
#include "cli/jobs/network_report.h"

namespace tavilo::cli {

enum class DesignStatus {
    Designed,     // the command wrote its results
    Q0TooLow,     // the Q0 prompt was answered with Cancel: nothing written
    NotDesigned,  // a result (or the Q0 bound) is not a finite number
};

// The status as the machine formats write it.
inline std::string_view StatusName(DesignStatus status) {
    switch (status) {
        case DesignStatus::Designed:
            break;
        case DesignStatus::Q0TooLow:
            return "q0-too-low";
        case DesignStatus::NotDesigned:
            return "not-designed";
    }
    return "designed";
}

// One result: the double the command computed and the text the window shows.
struct ResultValue {
    double number = 0.0;
    std::string text;
};

// What the tube and the wiring bring to a pi design (pi, analyze, bands).
struct TankRecord {
    // The plate impedance was worked out from the operating point.
    bool fromOperatingPoint = false;
    double plateVolts = 0.0;
    double plateAmps = 0.0;
    std::string_view tubeClass;  // "A", "AB", "B" or "C"
    double k = 0.0;              // the class's constant, or the one given
    double plateOhms = 0.0;      // plateVolts / (k * plateAmps)
    std::string plateText;       // the field text the design went on with
    // Capacitance at the plate that is not the capacitor's: C1 is the total.
    double tubeCoutPf = 0.0;
    double strayPf = 0.0;
    double capacitorMinPf = 0.0;  // the capacitor's own minimum
    bool HasPlateCapacitance() const { return tubeCoutPf != 0.0 || strayPf != 0.0; }
    // The capacitor's setting for a total C1 at the plate: less the tube's
    // and the wiring's capacitance.
    double SettingPf(double c1Pf) const { return c1Pf - tubeCoutPf - strayPf; }
};

// The pi-L's L section: from Rm, where the pi ends, down to the antenna.
struct PiLRecord {
    double middleOhms = 0.0;  // Rm
    double piC2Pf = 0.0;      // the pi's own C2, before the L section's shunt joins it
    double shuntPf = 0.0;     // the L section's shunt capacitance, merged into C2
};

// Reused from row to row, so that a batch does not allocate for every row.
struct DesignRecord {
    static constexpr std::size_t kMaxResults = 8;

    DesignStatus status = DesignStatus::Designed;
    bool hasQ0Bound = false;
    double q0Bound = 0.0;
    bool q0Raised = false;  // the prompt came and was answered with OK
    double capMinPf = 0.0;  // the form's minimum C1 for this design (pi only)
    // The prompt's text when the prompt came and stopped the design; the
    // cause, in a person's words, when a result is not a number.
    std::string message;
    std::size_t resultCount = 0;
    std::array<ResultValue, kMaxResults> results;  // in the job's result order

    // Pi, when designed: the solver held C1 at the capacitor's minimum and
    // worked Q0 out again (so Q0 is not the one asked for).
    bool c1AtMinimum = false;
    // Pi, when designed: the network the command designed, in ohms, hertz,
    // farads and henries, as the solver gave it.
    calc::PiNetworkComponents network;
    // Pi: the operating point and the capacitance at the plate.
    TankRecord tank;
    // Pi-L, when designed: the L section after the pi.
    std::optional<PiLRecord> piL;
    // Analyze, when designed.
    std::optional<NetworkReport> analysis;
    // Turns and inductance: the winding against the current sheet.
    std::optional<calc::CoilAccuracy> coilAccuracy;
    // Bands with --edges: the band's edges with the centre's coil; and, in
    // the one record written after the rows, the summary over them.
    std::optional<BandEdgesRecord> bandEdges;
    std::optional<BandSummary> bandSummary;
};

}  // namespace tavilo::cli
