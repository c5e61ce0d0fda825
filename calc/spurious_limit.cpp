// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Spurious-emission limits.
#include "calc/spurious_limit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavilo::calc {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kThirtyMHz = 30e6;
constexpr double kUsVhfTopHz = 225e6;
constexpr double kUsSmallTransmitterWatts = 25.0;

RuleLimit Limit(double db, std::string_view source, std::string_view formula) {
    if (!(db >= 0.0)) return {RuleLimit::Outcome::PowerTooSmall, kNaN, source, formula};
    return {RuleLimit::Outcome::Limit, db, source, formula};
}

RuleLimit ItuLimit(double frequencyHz, std::optional<double> carrierWatts) {
    if (std::isnan(frequencyHz)) return {RuleLimit::Outcome::NoFigure, kNaN, {}, {}};
    const bool below30 = frequencyHz < kThirtyMHz;
    const std::string_view source = below30 ? "ITU RR Appendix 3 (amateur service below 30 MHz)"
                                            : "ITU RR Appendix 3 (services from 30 MHz up)";
    const std::string_view formula = below30 ? "43 + 10 log10(PEP) dB or 50 dB whichever is less"
                                             : "43 + 10 log10(P) dB or 70 dB whichever is less";
    if (!carrierWatts) return {RuleLimit::Outcome::NeedsPower, kNaN, source, formula};
    // "Whichever is less stringent": the smaller attenuation.
    return Limit(std::min(CommonSpuriousLimitDb(*carrierWatts), below30 ? 50.0 : 70.0), source,
                 formula);
}

RuleLimit FccLimit(double frequencyHz, std::optional<double> carrierWatts) {
    if (std::isnan(frequencyHz) || frequencyHz > kUsVhfTopHz) {
        return {RuleLimit::Outcome::NoFigure, kNaN, {}, {}};
    }
    if (frequencyHz < kThirtyMHz) return Limit(43.0, "47 CFR 97.307(d) (below 30 MHz)", "43 dB");
    // Without a power the transmitter is taken to be above 25 W, as a tube
    // transmitter is: its figure is also the strictest of the row.
    if (!carrierWatts || *carrierWatts > kUsSmallTransmitterWatts) {
        return Limit(60.0, "47 CFR 97.307(e) (30 to 225 MHz above 25 W)", "60 dB");
    }
    // At most 25 uW and at least 40 dB below, but never below 10 uW: in dB
    // below a carrier of P watts, max(40, 10 log10(P / 25 uW)) capped at
    // 10 log10(P / 10 uW). It meets the 60 dB of larger transmitters at 25 W.
    const double watts = *carrierWatts;
    const double db = std::min(std::max(40.0, 10.0 * std::log10(watts / 25e-6)),
                               10.0 * std::log10(watts / 10e-6));
    return Limit(db, "47 CFR 97.307(e) (30 to 225 MHz at 25 W or less)",
                 "40 dB and at most 25 uW but not below 10 uW");
}

}  // namespace

double CommonSpuriousLimitDb(double carrierWatts) {
    return 43.0 + 10.0 * std::log10(carrierWatts);
}

RuleLimit SpuriousLimitByRule(SpuriousRule rule, double frequencyHz,
                              std::optional<double> carrierWatts) {
    switch (rule) {
        case SpuriousRule::Itu:
            return ItuLimit(frequencyHz, carrierWatts);
        case SpuriousRule::Fcc:
            return FccLimit(frequencyHz, carrierWatts);
    }
    return {};
}

bool RuleHoldsAtPower(SpuriousRule rule, double carrierWatts) {
    // One frequency of each row that depends on the power.
    for (const double frequencyHz : {1e6, kThirtyMHz}) {
        if (SpuriousLimitByRule(rule, frequencyHz, carrierWatts).outcome ==
            RuleLimit::Outcome::PowerTooSmall) {
            return false;
        }
    }
    return true;
}

double SmallestCarrierWatts(SpuriousRule rule) {
    switch (rule) {
        case SpuriousRule::Itu:
            return std::pow(10.0, -4.3);  // 43 + 10 log10(P) = 0
        case SpuriousRule::Fcc:
            return 10e-6;  // 10 log10(P / 10 uW) = 0 from 30 to 225 MHz
    }
    return 0.0;
}

std::array<HarmonicLimitCheck, kLimitCheckedHarmonics> CheckHarmonicsAgainstLimit(
    const PiNetworkAnalysis& analysis, double limitDb) {
    std::array<HarmonicLimitCheck, kLimitCheckedHarmonics> checks;
    for (int i = 0; i < kLimitCheckedHarmonics; ++i) {
        const HarmonicAttenuation& harmonic = analysis.harmonics[static_cast<std::size_t>(i)];
        HarmonicLimitCheck& check = checks[static_cast<std::size_t>(i)];
        check.harmonic = harmonic.harmonic;
        check.attenuationDb = harmonic.attenuationDb;
        check.marginDb = harmonic.attenuationDb - limitDb;
        // Ordered: a NaN attenuation or limit does not pass.
        check.meetsLimit = harmonic.attenuationDb >= limitDb;
    }
    return checks;
}

}  // namespace tavilo::calc
