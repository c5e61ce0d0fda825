// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The pi-network job.
#include "cli/jobs/pi_job.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "calc/angular.h"
#include "calc/coil_match.h"
#include "calc/operating_point.h"
#include "calc/pi_network.h"
#include "cli/command_line/option_number.h"
#include "cli/jobs/design_cause.h"
#include "platform/field_text.h"
#include "text/blanks.h"
#include "text/escaped_text.h"
#include "text/number_text.h"
#include "text/readable_number.h"
#include "ui/calculate_command.h"
#include "ui/pi_network_form.h"

namespace tavilo::cli {

namespace {

constexpr std::array<InputField, kPiInputCount> kInputs{{
    // Or the operating point.
    {"plate",
     "plate_ohms",
     "Plate impedance",
     "ohms",
     InputKind::FieldText,
     true,
     true,
     {},
     kPiPlateVolts},
    {"antenna", "antenna_ohms", "Antenna impedance", "ohms"},
    // Q0 at or below its bound meets the prompt, never a result that is not a
    // number. Or a coil.
    {"q0", "q0", "Loaded Q (Q0)", "", InputKind::FieldText, false, true, {}, kPiCoil},
    {"freq", "freq_mhz", "Frequency", "MHz"},
    {"caps", "cap_min_pf", "Minimum C1", "pF", InputKind::CapsChoice},
    {"plate-voltage",
     "plate_v",
     "Plate voltage",
     "V",
     InputKind::Number,
     true,
     true,
     "DC plate voltage, V: with --plate-current and --class in place of --plate",
     {},
     kPiPlate},
    {"plate-current",
     "plate_a",
     "Plate current",
     "A",
     InputKind::Number,
     true,
     true,
     "DC plate current, A",
     {},
     kPiPlate},
    {"class",
     "class",
     "Class",
     "",
     InputKind::TubeClass,
     true,
     true,
     "Class of operation: the plate impedance is V / (k x A), k 1.3 (A), 1.5 (AB), 1.57 (B) "
     "or 2.0 (C)",
     {},
     kPiPlate},
    {"k",
     "k",
     "Load constant k",
     "",
     InputKind::Number,
     true,
     true,
     "A load constant k of your own in place of the class's",
     {},
     kPiPlate},
    {"tube-cout", "tube_cout_pf", "Tube output capacitance", "pF", InputKind::Number, false, true,
     "The tube's output capacitance, pF: part of C1; default 0"},
    {"stray", "stray_pf", "Stray capacitance", "pF", InputKind::Number, false, true,
     "Stray capacitance at the plate, pF: part of C1; default 0"},
    {"l-uh",
     "given_l_uh",
     "Coil",
     "uH",
     InputKind::Number,
     true,
     true,
     "A coil of this many uH in place of --q0: C1 and C2 are matched around it (Q0 follows)",
     {},
     kPiQ0},
}};

constexpr std::array<ResultField, kPiResultCount> kResults{{
    {"q0", "Q0", ""},
    {"q1", "Q1", ""},
    {"q2", "Q2", ""},
    {"c1_pf", "C1", "pF"},
    {"c2_pf", "C2", "pF"},
    {"l_uh", "L", "uH"},
}};

constexpr std::array<SectionId, 1> kSections{SectionId::Tank};

constexpr JobLayout kLayout{"pi", "Pi network", kInputs, kResults, true,
                            true, kSections,    true,    false,    true};

// The form's texts of the results, in result order: what the window's result
// controls would show.
constexpr std::array<std::string ui::PiNetworkForm::*, kPiResultCount> kResultTexts{
    &ui::PiNetworkForm::q0, &ui::PiNetworkForm::q1, &ui::PiNetworkForm::q2,
    &ui::PiNetworkForm::c1, &ui::PiNetworkForm::c2, &ui::PiNetworkForm::l};

// Why the pi network has no finite result.
std::string PiCause(std::span<const std::string> inputs) {
    if (auto cause = NonFiniteCause(kLayout, inputs)) return *std::move(cause);
    if (platform::ParseField(inputs[kPiPlate]) == platform::ParseField(inputs[kPiAntenna])) {
        return "the plate impedance equals the antenna impedance";
    }
    return std::string(kNoFiniteResult);
}

// A Number input: empty gives `absent`; otherwise the whole text must be a
// finite number above 0 (or, for one that may be 0, not below it).
std::optional<InputProblem> ReadNumber(std::span<const std::string> inputs, std::size_t input,
                                       double absent, double& value) {
    const std::string& text = inputs[input];
    if (text::HasOnlyBlanks(text)) {
        value = absent;
        return std::nullopt;
    }
    const bool positive = kInputs[input].mustBePositive;
    const std::optional<double> number =
        positive ? WholePositiveNumber(text) : WholeNonNegativeNumber(text);
    if (!number) {
        return InputProblem{
            input, text::QuotedForMessage(text) + " is not a number of " +
                       std::string(kInputs[input].unit.empty() ? "its own" : kInputs[input].unit) +
                       (positive ? " above 0" : " (0 or more)")};
    }
    value = *number;
    return std::nullopt;
}

// The operating point and the capacitance at the plate. When the operating
// point is given, its plate impedance becomes the plate's field text.
std::optional<InputProblem> ReadTank(std::span<const std::string> inputs, TankRecord& tank) {
    // The plate text keeps its buffer from row to row.
    std::string plateText = std::move(tank.plateText);
    plateText.clear();
    tank = TankRecord{};
    tank.plateText = std::move(plateText);
    bool anyGiven = false;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        anyGiven =
            anyGiven || (kInputs[i].standsInFor == kPiPlate && !text::HasOnlyBlanks(inputs[i]));
    }
    if (anyGiven) {
        if (!text::HasOnlyBlanks(inputs[kPiPlate])) {
            return InputProblem{kPiPlate,
                                "give the plate impedance or the operating point (plate voltage, "
                                "current and class), not both"};
        }
        for (const std::size_t needed : {kPiPlateVolts, kPiPlateAmps, kPiClass}) {
            if (text::HasOnlyBlanks(inputs[needed])) {
                return InputProblem{needed,
                                    "the operating point needs the plate voltage, the "
                                    "plate current and the class; this is missing"};
            }
        }
        const std::optional<calc::TubeClass> tubeClass =
            calc::ParseTubeClass(text::TrimBlanks(inputs[kPiClass]));
        if (!tubeClass) {
            return InputProblem{kPiClass,
                                text::QuotedForMessage(inputs[kPiClass]) + " is not A, AB, B or C"};
        }
        if (auto problem = ReadNumber(inputs, kPiPlateVolts, 0.0, tank.plateVolts)) return problem;
        if (auto problem = ReadNumber(inputs, kPiPlateAmps, 0.0, tank.plateAmps)) return problem;
        if (auto problem = ReadNumber(inputs, kPiK, calc::LoadConstant(*tubeClass), tank.k)) {
            return problem;
        }
        tank.fromOperatingPoint = true;
        tank.tubeClass = calc::TubeClassName(*tubeClass);
        tank.plateOhms = calc::PlateLoadOhms(tank.plateVolts, tank.plateAmps, tank.k);
        if (!std::isfinite(tank.plateOhms)) {
            return InputProblem{kPiPlateVolts,
                                "the operating point gives no finite plate impedance"};
        }
        text::AppendShortest(tank.plateText, tank.plateOhms);
    }
    if (auto problem = ReadNumber(inputs, kPiTubeCout, 0.0, tank.tubeCoutPf)) return problem;
    if (auto problem = ReadNumber(inputs, kPiStray, 0.0, tank.strayPf)) return problem;
    return std::nullopt;
}

// The plate impedance's text the design goes on with: as given, or worked
// out from the operating point as if it had been typed.
const std::string& PlateText(std::span<const std::string> given, const TankRecord& tank) {
    return tank.fromOperatingPoint ? tank.plateText : given[kPiPlate];
}

}  // namespace

