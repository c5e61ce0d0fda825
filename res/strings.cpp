// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The string table.
#include "res/resource_ids.h"
#include "res/resources.h"

namespace tavilo::res {

std::string_view LoadString(int stringId) {
    // The ampersand marks A as the item's access key.
    if (stringId == IDS_ABOUT_ITEM) return "&About Tavilo...";
    // After the tab, the item's shortcut key.
    if (stringId == IDS_NETWORK_ANALYSIS_ITEM) return "&Network Analysis...\tCtrl+Shift+A";
    return {};
}

}  // namespace tavilo::res
