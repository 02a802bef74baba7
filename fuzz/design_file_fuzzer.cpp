// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the design file reader with whatever bytes a file may hold: every input must give a
// document or a short one-line reason, and a document must be written and read back as itself.
#include "calc/design_file.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::size_t longestReason = 200;

[[noreturn]] void fault(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, int(detail.size()), detail.data());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const calc::DesignFileReading reading = calc::readDesignFile(bytes);
    if (!reading.document) {
        if (reading.problem.empty() || reading.problem.size() > longestReason ||
            reading.problem.find_first_of("\r\n") != std::string::npos) {
            fault("bad reason", reading.problem);
        }
        return 0;
    }
    const std::string written = calc::designFileText(*reading.document);
    const calc::DesignFileReading again = calc::readDesignFile(written);
    if (!again.document || !(*again.document == *reading.document)) {
        fault("not read back as written", written);
    }
    return 0;
}
