// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Writes `bytes` to `path` whole or not at all: into a new file beside it, every write, the
// flush to the disk and the close checked, then renamed over it. Returns why it could not be
// written, or an empty text when it was; on failure the file at `path` is as it was and no
// temporary file is left.
std::string writeWhole(const std::string& path, std::string_view bytes);

} // namespace cli
