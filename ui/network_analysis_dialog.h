// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The Network Analysis window: the analysis of the main window's design, its
// report text and its transfer plot. Modeless: it follows each new design.
#pragma once

#include <optional>
#include <string>

#include "platform/dialog.h"
#include "ui/network_analyst.h"

namespace tavilo::ui {

// The power field's text as watts: nullopt when it is blank; `problem` says
// why a text that is not blank gives no power.
std::optional<double> ReadPowerField(const std::string& text, std::string* problem);

class NetworkAnalysisDialog : public AnalysisWindow {
  public:
    NetworkAnalysisDialog(const NetworkAnalyst& analyst, platform::Dialog* parent);
    ~NetworkAnalysisDialog() override;

    void Open(const std::optional<DesignInputs>& design) override;
    void ShowDesign(const std::optional<DesignInputs>& design) override;

    const AnalysisDocument& document() const { return document_; }

    bool PrepareDialog() override;

  protected:
    const platform::MessageTable* GetMessageTable() const override { return &kMessageTable; }

    // Enter in the power field shows its power; the window stays open.
    void OnOK() override;
    void OnPowerChanged();
    void OnCopy();
    void OnSavePlot();

  private:
    static const platform::MessageEntry kMessageRows[];
    static const platform::MessageTable kMessageTable;

    // Analyses the design with the power field's power and shows it.
    void Refresh();

    const NetworkAnalyst& analyst_;
    std::optional<DesignInputs> design_;
    AnalysisDocument document_;
};

// Makes Network Analysis windows that analyse with `analyst`.
class NetworkAnalysisWindows final : public AnalysisWindowMaker {
  public:
    explicit NetworkAnalysisWindows(const NetworkAnalyst& analyst) : analyst_(analyst) {}

    std::unique_ptr<AnalysisWindow> MakeWindow(platform::Dialog* parent,
                                               std::string* error) const override;

  private:
    const NetworkAnalyst& analyst_;
};

}  // namespace tavilo::ui
