// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The lookups in the resource module the program handed over.
#include "platform/resources.h"

namespace tavilo::platform {

namespace {
const ResourceModule* gModule = nullptr;
}  // namespace

void SetResourceModule(const ResourceModule* module) {
    gModule = module;
}

const DialogTemplate* FindDialogTemplate(int templateId) {
    return gModule != nullptr ? gModule->findDialogTemplate(templateId) : nullptr;
}

std::string_view LoadString(int stringId) {
    return gModule != nullptr ? gModule->loadString(stringId) : std::string_view{};
}

std::span<const std::byte> FindIconGroup(int iconId) {
    return gModule != nullptr ? gModule->findIconGroup(iconId) : std::span<const std::byte>{};
}

}  // namespace tavilo::platform
