// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The Network Analysis window, in a module of its own that loads the first
// time the window opens: the window, the report code and the plot stay out of
// the program's start.
#pragma once

#include <memory>
#include <string>

#include "ui/network_analyst.h"

namespace tavilo::app {

class AnalysisModule final : public ui::AnalysisWindowMaker {
  public:
    std::unique_ptr<ui::AnalysisWindow> MakeWindow(platform::Dialog* parent,
                                                   std::string* error) const override;

  private:
    // The module's window maker, loaded on first use; null with `error_`
    // when it cannot be loaded.
    const ui::AnalysisWindowMaker* Load() const;

    mutable bool tried_ = false;
    mutable const ui::AnalysisWindowMaker* maker_ = nullptr;
    mutable std::string error_;
};

}  // namespace tavilo::app
