// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The installed window maker.
#include "ui/network_analyst.h"

namespace tavilo::ui {

namespace {
const AnalysisWindowMaker* installed = nullptr;
}  // namespace

const AnalysisWindowMaker* AnalysisWindowMaker::Installed() {
    return installed;
}

void AnalysisWindowMaker::Install(const AnalysisWindowMaker* maker) {
    installed = maker;
}

}  // namespace tavilo::ui
