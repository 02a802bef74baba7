// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/results_text.hpp"

#include "calc/number_pattern.hpp"

#include <cmath>

namespace calc {

namespace {

// Builds the results as lines of label, value and unit, each ended by CR LF. calculateResultsText
// runs calculate on the entries and hands its quantities to resultsText, which adds the lines in a
// fixed order through appendLine. The first value that cannot be shown ends the work: the partial
// text is dropped and a Failure naming the quantity is returned instead.
constexpr std::string_view lineBreak = "\r\n";

// One line: label, value after the pattern, unit. Nothing is appended for a value that is not
// finite.
bool appendLine(std::string& text, std::string_view label, double value, std::string_view pattern,
                std::string_view unit) {
    // Tested before anything is appended, because appendWithPattern requires a finite value.
    if (!std::isfinite(value)) {
        return false;
    }
    text += label;
    appendWithPattern(text, value, pattern);
    text += unit;
    text += lineBreak;
    return true;
}

} // namespace

Result<std::string> resultsText(const Quantities& quantities, Alignment alignment,
                                Section section) {
    const double ohms = quantities.resistanceOhms;
    const double farads = quantities.capacitanceFarads;
    const bool twentyFour = alignment == Alignment::TwentyFourDb;

    std::string text;
    text.reserve(96);
    if (!appendLine(text, "Frequency = ", quantities.frequencyHz, frequencyPattern, " Hz")) {
        return Failure{FailureKind::ResultOutOfRange, Box::Frequency};
    }
    // Leaves an empty line between the frequency and the parts.
    text += lineBreak;
    bool shown = appendLine(text, "  R = ", ohms / resistanceFactor, componentPattern, " k Ohms");
    // Testing shown first keeps a failed R line from being overwritten by the outcome of the 2R
    // line.
    if (shown && twentyFour && section == Section::HighPass) {
        // Doubling can overflow where the single value was still finite, so this line has its own
        // check; it is reported as the same resistance failure.
        shown =
            appendLine(text, "2R = ", (ohms * 2.0) / resistanceFactor, componentPattern, " k Ohms");
    }
    if (!shown) {
        return Failure{FailureKind::ResultOutOfRange, Box::Resistance};
    }
    shown = appendLine(text, "  C = ", farads * capacitanceFactor, componentPattern, " nF");
    // The counterpart of the 2R line: the doubled part is C in the low-pass section and R in the
    // high-pass one, so a text never has both.
    if (shown && twentyFour && section == Section::LowPass) {
        shown =
            appendLine(text, "2C = ", (farads * 2.0) * capacitanceFactor, componentPattern, " nF");
    }
    if (!shown) {
        return Failure{FailureKind::ResultOutOfRange, Box::Capacitance};
    }
    return text;
}

Result<std::string> calculateResultsText(const Entries& entries, Alignment alignment,
                                         Section section, std::string_view localSeparator) {
    const Result<Quantities> quantities = calculate(entries, alignment, localSeparator);
    if (!quantities.ok()) {
        // Passes kind and box on unchanged; the failure is wrapped again because the two Result
        // types differ.
        return quantities.failure();
    }
    return resultsText(quantities.value(), alignment, section);
}

// Drops a CR only when an LF follows directly: "a\r\nb" becomes "a\nb", while a lone CR, even at
// the very end, is kept.
std::string withLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            out += text[i];
        }
    }
    return out;
}

} // namespace calc
