// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The coil jobs.
#include "cli/jobs/coil_job.h"

#include <array>

#include "calc/coil_accuracy.h"
#include "cli/jobs/design_cause.h"
#include "res/resource_ids.h"
#include "ui/coil_commands.h"
#include "ui/inductor_form.h"

namespace tavilo::cli {

namespace {

// Shared by both coil layouts: the diameter and length inputs, and the spacing result.
constexpr InputField kDiameter{"diameter", "diameter_in", "Diameter", "in"};
constexpr InputField kLength{"length", "length_in", "Length", "in"};
constexpr ResultField kSpacing{"spacing_in", "Spacing", "in/turn"};

constexpr std::array<InputField, 3> kTurnsInputs{{
    {"inductance", "l_uh", "Inductance", "uH"},
    kDiameter,
    kLength,
}};
constexpr std::array<ResultField, 2> kTurnsResults{{{"turns", "Turns", ""}, kSpacing}};
constexpr std::array<SectionId, 1> kCoilSections{SectionId::CoilAccuracy};
// The turns layout takes inductance, diameter and length, and gives turns and spacing. Both
// layouts carry the coil-accuracy section.
constexpr JobLayout kTurnsLayout{"turns", "Coil turns", kTurnsInputs, kTurnsResults,
                                 false,   false,        kCoilSections};

constexpr std::array<InputField, 3> kInductanceInputs{{
    {"turns", "turns", "Turns", ""},
    kDiameter,
    kLength,
}};
constexpr std::array<ResultField, 2> kInductanceResults{{{"l_uh", "L", "uH"}, kSpacing}};
constexpr JobLayout kInductanceLayout{
    "inductance", "Coil inductance", kInductanceInputs, kInductanceResults, false,
    false,        kCoilSections};

}  // namespace

// Any command other than Turns gets the inductance layout.
const JobLayout& CoilJobLayout(CoilCommand command) {
    return command == CoilCommand::Turns ? kTurnsLayout : kInductanceLayout;
}

// Expects at least three inputs: the given value, the diameter and the length. They are typed into
// the window's controls, and the window's own calculation is run on them. The result texts are
// read back from the controls, so they match what the window shows.
std::optional<InputProblem> CoilJob::Run(std::span<const std::string> inputs,
                                         DesignRecord& record) {
    // The first input goes where the command reads it: the L field for
    // Calc. Turns, the turns field for Calc. L. Its result goes to the other.
    const bool turns = command_ == CoilCommand::Turns;
    const int givenControl = turns ? res::IDC_COIL_L : res::IDC_COIL_TURNS;
    const int resultControl = turns ? res::IDC_COIL_TURNS : res::IDC_COIL_L;

    // A new form is made on each run.
    ui::InductorForm form;
    window_.SetControlText(givenControl, inputs[0]);
    window_.SetControlText(res::IDC_COIL_DIAMETER, inputs[1]);
    window_.SetControlText(res::IDC_COIL_LENGTH, inputs[2]);

    const ui::CoilOutcome outcome =
        turns ? ui::CalculateTurns(form, window_) : ui::CalculateInductance(form, window_);

    // The Q0 fields belong to the pi jobs. They are cleared so that a record reused from another
    // row shows none.
    record.hasQ0Bound = false;
    record.q0Raised = false;
    record.message.clear();
    record.status = DesignStatus::Designed;
    // Two results, matching the two result fields of each layout.
    record.resultCount = 2;
    record.results[0].number = outcome.value;
    record.results[0].text = window_.ControlText(resultControl);
    record.results[1].number = outcome.spacing;
    record.results[1].text = window_.ControlText(res::IDC_COIL_SPACING);
    // The texts are still kept. NonFiniteCause names the input behind a non-finite result when it
    // can find one; otherwise the general message is used.
    if (!AllFinite(std::array{outcome.value, outcome.spacing})) {
        record.status = DesignStatus::NotDesigned;
        record.message = NonFiniteCause(Layout(), inputs).value_or(std::string(kNoFiniteResult));
    }
    // The winding the command worked with, its turns computed or given.
    record.coilAccuracy =
        calc::CompareWithCurrentSheet(outcome.turns, outcome.diameterIn, outcome.lengthIn);
    return std::nullopt;
}

}  // namespace tavilo::cli