const JobLayout& PiJobLayout() {
    return kLayout;
}

PiJob::PiJob(platform::MemoryWindow::Responder q0Prompt, CapsChoice defaultCaps)
    : q0Prompt_(std::move(q0Prompt)), defaultCaps_(defaultCaps) {}

std::optional<InputProblem> PiJob::Run(std::span<const std::string> given, DesignRecord& record) {
    const std::optional<CapsChoice> caps = ParseCapsChoice(given[kPiCaps], defaultCaps_);
    if (!caps) {
        return InputProblem{kPiCaps, text::QuotedForMessage(given[kPiCaps]) +
                                         " is not air, vacuum or a number of pF (0 or more)"};
    }
    TankRecord& tank = record.tank;
    if (auto problem = ReadTank(given, tank)) return problem;
    const bool fromCoil = !text::HasOnlyBlanks(given[kPiCoil]);
    double coilUh = 0.0;
    if (fromCoil) {
        if (!text::HasOnlyBlanks(given[kPiQ0])) {
            return InputProblem{kPiQ0, "give Q0 or the coil (given_l_uh), not both"};
        }
        if (auto problem = ReadNumber(given, kPiCoil, 0.0, coilUh)) return problem;
    }
    // A fresh form for every row, as a freshly opened window has it; the
    // capacitor choice is what pressing its button would do. The tube and
    // the wiring add their capacitance to the capacitor's own minimum: C1 is
    // the total at the plate.
    ui::PiNetworkForm form;
    caps->ApplyTo(form);
    tank.capacitorMinPf = form.capMinPf;
    form.capMinPf = form.capMinPf + tank.tubeCoutPf + tank.strayPf;
    if (fromCoil) {
        record.capMinPf = form.capMinPf;
        DesignAroundCoil(given, tank, coilUh, record);
        return std::nullopt;
    }
    // The window's command on the texts its four input controls would hold.
    form.plateZ = PlateText(given, tank);
    form.antennaZ = given[kPiAntenna];
    form.q0 = given[kPiQ0];
    form.freqMHz = given[kPiFreq];
    std::string prompt;
    const ui::CalculateOutcome outcome = ui::DesignPiNetworkOnForm(
        form, [this, &prompt](std::string_view text, std::string_view caption, unsigned style) {
            platform::ShownMessage message{std::string(text), std::string(caption), style, 0};
            if (!q0Prompt_) throw std::logic_error("unexpected message box: " + message.text);
            prompt = message.text;
            return q0Prompt_(message);
        });

    record.hasQ0Bound = true;
    record.q0Bound = outcome.q0Bound;
    record.capMinPf = form.capMinPf;
    record.q0Raised = outcome.prompted && outcome.designed;
    record.message = std::move(prompt);
    if (!outcome.designed) {
        // A bound that is not a number is no Q0 too low: the impedances
        // cannot be matched at all.
        const bool boundFinite = std::isfinite(outcome.q0Bound);
        record.status = boundFinite ? DesignStatus::Q0TooLow : DesignStatus::NotDesigned;
        if (!boundFinite) record.message = PiCause(EffectiveInputs(given, tank));
        record.c1AtMinimum = false;
        record.resultCount = 0;
        return std::nullopt;
    }

    record.status = DesignStatus::Designed;
    record.c1AtMinimum = outcome.minimumC1Path;
    record.network = calc::ComponentsOfDesign(outcome.solved, outcome.design);
    record.resultCount = kPiResultCount;
    const std::array<double, kPiResultCount> numbers{outcome.shown.q0,   outcome.shown.q1,
                                                     outcome.shown.q2,   outcome.shown.c1Pf,
                                                     outcome.shown.c2Pf, outcome.shown.lUh};
    for (std::size_t i = 0; i < kPiResultCount; ++i) {
        record.results[i].number = numbers[i];
        record.results[i].text = std::move(form.*kResultTexts[i]);
    }
    if (!AllFinite(numbers)) {
        record.status = DesignStatus::NotDesigned;
        record.c1AtMinimum = false;
        record.message = PiCause(EffectiveInputs(given, tank));
    }
    return std::nullopt;
}

