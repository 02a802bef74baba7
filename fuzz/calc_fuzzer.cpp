// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes reading, calculation and the results text. The input's first byte picks the alignment,
// the section and the decimal separator; the rest holds the three entry texts, split by the
// byte 0x1E. Every input must give a short one-line message or a well-formed results text.
#include "calc/results_text.hpp"
#include "tests/support/results_shape.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr char textSeparator = '\x1e';
constexpr std::size_t longestMessage = 160;
constexpr std::array<std::string_view, 4> decimalSeparators = {".", ",", "\u066b", "'"};

[[noreturn]] void fault(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, int(detail.size()), detail.data());
    std::abort();
}

std::string_view nextText(std::string_view& rest, bool last) {
    const std::size_t end = last ? std::string_view::npos : rest.find(textSeparator);
    const std::string_view text = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t choices = data[0];
    const auto alignment = choices & 1 ? calc::Alignment::TwelveDb : calc::Alignment::TwentyFourDb;
    const auto section = choices & 2 ? calc::Section::HighPass : calc::Section::LowPass;
    const std::string_view separator = decimalSeparators[(choices >> 2) & 3];

    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    calc::Entries entries;
    entries.frequency = nextText(rest, false);
    entries.resistance = nextText(rest, false);
    entries.capacitance = nextText(rest, true);

    const calc::Result<std::string> text =
        calc::calculateResultsText(entries, alignment, section, separator);
    const bool twoFilled = calc::filledEntryCount(entries) == 2;
    if (!text.ok()) {
        const std::string message = calc::message(text.failure());
        if (message.empty() || message.size() > longestMessage ||
            message.find_first_of("\r\n") != std::string::npos) {
            fault("bad message", message);
        }
        if ((text.failure().kind == calc::FailureKind::WrongEntryCount) == twoFilled) {
            fault("count failure does not match the count", message);
        }
        return 0;
    }
    std::string why;
    if (!twoFilled || !support::isResultsText(text.value(), alignment, section, "\r\n", &why)) {
        fault("malformed results text", why);
    }
    return 0;
}
