// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The icon groups, embedded from res/icon/ at build time.
#include <cstddef>

#include "res/resource_ids.h"
#include "res/resources.h"

extern const unsigned char tavilo_app_icon[];
extern const std::size_t tavilo_app_icon_size;

namespace tavilo::res {

std::span<const std::byte> FindIconGroup(int iconId) {
    if (iconId != IDI_APP) return {};
    return {reinterpret_cast<const std::byte*>(tavilo_app_icon), tavilo_app_icon_size};
}

}  // namespace tavilo::res
