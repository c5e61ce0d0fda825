// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A network's harmonic attenuation held against a limit on spurious
// emissions, in dB below the carrier.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "calc/network_analysis.h"

namespace tavilo::calc {

// The common rule for spurious emissions: 43 + 10 log10(P) dB below the
// carrier, for a carrier of P watts. NaN for a negative or NaN power. The
// rules below cap it.
double CommonSpuriousLimitDb(double carrierWatts);

// The rules a limit can be taken from, each with its rows by frequency.
enum class SpuriousRule {
    // The international rule: ITU Radio Regulations, Appendix 3, Table II
    // (spurious domain emission limits). Below 30 MHz, the amateur service's
    // row: 43 + 10 log10(PEP) or 50 dBc, whichever is less stringent. From
    // 30 MHz up, the row of all services not listed otherwise, which the
    // amateur service above 30 MHz shares: 43 + 10 log10(P) or 70 dBc,
    // whichever is less stringent.
    Itu,
    // The US amateur rule, 47 CFR 97.307. (d): below 30 MHz, at least 43 dB
    // below the mean power of the fundamental (transmitters installed after
    // 1 January 2003). (e): from 30 to 225 MHz, at least 60 dB; a transmitter
    // of 25 W or less must keep a spurious emission at or below 25 uW and
    // 40 dB below the fundamental, but need not reduce it below 10 uW. It
    // sets no figure above 225 MHz.
    Fcc,
};

// What a rule asks of one design.
struct RuleLimit {
    enum class Outcome {
        Limit,          // limitDb holds the limit, 0 dB or more
        NoFigure,       // the rule sets none at this frequency (or it is NaN)
        NeedsPower,     // the rule's row needs the carrier's power
        PowerTooSmall,  // the rule's formula falls below 0 dB at this power
    };
    Outcome outcome = Outcome::NoFigure;
    double limitDb = 0.0;  // NaN unless outcome is Limit
    // The row that applied, as a reader would quote it: where it is written
    // and what it asks. "" without one.
    std::string_view source;
    std::string_view formula;
};

// The limit of the rule for a carrier at frequencyHz of carrierWatts (mean
// power; for the international rule below 30 MHz, PEP, the same for a
// carrier). The boundaries belong to the upper row: 30 MHz is above 30 MHz.
RuleLimit SpuriousLimitByRule(SpuriousRule rule, double frequencyHz,
                              std::optional<double> carrierWatts);

// Whether the rule gives a limit of 0 dB or more at every frequency it covers
// for a carrier of this power. Below SmallestCarrierWatts some row's formula
// asks for a negative attenuation, which means nothing.
bool RuleHoldsAtPower(SpuriousRule rule, double carrierWatts);
double SmallestCarrierWatts(SpuriousRule rule);

// The harmonics held against a limit: the 2nd and 3rd, which a pi network
// attenuates least.
inline constexpr int kLimitCheckedHarmonics = 2;

struct HarmonicLimitCheck {
    int harmonic = 0;            // n
    double attenuationDb = 0.0;  // the network's attenuation at n f
    double marginDb = 0.0;       // attenuation - limit: negative when it falls short
    bool meetsLimit = false;     // attenuation >= limit; false when either is NaN
};

// The 2nd and 3rd harmonics of the analysis against limitDb. A network that
// could not be analysed meets no limit.
std::array<HarmonicLimitCheck, kLimitCheckedHarmonics> CheckHarmonicsAgainstLimit(
    const PiNetworkAnalysis& analysis, double limitDb);

}  // namespace tavilo::calc
