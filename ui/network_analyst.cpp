// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The installed analyst.
#include "ui/network_analyst.h"

namespace tavilo::ui {

namespace {
const NetworkAnalyst* installed = nullptr;
}  // namespace

const NetworkAnalyst* NetworkAnalyst::Installed() {
    return installed;
}

void NetworkAnalyst::Install(const NetworkAnalyst* analyst) {
    installed = analyst;
}

}  // namespace tavilo::ui
