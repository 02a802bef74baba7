// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/results_text.hpp"

#include "calc/number_pattern.hpp"
#include "calc/section_build.hpp"

#include <cmath>

namespace calc {

namespace {

// Turns calculated quantities into labelled text, one value to a line, and gives up at the first
// value that is not finite. The lines go into one string in a fixed order, and a bool after each
// step says whether it went in, so resultsText can name the box whose quantity failed.
// calculateResultsText runs the calculation first and passes its failure on, while withLineFeeds
// works on text that is already finished.
constexpr std::string_view lineBreak = "\r\n";

// One line: label, value after the pattern, unit. Nothing is appended for a value that is not
// finite.
bool appendLine(std::string& text, std::string_view label, double value, std::string_view pattern,
                std::string_view unit) {
    // Tested before the first append, so a refused value leaves no label behind. The value arrives
    // already converted to its display unit, so this also catches a finite quantity that
    // overflowed in the conversion.
    if (!std::isfinite(value)) {
        return false;
    }
    text += label;
    appendWithPattern(text, value, pattern);
    text += unit;
    text += lineBreak;
    return true;
}

// The unequal parts of the 48 dB/octave stages, a factor 2Q either side of R or C: a low pass's
// feedback and ground C, a high pass's feedback and ground R, for Q1 then Q2.
bool appendFortyEightParts(std::string& text, double base, Section section) {
    const bool low = section == Section::LowPass;
    // Resistances are divided by their factor and capacitances multiplied by theirs; taking the
    // reciprocal here lets one multiplication below serve both.
    const double factor = low ? capacitanceFactor : 1 / resistanceFactor;
    const std::string_view unit = low ? " nF" : " k Ohms";
    // The pairs come back in the unit of `base`. For a high pass with 10000 ohms, 2Q is about
    // 1.0824 and then 2.6131, which gives feedback and ground of about 9239 and 10824 ohms, then
    // 3827 and 26131.
    const StagePairs pairs = exactPairs(base, section);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string name = low ? "C" : "R";
        if (!appendLine(text, name + "f" + n + " = ", pairs[i].feedback * factor, componentPattern,
                        unit) ||
            !appendLine(text, name + "g" + n + " = ", pairs[i].ground * factor, componentPattern,
                        unit)) {
            return false;
        }
    }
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
    text += lineBreak;
    const bool fortyEight = alignment == Alignment::FortyEightDb;
    bool shown = appendLine(text, "  R = ", ohms / resistanceFactor, componentPattern, " k Ohms");
    // `shown` guards each further line, so nothing is added after a failure. Doubling can overflow
    // where R alone still fitted, hence the result is checked again.
    if (shown && twentyFour && section == Section::HighPass) {
        shown =
            appendLine(text, "2R = ", (ohms * 2.0) / resistanceFactor, componentPattern, " k Ohms");
    }
    if (shown && fortyEight && section == Section::HighPass) {
        shown = appendFortyEightParts(text, ohms, section);
    }
    // One test covers R and the parts derived from it, and lines already in `text` are dropped
    // with it.
    if (!shown) {
        return Failure{FailureKind::ResultOutOfRange, Box::Resistance};
    }
    shown = appendLine(text, "  C = ", farads * capacitanceFactor, componentPattern, " nF");
    if (shown && twentyFour && section == Section::LowPass) {
        shown =
            appendLine(text, "2C = ", (farads * 2.0) * capacitanceFactor, componentPattern, " nF");
    }
    if (shown && fortyEight && section == Section::LowPass) {
        shown = appendFortyEightParts(text, farads, section);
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
        return quantities.failure();
    }
    return resultsText(quantities.value(), alignment, section);
}

std::string withLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only where an LF follows directly, so "a\r\nb" becomes "a\nb", while a lone
        // CR or one at the very end stays. The length test must come before the read of the next
        // character.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            out += text[i];
        }
    }
    return out;
}

} // namespace calc
