// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The network report, made by the analysis of calc/.
#include "cli/jobs/network_report.h"

#include <limits>

#include "calc/lossy_match.h"
#include "text/number_text.h"
#include "text/readable_number.h"

namespace tavilo::cli {

namespace {

// Both ReportOnNetwork and SpuriousLimitProblem ask the rule through this, at the network's
// frequency and with the --power given (possibly none), so the check and the report agree.
calc::RuleLimit RuleLimitFor(const calc::PiNetworkComponents& network,
                             const AnalysisSettings& settings, calc::SpuriousRule rule) {
    return calc::SpuriousLimitByRule(rule, network.frequencyHz, settings.antennaWatts);
}

}  // namespace

std::string_view SpuriousRuleName(const std::optional<calc::SpuriousRule>& rule) {
    // A limit given as a number has no rule; a rule outside the two named gives an empty name.
    if (!rule) return "given";
    switch (*rule) {
        case calc::SpuriousRule::Itu:
            return "itu";
        case calc::SpuriousRule::Fcc:
            return "fcc";
    }
    return {};
}

calc::PartQuality AnalysisSettings::Quality() const {
    constexpr double kLossless = std::numeric_limits<double>::infinity();
    return {coilQ.value_or(kLossless), capacitorQ.value_or(kLossless)};
}

// Losses first replace the network analysed; then the analysis, the stress and the spurious checks
// all run on that network, so they describe the lossy or rematched one rather than the lossless
// design.
std::optional<NetworkReport> ReportOnNetwork(const calc::PiNetworkComponents& design,
                                             const AnalysisSettings& settings) {
    NetworkReport report;
    report.network = design;
    if (settings.HasLosses()) {
        LossReport losses;
        losses.quality = settings.Quality();
        report.network = calc::WithLosses(design, losses.quality);
        // The error is measured on the design with losses added but C1 and C2 unchanged, before
        // any rematch replaces the network.
        losses.designMatchError = calc::AnalyzePiNetwork(report.network).match.relativeError;
        if (settings.rematch) {
            const std::optional<calc::PiNetworkComponents> matched =
                calc::RematchWithLosses(design, losses.quality);
            // No lossy match: the whole report is dropped, not just the losses.
            if (!matched) return std::nullopt;
            report.network = *matched;
            losses.rematched = true;
        }
        report.losses = losses;
    }
    const calc::PiNetworkComponents& network = report.network;
    report.analysis = calc::AnalyzePiNetwork(network);
    if (settings.antennaWatts) {
        report.stress = calc::AnalyzeStress(network, *settings.antennaWatts);
    }
    if (settings.spuriousLimit) {
        const SpuriousLimitChoice& choice = *settings.spuriousLimit;
        SpuriousReport spurious;
        spurious.rule = choice.rule;
        spurious.limitDb = choice.db;
        // For a number given, limitDb stays choice.db and source, formula and ruleText stay empty.
        if (choice.rule) {
            const calc::RuleLimit limit = RuleLimitFor(network, settings, *choice.rule);
            // SpuriousLimitProblem has refused a design that gets no limit.
            if (limit.outcome != calc::RuleLimit::Outcome::Limit) return report;
            spurious.limitDb = limit.limitDb;
            spurious.source = limit.source;
            spurious.formula = limit.formula;
            spurious.ruleText = std::string(limit.source) + ": " + std::string(limit.formula);
        }
        // Each harmonic of the analysis is checked against the one limit in dB.
        spurious.checks = calc::CheckHarmonicsAgainstLimit(report.analysis, spurious.limitDb);
        report.spurious = spurious;
    }
    return report;
}

std::optional<std::string> SpuriousLimitProblem(const calc::PiNetworkComponents& network,
                                                const AnalysisSettings& settings) {
    // Only a rule can fail to apply: no limit choice, or a number of dB, is never a problem.
    if (!settings.spuriousLimit || !settings.spuriousLimit->rule) return std::nullopt;
    const calc::SpuriousRule rule = *settings.spuriousLimit->rule;
    const calc::RuleLimit limit = RuleLimitFor(network, settings, rule);
    // The option is named as typed: the international rule is --spurious-limit auto.
    const std::string option =
        "--spurious-limit " + std::string(rule == calc::SpuriousRule::Itu ? "auto" : "fcc");
    switch (limit.outcome) {
        case calc::RuleLimit::Outcome::Limit:
            return std::nullopt;
        case calc::RuleLimit::Outcome::NoFigure:
            return option + ": the rule sets no limit at " +
                   text::FrequencyText(network.frequencyHz) +
                   (rule == calc::SpuriousRule::Fcc ? " (it covers up to 225 MHz)" : "");
        // The outcome asks for a power: the message names the option that supplies it.
        case calc::RuleLimit::Outcome::NeedsPower:
            return option + " needs --power W";
        case calc::RuleLimit::Outcome::PowerTooSmall:
            // With no --power given, the text reads 0.
            return option + ": --power " + text::ShortestText(settings.antennaWatts.value_or(0.0)) +
                   " W is too small for the rule at " + text::FrequencyText(network.frequencyHz) +
                   ": its limit would be below 0 dB";
    }
    // Reached only for an outcome outside the four handled.
    return std::nullopt;
}

}  // namespace tavilo::cli
