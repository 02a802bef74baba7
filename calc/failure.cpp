// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/failure.hpp"

namespace calc {

namespace {

// The boxes are named by the words of their captions, so the user can find them.
const char* boxWords(Box box) {
    // There is no default label, so a compiler can warn when a new enumerator lacks its case.
    switch (box) {
    case Box::Frequency:
        return "x'over frequency";
    case Box::Resistance:
        return "preferred resistance";
    case Box::Capacitance:
        return "preferred capacitance";
    }
    return "";
}

// Used where the message concerns a quantity rather than what was typed: ResultOutOfRange says
// "The resistance", while NotANumber says "The preferred resistance" through boxWords.
const char* quantityWords(Box box) {
    switch (box) {
    case Box::Frequency:
        return "frequency";
    case Box::Resistance:
        return "resistance";
    case Box::Capacitance:
        return "capacitance";
    }
    return "";
}

} // namespace

std::string message(const Failure& failure) {
    // Has to be a std::string: the cases below join it to a literal with +, which two plain
    // character pointers do not allow.
    const std::string box = boxWords(failure.box);
    switch (failure.kind) {
    case FailureKind::WrongEntryCount:
        // The only message that leaves the box out, since the count concerns all the boxes
        // together.
        return "You must enter two values only. A frequency, plus *either* a preferred resistance "
               "or capacitance, or a resistance and capacitance";
    case FailureKind::NotANumber:
        return "The " + box + " must be a number.";
    case FailureKind::NumberOutOfRange:
        return "The " + box + " is too large or too small to calculate with.";
    case FailureKind::ZeroDivisor:
        return "The " + box + " must not be 0.";
    case FailureKind::FrequencyNotPositive:
        return "The " + box + " must be above 0.";
    case FailureKind::ResultOutOfRange:
        return std::string("The ") + quantityWords(failure.box) +
               " is too large or too small to show.";
    case FailureKind::NotBuildable:
        return std::string("The ") + quantityWords(failure.box) +
               " must be above 0 to build a crossover.";
    }
    // Reached only for a kind outside the enumerators, and gives an empty text.
    return {};
}

} // namespace calc
