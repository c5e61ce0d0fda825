// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// What analyze reports about a designed network: the analysis, and with a
// power and a spurious-emission limit, the stress and the harmonics' verdicts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/network_analysis.h"
#include "calc/spurious_limit.h"

namespace tavilo::cli {

// --spurious-limit: a number of dB below the carrier, or a rule applied at
// the design's frequency: auto (the international rule, from --power) or fcc.
struct SpuriousLimitChoice {
    std::optional<calc::SpuriousRule> rule;  // nullopt: the number given
    double db = 0.0;                         // when given as a number
};

// How the outputs name a choice's rule: "itu", "fcc" or "given".
std::string_view SpuriousRuleName(const std::optional<calc::SpuriousRule>& rule);

// The analyze options beyond those of pi.
struct AnalysisSettings {
    std::optional<double> antennaWatts;  // --power
    std::optional<SpuriousLimitChoice> spuriousLimit;
    std::optional<double> coilQ;       // --coil-q: the coil's unloaded Q
    std::optional<double> capacitorQ;  // --cap-q: each capacitor's Q
    bool rematch = false;              // --rematch: C1 and C2 solved again with the losses
    // --compare-pil: the harmonics of a pi-L made from the same inputs, its
    // intermediate resistance --rm (nullopt: the pi-L's default).
    bool comparePiL = false;
    std::optional<double> comparisonMiddleOhms;
    bool HasLosses() const { return coilQ.has_value() || capacitorQ.has_value(); }
    // The parts' quality; a Q not given is infinite (lossless).
    calc::PartQuality Quality() const;
};

// What the losses do to the design: the network analysed is the design with
// the loss resistances added, or with C1 and C2 solved again around them.
struct LossReport {
    calc::PartQuality quality;
    // |Zin - R1| / R1 of the design as solved, with the losses added: the
    // match error the losses cause.
    double designMatchError = 0.0;
    bool rematched = false;
};

struct SpuriousReport {
    double limitDb = 0.0;
    std::optional<calc::SpuriousRule> rule;  // nullopt: given
    // The rule's row that gave the limit: where it is written, what it asks.
    std::string_view source;
    std::string_view formula;
    std::string ruleText;  // "source: formula", empty when given
    std::array<calc::HarmonicLimitCheck, calc::kLimitCheckedHarmonics> checks;
};

// The harmonics of a pi-L beside those of the pi analysed.
struct PiLComparison {
    double middleOhms = 0.0;  // Rm
    // Why no pi-L was made from these inputs; empty when one was.
    std::string problem;
    std::array<double, calc::kHarmonicCount> attenuationDb{};  // n = 2 ... 5
};

struct NetworkReport {
    // The network analysed: the design's, with its losses when given.
    calc::PiNetworkComponents network;
    std::optional<LossReport> losses;
    calc::PiNetworkAnalysis analysis;
    std::optional<calc::PiNetworkStress> stress;  // with a power
    std::optional<SpuriousReport> spurious;       // with a limit (auto needs a power)
    std::optional<PiLComparison> piLComparison;   // with --compare-pil
};

// The report on the network, or, with --rematch, nullopt when no C1 and C2
// match the plate impedance around the lossy coil.
std::optional<NetworkReport> ReportOnNetwork(const calc::PiNetworkComponents& design,
                                             const AnalysisSettings& settings);

// Why ReportOnNetwork gave none, in a person's words.
inline constexpr std::string_view kNoLossyMatch =
    "with these losses no C1 and C2 present the plate impedance around this coil";

// Why the spurious limit chosen cannot be applied to a network at its
// frequency (the rule sets none there, or none for the power), or nullopt.
std::optional<std::string> SpuriousLimitProblem(const calc::PiNetworkComponents& network,
                                                const AnalysisSettings& settings);

}  // namespace tavilo::cli
