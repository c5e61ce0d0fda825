// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The analysis as text.
#include "cli/output_analysis_text.h"

#include <cmath>
#include <string_view>

#include "cli/number_text.h"
#include "cli/readable_number.h"
#include "cli/text_table.h"

namespace tavilo::cli {

namespace {

// Picks "nd" for 2, "rd" for 3 and "th" for every other n, so 2 gives "2nd" and 5 gives "5th".
std::string Ordinal(int n) {
    const std::string_view suffix = n == 2 ? "nd" : n == 3 ? "rd" : "th";
    return std::to_string(n) + std::string(suffix);
}

std::string ComplexOhms(std::complex<double> z) {
    // The imaginary part is written from its magnitude, and its sign goes into the joiner instead.
    // So 50 - 12.5j is written as the real part, then " - j", then 12.5 to four decimals, then "
    // ohms".
    const std::string imaginary = Decimals(std::fabs(z.imag()), 4);
    // A part that rounds to zero gets no minus sign.
    const bool negative = std::signbit(z.imag()) && !std::isnan(z.imag()) &&
                          imaginary.find_first_of("123456789") != std::string::npos;
    // A NaN imaginary part whose sign bit is set still reads " + j", because the minus sign also
    // needs !isnan.
    return Decimals(z.real(), 4) + (negative ? " - j" : " + j") + imaginary + " ohms";
}

// The half-power points; a side where the response never falls 3 dB has none.
std::string BandwidthText(const calc::HalfPowerBandwidth& band) {
    // When bandwidthHz is not NaN, both edges are written after it in parentheses, each through
    // FrequencyText.
    if (!std::isnan(band.bandwidthHz)) {
        return FrequencyText(band.bandwidthHz) + " (" + FrequencyText(band.lowerEdgeHz) + " to " +
               FrequencyText(band.upperEdgeHz) + ")";
    }
    const bool lower = !std::isnan(band.lowerEdgeHz);
    const bool upper = !std::isnan(band.upperEdgeHz);
    // With no bandwidth, equal flags mean both edges are NaN, or both are set. Either way one
    // fixed phrase is returned.
    if (lower == upper) return "none: no half-power point on either side of f";
    // Exactly one edge exists here, so the text names the missing side and the edge that was
    // found. For example, a lower edge with a NaN upper edge gives "none: no half-power point
    // above f (lower at …)".
    return std::string("none: no half-power point ") + (lower ? "above" : "below") + " f (" +
           (lower ? "lower at " + FrequencyText(band.lowerEdgeHz)
                  : "upper at " + FrequencyText(band.upperEdgeHz)) +
           ")";
}

// Two decimals and " dB", used for the harmonic, limit and margin cells alike.
std::string Db(double db) {
    return Decimals(db, 2) + " dB";
}

// A two-column table of a name and a phrase: the match rows first, then the bandwidth and the Q
// taken from it.
void AppendMatchAndBandwidth(std::string& out, const calc::PiNetworkAnalysis& analysis) {
    const calc::HalfPowerBandwidth& band = analysis.bandwidth;
    TextTable table;
    table.LeftAlign(1);  // phrases, not a column of numbers
    table.AddRow({"Plate impedance (Zin)", ComplexOhms(analysis.match.plateImpedanceOhms)});
    table.AddRow({"Match error", Scientific(analysis.match.relativeError, 1) +
                                     " (|Zin - plate impedance| / plate impedance)"});
    table.AddRow({"SWR at the plate", Decimals(analysis.match.swr, 6)});
    table.AddRow({"Half-power bandwidth", BandwidthText(band)});
    // Operating Q is NaN when there is no bandwidth, so the cell says so instead of printing a
    // number.
    table.AddRow({"Operating Q", std::isnan(band.operatingQ)
                                     ? std::string("none (no bandwidth)")
                                     : Decimals(band.operatingQ, 2) + " (frequency / bandwidth)"});
    table.AppendTo(out);
}

// One row per entry of analysis.harmonics, in that order: the ordinal, its frequency and its
// attenuation.
void AppendHarmonics(std::string& out, const calc::PiNetworkAnalysis& analysis) {
    out += "\n  Harmonics in the antenna, below the fundamental for equal plate current\n";
    TextTable table;
    for (const calc::HarmonicAttenuation& harmonic : analysis.harmonics) {
        table.AddRow({Ordinal(harmonic.harmonic), FrequencyText(harmonic.frequencyHz),
                      Db(harmonic.attenuationDb)});
    }
    table.AppendTo(out, 4);
}

// stress is passed only so that a rule-based limit can show the power it was worked out for.
void AppendSpurious(std::string& out, const SpuriousReport& spurious,
                    const std::optional<calc::PiNetworkStress>& stress) {
    out += "\n  Spurious limit " + Db(spurious.limitDb) + " below the carrier";
    // A null rule means the limit was given as a number, so there is no source or formula to show.
    if (!spurious.rule) {
        out += " (given)";
    } else {
        out += "\n  by " + std::string(spurious.source) + ":\n  " + std::string(spurious.formula);
        if (stress) out += "; P = " + ShortestText(stress->antennaWatts) + " W";
    }
    out += ",\n  held against the network's own attenuation\n";
    TextTable table;
    for (const calc::HarmonicLimitCheck& check : spurious.checks) {
        // The margin is negated on a failure so the shortfall reads as a positive number. For
        // example, a margin of -3.2 reads "FAIL, 3.20 dB short".
        const std::string verdict = check.meetsLimit ? "pass, " + Db(check.marginDb) + " to spare"
                                                     : "FAIL, " + Db(-check.marginDb) + " short";
        table.AddRow({Ordinal(check.harmonic), Db(check.attenuationDb), verdict});
    }
    // Column 2 holds the verdict phrases, which are left-aligned like the phrase column of the
    // match table.
    table.LeftAlign(2);
    table.AppendTo(out, 4);
}

void AppendStress(std::string& out, const calc::PiNetworkStress& stress) {
    out += "\n  At " + ShortestText(stress.antennaWatts) + " W into the antenna\n";
    TextTable table;
    // The header row's empty first cell sits above the part names.
    table.AddRow({"", "V rms", "V peak", "A rms", "A peak", "VA reactive"});
    // Adds one row per part, each value to four significant figures. It captures table by
    // reference so the rows land in this table.
    const auto part = [&table](std::string name, const calc::ComponentStress& c) {
        table.AddRow({std::move(name), Significant(c.rmsVolts, 4), Significant(c.peakVolts, 4),
                      Significant(c.rmsAmps, 4), Significant(c.peakAmps, 4),
                      Significant(c.reactiveVoltAmps, 4)});
    };
    // The rows come in the order C1, L, C2.
    part("C1", stress.c1);
    part("L", stress.l);
    part("C2", stress.c2);
    table.AppendTo(out, 4);
    // The plate figures follow the part table as one line.
    out += "    Plate: " + Significant(stress.plateRmsVolts, 4) + " V rms, " +
           Significant(stress.plateRmsAmps, 4) + " A rms, " + Significant(stress.plateWatts, 4) +
           " W\n";
}

}  // namespace

// Writes the heading, then one of two things. For an unanalysable network it writes the reason.
// Otherwise it writes the match, the harmonics, the optional spurious check and the stress, in
// that order.
void AppendNetworkReportText(std::string& out, const NetworkReport& report) {
    const calc::PiNetworkAnalysis& analysis = report.analysis;
    out += "\nAnalysis of this network (lossless, at the true 2 pi)\n";
    // Returns early, so no spurious check, stress or --power hint is written for a network that
    // cannot be analysed.
    if (!analysis.analyzable) {
        out +=
            "  The components do not make a network that can be analysed (a value is\n"
            "  zero, negative or not finite).\n";
        return;
    }
    AppendMatchAndBandwidth(out, analysis);
    AppendHarmonics(out, analysis);
    // report.stress is optional too; AppendSpurious uses it only for the power in the formula
    // line.
    if (report.spurious) AppendSpurious(out, *report.spurious, report.stress);
    if (report.stress) {
        AppendStress(out, *report.stress);
    } else {
        out += "\n  --power W adds the voltages and currents of C1, L and C2 at that power.\n";
    }
}

}  // namespace tavilo::cli
