// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The Network Analysis window's analyst, in a module of its own that loads
// the first time the window analyses: the report code and the plot stay out
// of the program's start.
#pragma once

#include <optional>
#include <string>

#include "ui/network_analyst.h"

namespace tavilo::app {

class AnalysisModule final : public ui::NetworkAnalyst {
  public:
    ui::AnalysisDocument Analyze(const ui::AnalysisRequest& request) const override;
    std::optional<std::string> SaveFile(const std::string& path,
                                        const std::string& bytes) const override;

  private:
    // The module's analyst, loaded on first use; null with `error_` when it
    // cannot be loaded.
    const ui::NetworkAnalyst* Load() const;

    mutable bool tried_ = false;
    mutable const ui::NetworkAnalyst* analyst_ = nullptr;
    mutable std::string error_;
};

}  // namespace tavilo::app
