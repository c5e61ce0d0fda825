// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The analyst of the desktop's Network Analysis window: the analyze job on
// the main window's design, its report sections as tables, its text report
// and its plot, so that the window shows what tavilo-cli analyze writes.
#pragma once

#include "ui/network_analyst.h"

namespace tavilo::cli {

class WindowAnalyst final : public ui::NetworkAnalyst {
  public:
    // The design is analyzed as `tavilo-cli analyze` does for the same texts
    // and capacitor (--raise-q when the Q0 prompt was answered with OK); a
    // power adds --power and --spurious-limit auto, the rule at the design's
    // frequency, when the rule sets a limit there for that power.
    ui::AnalysisDocument Analyze(const ui::AnalysisRequest& request) const override;
    std::optional<std::string> SaveFile(const std::string& path,
                                        const std::string& bytes) const override;
};

}  // namespace tavilo::cli
