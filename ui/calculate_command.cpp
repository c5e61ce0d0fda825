// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The Calculate command.
#include "ui/calculate_command.h"

#include "calc/pi_network.h"
#include "platform/field_text.h"
#include "res/texts.h"

namespace tavilo::ui {

using platform::ExchangeDirection;
using platform::FormatField;
using platform::ParseField;

// Puts the bound, formatted the way a result field is formatted, between the two fixed halves of
// the prompt text.
std::string Q0PromptText(double q0Bound) {
    return res::kQ0PromptBeforeBound + FormatField(q0Bound) + res::kQ0PromptAfterBound;
}

// The controls go to the form first, so the work reads what is typed now. They come back only when
// designed, so after Cancel the controls keep showing what they showed.
CalculateOutcome DesignPiNetwork(PiNetworkForm& form, platform::Window& window) {
    ExchangeFields(window, form, ExchangeDirection::ControlsToFields);
    const CalculateOutcome outcome = DesignPiNetworkOnForm(
        form, [&window](std::string_view text, std::string_view caption, unsigned style) {
            return window.ShowMessageBox(text, caption, style);
        });
    if (outcome.designed) ExchangeFields(window, form, ExchangeDirection::FieldsToControls);
    return outcome;
}

CalculateOutcome DesignPiNetworkOnForm(PiNetworkForm& form, const MessageBoxAsker& ask) {
    const double plateOhms = ParseField(form.plateZ);
    const double antennaOhms = ParseField(form.antennaZ);
    // Not const: an OK at the prompt replaces it.
    double loadedQ = ParseField(form.q0);
    // The form holds MHz; for example, 7.1 becomes 7.1e6 Hz for the solver.
    const double frequencyHz = ParseField(form.freqMHz) * 1e6;

    CalculateOutcome outcome;
    outcome.q0Bound = calc::MinimumQ0(plateOhms, antennaOhms);

    // Ordered comparison: a NaN bound or a NaN Q0 never prompts.
    if (outcome.q0Bound >= loadedQ) {
        outcome.prompted = true;
        const int answer = ask(Q0PromptText(outcome.q0Bound), res::kImproperInputCaption,
                               platform::MB_OKCANCEL | platform::MB_ICONSTOP);
        // Cancel, Escape or the close box: the window keeps what it showed.
        if (answer != platform::IDOK) return outcome;
        // OK makes Q0 exceed the bound by one; for example, a bound of 4.2 gives a Q0 of 5.2. The
        // prompted flag stays true.
        loadedQ = 1.0 + outcome.q0Bound;
    }

    // A multiplication by 1e-12, not a division by 1e12: the two differ in the
    // last bit for some values.
    const double minC1Farads = form.capMinPf * 1e-12;
    // Kept with the result so that an analysis can run on exactly these numbers.
    outcome.solved =
        calc::PiNetworkInputs{plateOhms, antennaOhms, loadedQ, frequencyHz, minC1Farads};
    outcome.design = calc::SolvePiNetwork(outcome.solved);
    outcome.minimumC1Path = calc::TakesMinimumC1Path(outcome.solved);
    const calc::PiNetworkResult& result = outcome.design;

    PiNetworkShown& shown = outcome.shown;
    // The solver's Q0, not the one read. On the minimum-C1 path the two differ.
    shown.q0 = result.loadedQ;
    shown.q1 = result.inputQ;
    shown.q2 = result.outputQ;
    // Farads times 1e12 give pF and henries times 1e6 give uH; for example, 2.5e-10 F shows as 250
    // pF.
    shown.c1Pf = result.c1Farads * 1e12;
    shown.c2Pf = result.c2Farads * 1e12;
    shown.lUh = result.lHenries * 1e6;

    // The typed Q0 text is overwritten here; a caller that needs it must read it first.
    form.q0 = FormatField(shown.q0);
    form.q1 = FormatField(shown.q1);
    form.q2 = FormatField(shown.q2);
    form.c1 = FormatField(shown.c1Pf);
    form.c2 = FormatField(shown.c2Pf);
    form.l = FormatField(shown.lUh);
    // Set only after all six texts are written; the Cancel return above leaves it false.
    outcome.designed = true;
    return outcome;
}

}  // namespace tavilo::ui
