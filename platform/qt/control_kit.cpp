// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The adopted control kit.
#include "platform/qt/control_kit.h"

namespace tavilo::platform::qt {

namespace {
const ControlKit* adopted = nullptr;
}  // namespace

const ControlKit* ControlKit::Adopted() {
    return adopted;
}

void ControlKit::Adopt(const ControlKit* kit) {
    adopted = kit;
}

}  // namespace tavilo::platform::qt
