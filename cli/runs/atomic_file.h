// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Replacing a file atomically: the bytes go to a new file in the same folder,
// which is then renamed over the target. A reader sees the old file or the
// new one, never part of either, and a failed write leaves the old one alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavilo::cli {

// Writes bytes to path, replacing what it held. The new file has the old
// file's permission bits, or those of a newly created file (0666 less the
// umask) when there was none. Returns why it could not be written (the
// system's text for the error), or nullopt; on failure the old file is as it
// was and no temporary file is left behind.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace tavilo::cli
