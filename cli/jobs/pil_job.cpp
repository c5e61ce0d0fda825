// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The pi-L job.
#include "cli/jobs/pil_job.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "calc/l_section.h"
#include "cli/command_line/option_number.h"
#include "cli/jobs/analyze_job.h"
#include "cli/jobs/design_cause.h"
#include "platform/field_text.h"
#include "text/blanks.h"
#include "text/escaped_text.h"
#include "text/number_text.h"

namespace tavilo::cli {

namespace {

// The pi's fields are copied into the same slots, so an index such as kPiPlate or kPiCaps means
// the same input in both jobs; only the slot after them, kPilMiddle, is new.
std::array<InputField, kPilInputCount> PilInputs() {
    std::array<InputField, kPilInputCount> inputs{};
    std::copy(PiJobLayout().inputs.begin(), PiJobLayout().inputs.end(), inputs.begin());
    inputs[kPilMiddle] = {"rm",
                          "rm_ohms",
                          "Intermediate resistance (Rm)",
                          "ohms",
                          InputKind::Number,
                          true,
                          true,
                          "The resistance between the pi and the L section, ohms: between the "
                          "antenna and the plate impedance; default 300"};
    return inputs;
}

// The pi's results keep their indices, but the slot kPiL is renamed L1 because the L section adds
// a second coil, L2, after QL.
std::array<ResultField, kPilResultCount> PilResults() {
    std::array<ResultField, kPilResultCount> results{};
    std::copy(PiJobLayout().results.begin(), PiJobLayout().results.end(), results.begin());
    results[kPiL] = {"l1_uh", "L1", "uH"};
    results[kPilQL] = {"q_l", "QL", ""};
    results[kPilL2] = {"l2_uh", "L2", "uH"};
    return results;
}

// The number and its text are set together so that the report and the value never disagree.
void SetResult(ResultValue& result, double number) {
    result.number = number;
    result.text = platform::FormatField(number);
}

}  // namespace

// The arrays are function statics, so they are built once, on the first call, and live as long as
// the layout built from them.
const JobLayout& PilJobLayout() {
    static const std::array<InputField, kPilInputCount> inputs = PilInputs();
    static const std::array<ResultField, kPilResultCount> results = PilResults();
    static constexpr std::array<SectionId, 6> kSections{SectionId::Tank,   SectionId::Analysis,
                                                        SectionId::Stress, SectionId::Spurious,
                                                        SectionId::Losses, SectionId::LSection};
    static const JobLayout layout{"pil", "Pi-L network", inputs, results, true,
                                  true,  kSections,      true,   false,   true};
    return layout;
}

PilJob::PilJob(platform::MemoryWindow::Responder q0Prompt, CapsChoice defaultCaps,
               AnalysisSettings settings)
    : pi_(std::move(q0Prompt), defaultCaps), settings_(settings) {}

std::optional<InputProblem> PilJob::Run(std::span<const std::string> inputs, DesignRecord& record) {
    // Both are cleared first, so a return at any step below leaves no analysis or pi-L part from
    // an earlier run in the record.
    record.analysis.reset();
    record.piL.reset();
    double middleOhms = kDefaultMiddleOhms;
    // A blank Rm takes the default of 300 ohms. Any other text must be a whole number above 0, so
    // "0" or "300 ohms" is reported against the Rm input.
    if (!text::HasOnlyBlanks(inputs[kPilMiddle])) {
        const std::optional<double> given = WholePositiveNumber(inputs[kPilMiddle]);
        if (!given) {
            return InputProblem{kPilMiddle, text::QuotedForMessage(inputs[kPilMiddle]) +
                                                " is not a number of ohms above 0"};
        }
        middleOhms = *given;
    }
    // The antenna is read here, before the pi's copy of its text is replaced by Rm. A non-finite
    // value only skips the range check below.
    const double antennaOhms = platform::ParseField(inputs[kPiAntenna]);

    // The pi ends on Rm: its antenna is Rm.
    piInputs_.assign(inputs.begin(), inputs.begin() + kPiInputCount);
    // With an antenna of 50 ohms and Rm of 300, the pi designs from the plate down to 300 ohms,
    // and the L section takes 300 down to 50.
    piInputs_[kPiAntenna] = text::ShortestText(middleOhms);
    // A problem the pi finds ends the run before any L section is worked out.
    if (auto problem = pi_.Run(piInputs_, record)) return problem;

    // When the tank's plate impedance came from the operating point, the plate input may be blank,
    // so the worked-out value is used instead.
    const double plateOhms = record.tank.fromOperatingPoint
                                 ? record.tank.plateOhms
                                 : platform::ParseField(inputs[kPiPlate]);
    const bool readable =
        std::isfinite(plateOhms) && std::isfinite(antennaOhms) && antennaOhms > 0.0;
    // Rm must step down from the plate and then down again to the antenna. With a plate of 2000
    // ohms and an antenna of 50, an Rm of 300 passes and an Rm of 40 fails.
    if (readable && !(antennaOhms < middleOhms && middleOhms < plateOhms)) {
        return InputProblem{kPilMiddle, "Rm, " + text::ShortestText(middleOhms) +
                                            " ohms, must lie between the antenna impedance, " +
                                            text::ShortestText(antennaOhms) +
                                            " ohms, and the plate impedance, " +
                                            text::ShortestText(plateOhms) + " ohms"};
    }
    // A design that was not made is no input problem: the record's status and message carry the
    // outcome.
    if (record.status != DesignStatus::Designed) {
        // A cause found for the pi speaks of Rm as its antenna: name the
        // inputs as given instead.
        if (record.status == DesignStatus::NotDesigned) {
            record.message =
                NonFiniteCause(PilJobLayout(), inputs).value_or(std::string(kNoFiniteResult));
        }
        return std::nullopt;
    }

    // The L section matches Rm down to the antenna at the frequency the pi was designed for.
    const calc::LSection section =
        calc::SolveLSection(middleOhms, antennaOhms, record.network.frequencyHz);
    PiLRecord piL;
    piL.middleOhms = middleOhms;
    // The pi's own C2 is kept here, before the L section's shunt capacitance is added to the
    // network's C2.
    piL.piC2Pf = record.results[kPiC2].number;
    piL.shuntPf = section.shuntFarads * 1e12;
    record.network.antennaOhms = antennaOhms;
    // The L section's shunt capacitance is added to the pi's C2, so the network holds one C2. For
    // example, 200 pF plus 150 pF gives 350 pF.
    record.network.c2Farads = record.network.c2Farads + section.shuntFarads;
    record.network.l2Henries = section.seriesHenries;
    SetResult(record.results[kPiC2], record.network.c2Farads * 1e12);
    SetResult(record.results[kPilQL], section.q);
    SetResult(record.results[kPilL2], section.seriesHenries * 1e6);
    // The count grows from the pi's results to take in QL and L2.
    record.resultCount = kPilResultCount;
    record.piL = piL;

    // The analysis runs on the whole four-element network: C1, L1, the summed C2 and L2.
    return AnalyzeDesignedNetwork(settings_, record);
}

}  // namespace tavilo::cli
