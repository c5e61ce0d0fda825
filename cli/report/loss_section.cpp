// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The loss section's fields and its text block.
#include "cli/report/loss_section.h"

#include <cmath>
#include <string>

#include "cli/report/analysis_sections.h"
#include "text/number_text.h"
#include "text/readable_number.h"
#include "text/text_table.h"

namespace tavilo::cli::report {

namespace {

// The analysis of a designed network made with losses, or none.
const NetworkReport* LossyReportOf(const Source& source) {
    // Every loss reader goes through this, so a row that is not designed or was made without
    // losses has every loss field absent and no text block.
    const NetworkReport* report = DesignedAnalysis(source);
    return report != nullptr && report->losses ? report : nullptr;
}

// A quality, absent for a lossless part (an infinite Q has no JSON number).
template <double calc::PartQuality::*Member>
Value ReadQuality(const Source& source, std::size_t) {
    const NetworkReport* report = LossyReportOf(source);
    if (report == nullptr) return Value::Absent();
    const double quality = report->losses->quality.*Member;
    // An infinite Q marks a lossless part; JSON has no number for it, so the field is left out,
    // and the text shows "lossless" in its place.
    return std::isinf(quality) ? Value::Absent() : Value::Of(quality);
}

// Reads one double member of the network's components, chosen at compile time, such as a loss
// resistance.
template <double calc::PiNetworkComponents::*Member>
Value ReadNetwork(const Source& source, std::size_t) {
    const NetworkReport* report = LossyReportOf(source);
    return report != nullptr ? Value::Of(report->network.*Member) : Value::Absent();
}

Value ReadEfficiencyPercent(const Source& source, std::size_t) {
    const NetworkReport* report = LossyReportOf(source);
    // Efficiency is held as a fraction, so 0.975 is reported as 97.5.
    return report != nullptr ? Value::Of(report->analysis.efficiency * 100.0) : Value::Absent();
}

Value ReadDesignMatchError(const Source& source, std::size_t) {
    const NetworkReport* report = LossyReportOf(source);
    return report != nullptr ? Value::Of(report->losses->designMatchError) : Value::Absent();
}

Value ReadRematched(const Source& source, std::size_t) {
    const NetworkReport* report = LossyReportOf(source);
    // A boolean that is present whenever losses were given, whether or not C1 and C2 were matched
    // again.
    return report != nullptr ? Value::Of(report->losses->rematched) : Value::Absent();
}

// C1 (index 0) or C2 (1) matched again, in pF.
Value ReadRematchedPf(const Source& source, std::size_t index) {
    const NetworkReport* report = LossyReportOf(source);
    if (report == nullptr || !report->losses->rematched) return Value::Absent();
    // Farads to picofarads: 1.5e-10 F is reported as 150 pF, and only after a rematch.
    const double farads = index == 0 ? report->network.c1Farads : report->network.c2Farads;
    return Value::Of(farads * 1e12);
}

// The watts lost in C1 (0), L (1) or C2 (2), at the power asked for.
Value ReadLossWatts(const Source& source, std::size_t index) {
    const NetworkReport* report = LossyReportOf(source);
    if (report == nullptr || !report->stress) return Value::Absent();
    const calc::PiNetworkStress& stress = *report->stress;
    // Index 0 picks C1, 1 picks L, and any other index picks C2; without stress the field is
    // absent.
    const calc::ComponentStress& part = index == 0 ? stress.c1 : index == 1 ? stress.l : stress.c2;
    return Value::Of(part.lossWatts);
}

std::string QualityText(double quality) {
    // Pairs with ReadQuality: an infinite Q is shown as a word rather than a number.
    return std::isinf(quality) ? std::string("lossless") : text::ShortestText(quality);
}

std::string Ohms(double ohms) {
    // Four significant digits, the precision every resistance and every loss in this block uses.
    return text::Significant(ohms, 4) + " ohms";
}

void AppendLossText(std::string& out, const Section&, const Source& source) {
    const NetworkReport* report = LossyReportOf(source);
    if (report == nullptr) return;
    const LossReport& losses = *report->losses;
    const calc::PiNetworkComponents& network = report->network;
    out += "\nLosses (coil Q " + QualityText(losses.quality.coilQ) + ", capacitor Q " +
           QualityText(losses.quality.capacitorQ) + "; resistances in series, set at f)\n";
    text::TextTable table;
    table.LeftAlign(1);
    table.AddRow({"Efficiency", text::Decimals(report->analysis.efficiency * 100.0, 3) +
                                    " % (power into the antenna / power from the plate)"});
    // A pi-L is told apart by a nonzero L2; only then do the resistance and loss rows name L2.
    const bool piL = network.l2Henries != 0.0;
    table.AddRow(
        {"Loss resistances", "C1 " + Ohms(network.c1LossOhms) + ", L " + Ohms(network.lLossOhms) +
                                 ", C2 " + Ohms(network.c2LossOhms) +
                                 (piL ? ", L2 " + Ohms(network.l2LossOhms) : std::string())});
    table.AddRow({"Match error from the losses",
                  text::Scientific(losses.designMatchError, 1) +
                      (losses.rematched ? " (before C1 and C2 were matched again)"
                                        : " (--rematch solves C1 and C2 again)")});
    // The matched values row appears only after a rematch, the same rule ReadRematchedPf keeps for
    // JSON and CSV.
    if (losses.rematched) {
        table.AddRow({"Matched again", "C1 " + text::Decimals(network.c1Farads * 1e12, 6) +
                                           " pF, C2 " + text::Decimals(network.c2Farads * 1e12, 6) +
                                           " pF, with L kept"});
    }
    // The lost watts need the stress; without it this row is left out.
    if (report->stress) {
        const calc::PiNetworkStress& stress = *report->stress;
        table.AddRow({"Lost at " + text::ShortestText(stress.antennaWatts) + " W",
                      "C1 " + text::Significant(stress.c1.lossWatts, 4) + " W, L " +
                          text::Significant(stress.l.lossWatts, 4) + " W, C2 " +
                          text::Significant(stress.c2.lossWatts, 4) + " W" +
                          (piL ? ", L2 " + text::Significant(stress.l2.lossWatts, 4) + " W"
                               : std::string())});
    }
    table.AppendTo(out);
}

}  // namespace

Section LossSection() {
    // No heading, because AppendLossText writes its own, built from the coil and capacitor
    // qualities.
    Section section{"losses", {}, AppendLossText, ""};
    // Left out of JSON when absent: no losses were given, a part is
    // lossless, nothing was matched again, or no power was given.
    const std::string null;
    using N = calc::PiNetworkComponents;
    // The rematched rows pass 0 and 1 to ReadRematchedPf, and the watt rows pass 0 to 2 to
    // ReadLossWatts, picking the parts as those readers map them.
    section.fields = {
        {"losses/coil_q", "coil_q", "", "", ReadQuality<&calc::PartQuality::coilQ>, 0, null},
        {"losses/cap_q", "cap_q", "", "", ReadQuality<&calc::PartQuality::capacitorQ>, 0, null},
        {"losses/efficiency_percent", "efficiency_percent", "", "", ReadEfficiencyPercent, 0, null},
        {"losses/loss_ohms/c1", "c1_loss_ohms", "", "", ReadNetwork<&N::c1LossOhms>, 0, null},
        {"losses/loss_ohms/l", "l_loss_ohms", "", "", ReadNetwork<&N::lLossOhms>, 0, null},
        {"losses/loss_ohms/c2", "c2_loss_ohms", "", "", ReadNetwork<&N::c2LossOhms>, 0, null},
        {"losses/design_match_error", "loss_match_error", "", "", ReadDesignMatchError, 0, null},
        {"losses/rematched", "rematched", "", "", ReadRematched, 0, null},
        {"losses/rematched_c1_pf", "rematched_c1_pf", "", "", ReadRematchedPf, 0, null},
        {"losses/rematched_c2_pf", "rematched_c2_pf", "", "", ReadRematchedPf, 1, null},
        {"losses/loss_w/c1", "loss_w_c1", "", "", ReadLossWatts, 0, null},
        {"losses/loss_w/l", "loss_w_l", "", "", ReadLossWatts, 1, null},
        {"losses/loss_w/c2", "loss_w_c2", "", "", ReadLossWatts, 2, null},
    };
    return section;
}

}  // namespace tavilo::cli::report