std::span<const std::string> PiJob::EffectiveInputs(std::span<const std::string> given,
                                                    const TankRecord& tank) {
    if (!tank.fromOperatingPoint) return given;
    effective_.assign(given.begin(), given.end());
    effective_[kPiPlate] = tank.plateText;
    return effective_;
}

void PiJob::DesignAroundCoil(std::span<const std::string> given, const TankRecord& tank,
                             double coilUh, DesignRecord& record) {
    // The fields are read as the window reads them, in its units.
    const double plateOhms = platform::ParseField(PlateText(given, tank));
    const double antennaOhms = platform::ParseField(given[kPiAntenna]);
    const double frequencyHz = platform::ParseField(given[kPiFreq]) * 1e6;
    const double lHenries = coilUh * 1e-6;
    record.hasQ0Bound = true;
    record.q0Bound = calc::MinimumQ0(plateOhms, antennaOhms);
    record.q0Raised = false;
    record.c1AtMinimum = false;
    record.message.clear();
    record.resultCount = 0;
    record.status = DesignStatus::NotDesigned;

    // Made with the designs' own 2 pi, so that the coil of a Q0 design gives
    // that design back.
    const calc::CoilMatch match =
        calc::MatchWithCoil(plateOhms, antennaOhms, frequencyHz, lHenries,
                            calc::CoilMatchBranch::HigherQ, calc::kRoundedTwoPi);
    if (!match.matched) {
        if (auto cause = NonFiniteCause(kLayout, EffectiveInputs(given, tank))) {
            record.message = *std::move(cause);
        } else {
            const double largestUh = calc::LargestMatchingCoilHenries(
                                         plateOhms, antennaOhms, frequencyHz, calc::kRoundedTwoPi) *
                                     1e6;
            record.message = std::isfinite(largestUh)
                                 ? "the coil is larger than any that matches these impedances: "
                                   "at most " +
                                       text::Significant(largestUh, 6) + " uH at this frequency"
                                 : std::string(kNoFiniteResult);
        }
        return;
    }
    const double c1Pf = match.c1Farads * 1e12;
    if (c1Pf < record.capMinPf) {
        record.message = "with this coil C1 would be " + text::Significant(c1Pf, 6) +
                         " pF, below the minimum of " + text::ShortestText(record.capMinPf) +
                         " pF at the plate (a smaller coil raises C1)";
        return;
    }

    record.status = DesignStatus::Designed;
    // A network of its own, as ComponentsOfDesign gives a Q0 design: nothing
    // of the record's last row stays in it.
    record.network = calc::PiNetworkComponents{};
    record.network.plateOhms = plateOhms;
    record.network.antennaOhms = antennaOhms;
    record.network.frequencyHz = frequencyHz;
    record.network.c1Farads = match.c1Farads;
    record.network.lHenries = lHenries;
    record.network.c2Farads = match.c2Farads;
    const std::array<double, kPiResultCount> numbers{
        match.loadedQ, match.inputQ, match.outputQ, c1Pf, match.c2Farads * 1e12, coilUh};
    record.resultCount = kPiResultCount;
    for (std::size_t i = 0; i < kPiResultCount; ++i) {
        record.results[i].number = numbers[i];
        // The texts the window would show for these numbers.
        record.results[i].text = platform::FormatField(numbers[i]);
    }
}

}  // namespace tavilo::cli
