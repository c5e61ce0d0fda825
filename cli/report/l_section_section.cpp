// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The L section's fields and its text block.
#include "cli/report/l_section_section.h"

#include <string>

#include "cli/jobs/pil_job.h"
#include "cli/report/analysis_sections.h"
#include "text/number_text.h"
#include "text/readable_number.h"
#include "text/text_table.h"

namespace tavilo::cli::report {

namespace {

// Returns the pi-L record of a designed row, or null for any other status or for a network without
// an L section; every reader below starts here, so such rows have every field absent and no text
// block.
const PiLRecord* PiLOf(const Source& source) {
    const DesignRecord& record = source.record;
    if (record.status != DesignStatus::Designed || !record.piL) return nullptr;
    return &*record.piL;
}

// Reads one double member of the pi-L record, chosen at compile time, so one function serves each
// such field.
template <double PiLRecord::*Member>
Value PiLNumber(const Source& source, std::size_t) {
    const PiLRecord* piL = PiLOf(source);
    return piL != nullptr ? Value::Of(piL->*Member) : Value::Absent();
}

// Needs a pi-L design, its analysis and the stress within it; when any of these is missing, every
// L2 stress field is absent.
const calc::ComponentStress* L2StressOf(const Source& source) {
    const NetworkReport* report = DesignedAnalysis(source);
    if (PiLOf(source) == nullptr || report == nullptr || !report->stress) return nullptr;
    return &report->stress->l2;
}

// L2's stress: V rms, V peak, A rms, A peak, VA reactive.
Value ReadL2Stress(const Source& source, std::size_t index) {
    const calc::ComponentStress* l2 = L2StressOf(source);
    if (l2 == nullptr) return Value::Absent();
    // The order matches the indexes 0 to 4 that the field rows below pass in.
    const double values[] = {l2->rmsVolts, l2->peakVolts, l2->rmsAmps, l2->peakAmps,
                             l2->reactiveVoltAmps};
    return Value::Of(values[index]);
}

Value ReadL2LossOhms(const Source& source, std::size_t) {
    const NetworkReport* report = DesignedAnalysis(source);
    // The loss resistance is reported only when the analysis has losses; without them the field is
    // absent rather than zero.
    if (PiLOf(source) == nullptr || report == nullptr || !report->losses) return Value::Absent();
    return Value::Of(report->network.l2LossOhms);
}

Value ReadL2LossWatts(const Source& source, std::size_t) {
    const calc::ComponentStress* l2 = L2StressOf(source);
    // Needs both the stress, for the power, and losses in the analysis; either one missing leaves
    // the field absent.
    if (l2 == nullptr || !source.record.analysis->losses) return Value::Absent();
    return Value::Of(l2->lossWatts);
}

void AppendLSectionText(std::string& out, const Section&, const Source& source) {
    const PiLRecord* piL = PiLOf(source);
    if (piL == nullptr) return;
    const DesignRecord& record = source.record;
    out += "\nThe L section, from Rm " + text::ShortestText(piL->middleOhms) +
           " ohms down to the antenna\n";
    text::TextTable table;
    table.LeftAlign(1);
    // The total C2 from the results is shown next to the two parts it is made of: the pi's own C2
    // and the shunt capacitance across Rm.
    table.AddRow({"C2", text::Decimals(record.results[kPiC2].number, 6) +
                            " pF = " + text::Decimals(piL->piC2Pf, 6) + " pF of the pi + " +
                            text::Decimals(piL->shuntPf, 6) + " pF across Rm"});
    table.AddRow({"L2", text::Decimals(record.results[kPilL2].number, 6) +
                            " uH in series toward the antenna (QL " +
                            text::Decimals(record.results[kPilQL].number, 6) + ")"});
    // The stress row appears only when L2StressOf finds stress, and its lost watts are added only
    // with losses, the same rule ReadL2LossWatts keeps.
    if (const calc::ComponentStress* l2 = L2StressOf(source)) {
        std::string line = text::Significant(l2->rmsVolts, 4) + " V rms, " +
                           text::Significant(l2->peakVolts, 4) + " V peak, " +
                           text::Significant(l2->rmsAmps, 4) + " A rms, " +
                           text::Significant(l2->reactiveVoltAmps, 4) + " VA reactive";
        if (record.analysis->losses) line += ", " + text::Significant(l2->lossWatts, 4) + " W lost";
        table.AddRow({"L2 at " + text::ShortestText(record.analysis->stress->antennaWatts) + " W",
                      std::move(line)});
    }
    table.AppendTo(out);
}

}  // namespace

Section LSectionSection() {
    // No heading, because AppendLSectionText writes its own, and the fields carry no labels
    // because that layout shows them.
    Section section{"l_section", {}, AppendLSectionText, ""};
    // Left out of JSON when absent: no power, no losses, or no design.
    const std::string null;
    // The stress rows pass 0 to 4 as the index ReadL2Stress picks its value with; the CSV column
    // names differ from the JSON keys.
    section.fields = {
        {"l_section/pi_c2_pf", "pi_c2_pf", "", "", PiLNumber<&PiLRecord::piC2Pf>, 0, null},
        {"l_section/shunt_pf", "l_section_shunt_pf", "", "", PiLNumber<&PiLRecord::shuntPf>, 0,
         null},
        {"l_section/l2_loss_ohms", "l2_loss_ohms", "", "", ReadL2LossOhms, 0, null},
        {"l_section/l2_stress/rms_v", "l2_rms_v", "", "", ReadL2Stress, 0, null},
        {"l_section/l2_stress/peak_v", "l2_peak_v", "", "", ReadL2Stress, 1, null},
        {"l_section/l2_stress/rms_a", "l2_rms_a", "", "", ReadL2Stress, 2, null},
        {"l_section/l2_stress/peak_a", "l2_peak_a", "", "", ReadL2Stress, 3, null},
        {"l_section/l2_stress/reactive_va", "l2_reactive_va", "", "", ReadL2Stress, 4, null},
        {"l_section/l2_loss_w", "loss_w_l2", "", "", ReadL2LossWatts, 0, null},
    };
    return section;
}

}  // namespace tavilo::cli::report
