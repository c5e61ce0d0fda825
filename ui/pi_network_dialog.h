// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The main window: the pi-network calculator.
#pragma once

#include <memory>
#include <optional>

#include "platform/dialog.h"
#include "ui/network_analyst.h"
#include "ui/pi_network_form.h"

namespace tavilo::ui {

class PiNetworkDialog : public platform::Dialog {
  public:
    explicit PiNetworkDialog(platform::Dialog* parent = nullptr);
    ~PiNetworkDialog() override;

    const PiNetworkForm& form() const { return form_; }
    // The Network Analysis window, once opened (null before).
    AnalysisWindow* analysisWindow() const { return analysisWindow_.get(); }
    platform::IconHandle appIcon() const { return appIcon_; }

    bool PrepareDialog() override;

  protected:
    const platform::MessageTable* GetMessageTable() const override { return &kMessageTable; }
    void DoExchange(platform::ExchangeDirection direction) override;

    void OnSystemCommand(unsigned commandId, std::intptr_t lParam);
    void OnPaintWindow();
    platform::IconHandle OnDragIconQuery();
    void OnCalculate();
    void OnAirCaps();
    void OnVacuumCaps();
    void OnCalcInductor();
    void OnNotice();
    void OnNetworkAnalysis();

  private:
    static const platform::MessageEntry kMessageRows[];
    static const platform::MessageTable kMessageTable;

    PiNetworkForm form_;
    platform::IconHandle appIcon_ = 0;  // shared; never released
    // The last design Calculate made in this run of the window.
    std::optional<DesignInputs> design_;
    std::unique_ptr<AnalysisWindow> analysisWindow_;
};

}  // namespace tavilo::ui
