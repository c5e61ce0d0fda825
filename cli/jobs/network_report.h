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

struct NetworkReport {
    calc::PiNetworkAnalysis analysis;
    std::optional<calc::PiNetworkStress> stress;  // with a power
    std::optional<SpuriousReport> spurious;       // with a limit (auto needs a power)
};

NetworkReport ReportOnNetwork(const calc::PiNetworkComponents& network,
                              const AnalysisSettings& settings);

// Why the spurious limit chosen cannot be applied to a network at its
// frequency (the rule sets none there, or none for the power), or nullopt.
std::optional<std::string> SpuriousLimitProblem(const calc::PiNetworkComponents& network,
                                                const AnalysisSettings& settings);

}  // namespace tavilo::cli
