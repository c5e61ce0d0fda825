// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The coil calculator window.
#include "ui/inductor_dialog.h"

#include "res/resource_ids.h"
#include "ui/coil_commands.h"
#include "ui/pi_network_dialog.h"

namespace tavilo::ui {

using namespace platform;

// Routes the two buttons to their commands; any other message falls through to the Dialog table
// named as the base below.
const MessageEntry InductorDialog::kMessageRows[] = {
    OnClicked<&InductorDialog::OnCalcTurns>(res::IDC_CALC_TURNS),
    OnClicked<&InductorDialog::OnCalcL>(res::IDC_CALC_L),
};
const MessageTable InductorDialog::kMessageTable{&Dialog::kMessageTable, kMessageRows};

InductorDialog::InductorDialog(Dialog* parent) : Dialog(res::IDD_INDUCTOR, parent) {}

InductorDialog::~InductorDialog() = default;

bool InductorDialog::PrepareDialog() {
    Dialog::PrepareDialog();
    // The owner is the main window, whose form holds the L text to start from.
    const auto* mainWindow = dynamic_cast<const PiNetworkDialog*>(Owner());
    PrepareInductorForm(form_, mainWindow != nullptr ? mainWindow->form() : PiNetworkForm{}, *this);
    return true;
}

// Uses the same control-to-field mapping that the coil commands use for their own exchanges.
void InductorDialog::DoExchange(ExchangeDirection direction) {
    ui::ExchangeFields(*this, form_, direction);
}

// The command copies the controls both ways itself; nothing more is needed here.
void InductorDialog::OnCalcTurns() {
    ui::CalculateTurns(form_, *this);
}

void InductorDialog::OnCalcL() {
    ui::CalculateInductance(form_, *this);
}

}  // namespace tavilo::ui
