// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The Network Analysis window.
#include "ui/network_analysis_dialog.h"

#include <cmath>
#include <initializer_list>

#include "platform/field_text.h"
#include "res/resource_ids.h"

namespace tavilo::ui {

using namespace platform;

namespace {

// The only text shown when there is no design; the analysis controls are hidden then.
constexpr std::string_view kNoDesign =
    "No design yet: press >> CALCULATE >> in the main window, and its analysis shows here.";
constexpr std::string_view kNoPower =
    "Type the power in watts for the stress of C1, L and C2 and the spurious-emission check.";

// The controls that show an analysis; without a design only the line that
// says so and Close remain.
constexpr std::initializer_list<ControlId> kAnalysisControls{
    res::IDC_ANALYSIS_POWER_LABEL, res::IDC_ANALYSIS_POWER, res::IDC_ANALYSIS_TABLE,
    res::IDC_ANALYSIS_PLOT,        res::IDC_ANALYSIS_COPY,  res::IDC_ANALYSIS_SAVE_PLOT};

// An empty text counts as blank too, since find_first_not_of then returns npos.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

}  // namespace

// `problem` must not be null; it is cleared first so that a stale reason never survives. A blank
// text gives nullopt with no problem. A text where ParsedLength finds no number, or whose value is
// not finite or is at or below 0 (for example, "0" or "-5"), gives nullopt with a reason.
std::optional<double> ReadPowerField(const std::string& text, std::string* problem) {
    problem->clear();
    if (IsBlank(text)) return std::nullopt;
    if (ParsedLength(text) == 0) {
        *problem = "The power is not a number of watts.";
        return std::nullopt;
    }
    const double watts = ParseField(text);
    if (!std::isfinite(watts) || watts <= 0.0) {
        *problem = "The power must be a number of watts above 0.";
        return std::nullopt;
    }
    return watts;
}

const MessageEntry NetworkAnalysisDialog::kMessageRows[] = {
    OnEditChanged<&NetworkAnalysisDialog::OnPowerChanged>(res::IDC_ANALYSIS_POWER),
    OnClicked<&NetworkAnalysisDialog::OnCopy>(res::IDC_ANALYSIS_COPY),
    OnClicked<&NetworkAnalysisDialog::OnSavePlot>(res::IDC_ANALYSIS_SAVE_PLOT),
};
const MessageTable NetworkAnalysisDialog::kMessageTable{&Dialog::kMessageTable, kMessageRows};

NetworkAnalysisDialog::NetworkAnalysisDialog(const NetworkAnalyst& analyst, Dialog* parent)
    : AnalysisWindow(res::IDD_NETWORK_ANALYSIS, parent), analyst_(analyst) {}

NetworkAnalysisDialog::~NetworkAnalysisDialog() = default;

std::unique_ptr<AnalysisWindow> NetworkAnalysisWindows::MakeWindow(platform::Dialog* parent,
                                                                   std::string* error) const {
    // This maker has no failure case: the error stays empty and a window is always returned.
    error->clear();
    return std::make_unique<NetworkAnalysisDialog>(analyst_, parent);
}

bool NetworkAnalysisDialog::PrepareDialog() {
    Dialog::PrepareDialog();
    // Refreshes once the controls exist, so a new window shows its design at once.
    Refresh();
    return true;
}

void NetworkAnalysisDialog::Open(const std::optional<DesignInputs>& design) {
    // Taken before ShowModeless, so only a window made earlier refreshes here; a new one already
    // refreshed in PrepareDialog.
    const bool made = host() != nullptr;
    design_ = design;
    // A new window analyses as it is prepared; one made before shows the
    // design that may have come while it was hidden.
    if (!ShowModeless()) return;
    if (made) Refresh();
}

void NetworkAnalysisDialog::ShowDesign(const std::optional<DesignInputs>& design) {
    // Always stored, so a hidden window shows it at its next Open.
    design_ = design;
    if (IsShownModeless()) Refresh();
}

void NetworkAnalysisDialog::Refresh() {
    const bool hasDesign = design_.has_value();
    for (const ControlId id : kAnalysisControls) ShowControl(id, hasDesign);
    if (!hasDesign) {
        // Reset so that Copy finds no report and Save Plot finds nothing analysed.
        document_ = AnalysisDocument{};
        document_.message = kNoDesign;
        SetControlText(res::IDC_ANALYSIS_NOTE, document_.message);
        return;
    }

    std::string powerProblem;
    const std::optional<double> watts =
        ReadPowerField(ControlText(res::IDC_ANALYSIS_POWER), &powerProblem);
    // A power problem still analyses, with no watts; only the note then tells of the problem.
    document_ = analyst_.Analyze({*design_, watts});

    // One line: why there is no analysis, else what the power field says,
    // else what the analysis leaves out.
    std::string note = document_.message;
    // When nothing was analysed, the document's own message wins over any power problem.
    if (document_.analysed) {
        if (!powerProblem.empty()) {
            note = powerProblem;
        } else if (!watts) {
            note = kNoPower;
        }
    }
    SetControlText(res::IDC_ANALYSIS_NOTE, note);
    SetControlTable(res::IDC_ANALYSIS_TABLE, document_.sections);
    SetControlPicture(res::IDC_ANALYSIS_PLOT, document_.plotSvg);
    // Table, plot and save are hidden when nothing was analysed; the power field and Copy stay
    // shown.
    ShowControl(res::IDC_ANALYSIS_TABLE, document_.analysed);
    ShowControl(res::IDC_ANALYSIS_PLOT, document_.analysed);
    ShowControl(res::IDC_ANALYSIS_SAVE_PLOT, document_.analysed);
}

void NetworkAnalysisDialog::OnOK() {
    // Overridden so that Enter re-analyses instead of closing the window.
    Refresh();
}

void NetworkAnalysisDialog::OnPowerChanged() {
    Refresh();
}

void NetworkAnalysisDialog::OnCopy() {
    // Nothing is put on the clipboard when there is no report.
    if (!document_.reportText.empty()) SetClipboardText(document_.reportText);
}

void NetworkAnalysisDialog::OnSavePlot() {
    if (!document_.analysed) return;
    const std::optional<std::string> path =
        AskSaveFileName("Save Plot", "SVG pictures (*.svg)", "transfer-plot.svg");
    if (!path) return;
    // A nullopt return means the file was written, so success stays silent.
    if (const std::optional<std::string> problem = analyst_.SaveFile(*path, document_.plotSvg)) {
        ShowMessageBox("The plot could not be saved to " + *path + ": " + *problem, "Save Plot",
                       MB_OK | MB_ICONEXCLAMATION);
    }
}

}  // namespace tavilo::ui
