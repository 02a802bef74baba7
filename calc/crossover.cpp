// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/crossover.hpp"

#include "calc/number_reading.hpp"

#include <cmath>

namespace calc {

namespace {

// The factor k of the formulas, multiplied out in this order.
double alignmentFactor(Alignment alignment) {
    const double twoPi = 2.0 * storedPi;
    return alignment == Alignment::TwentyFourDb ? twoPi * storedRootOfTwo : twoPi;
}

// Reads one filled box; a failure names the box.
Result<double> readBox(std::string_view text, Box box, std::string_view separator) {
    const Reading reading = readNumber(text, separator);
    switch (reading.status) {
    case ReadStatus::Ok:
        return reading.value;
    case ReadStatus::NotANumber:
        return Failure{FailureKind::NotANumber, box};
    case ReadStatus::OutOfRange:
        return Failure{FailureKind::NumberOutOfRange, box};
    }
    return Failure{FailureKind::NotANumber, box};
}

// Entry units to base units: kOhms to ohms, nF to farads.
Result<double> toOhms(double kiloOhms) {
    const double ohms = kiloOhms * resistanceFactor;
    if (!std::isfinite(ohms)) {
        return Failure{FailureKind::NumberOutOfRange, Box::Resistance};
    }
    return ohms;
}

double toFarads(double nanoFarads) {
    return nanoFarads / capacitanceFactor;
}

// 1 / ((first x second) x third), each step one double operation. A zero divisor has been
// refused before; an overflow or underflow on the way would give a wrong value, so it fails.
Result<double> reciprocalOfProduct(double first, double second, double third, Box computed) {
    const double partial = first * second;
    const double divisor = partial * third;
    const double value = 1.0 / divisor;
    if (!std::isfinite(partial) || !std::isfinite(divisor) || divisor == 0.0 ||
        !std::isfinite(value)) {
        return Failure{FailureKind::ResultOutOfRange, computed};
    }
    return value;
}

// Reads a filled box and converts it, refusing 0, which divides in every formula.
Result<double> readDivisor(std::string_view text, Box box, std::string_view separator) {
    const Result<double> entered = readBox(text, box, separator);
    if (!entered.ok()) {
        return entered;
    }
    if (entered.value() == 0.0) {
        return Failure{FailureKind::ZeroDivisor, box};
    }
    if (box == Box::Resistance) {
        return toOhms(entered.value());
    }
    const double farads = toFarads(entered.value());
    if (farads == 0.0) {
        return Failure{FailureKind::NumberOutOfRange, box};
    }
    return farads;
}

// The capacitance path (a resistance given) or the resistance path (a capacitance given): the
// other part is 1 / ((k x F) x given part).
Result<Quantities> componentPath(double k, double frequency, std::string_view text, Box given,
                                 std::string_view separator) {
    const Result<double> part = readDivisor(text, given, separator);
    if (!part.ok()) {
        return part.failure();
    }
    const Box computed = given == Box::Resistance ? Box::Capacitance : Box::Resistance;
    const Result<double> other = reciprocalOfProduct(k, frequency, part.value(), computed);
    if (!other.ok()) {
        return other.failure();
    }
    if (given == Box::Resistance) {
        return Quantities{frequency, part.value(), other.value()};
    }
    return Quantities{frequency, other.value(), part.value()};
}

} // namespace

int dbPerOctave(Alignment alignment) {
    switch (alignment) {
    case Alignment::TwelveDb:
        return 12;
    case Alignment::TwentyFourDb:
        return 24;
    case Alignment::FortyEightDb:
        return 48;
    }
    return 24;
}

int filledEntryCount(const Entries& entries) {
    return int(!entries.frequency.empty()) + int(!entries.resistance.empty()) +
           int(!entries.capacitance.empty());
}

Result<Quantities> calculate(const Entries& entries, Alignment alignment,
                             std::string_view localSeparator) {
    if (filledEntryCount(entries) != 2) {
        return Failure{FailureKind::WrongEntryCount};
    }
    const double k = alignmentFactor(alignment);

    // The frequency is read where it is first compared with 0; an empty box counts as 0 and is
    // never read.
    double frequency = 0.0;
    if (!entries.frequency.empty()) {
        const Result<double> read = readBox(entries.frequency, Box::Frequency, localSeparator);
        if (!read.ok()) {
            return read.failure();
        }
        frequency = read.value();
    }

    if (!entries.resistance.empty() && frequency > 0.0) {
        return componentPath(k, frequency, entries.resistance, Box::Resistance, localSeparator);
    }
    if (!entries.capacitance.empty() && frequency > 0.0) {
        return componentPath(k, frequency, entries.capacitance, Box::Capacitance, localSeparator);
    }

    // The frequency path needs both R and C; reaching it with a frequency given means that
    // frequency was 0 or below.
    if (!entries.frequency.empty()) {
        return Failure{FailureKind::FrequencyNotPositive, Box::Frequency};
    }
    const Result<double> ohms = readDivisor(entries.resistance, Box::Resistance, localSeparator);
    if (!ohms.ok()) {
        return ohms.failure();
    }
    const Result<double> farads =
        readDivisor(entries.capacitance, Box::Capacitance, localSeparator);
    if (!farads.ok()) {
        return farads.failure();
    }
    // At 24 dB/octave the capacitance comes before the resistance.
    const Result<double> hertz =
        alignment == Alignment::TwentyFourDb
            ? reciprocalOfProduct(k, farads.value(), ohms.value(), Box::Frequency)
            : reciprocalOfProduct(k, ohms.value(), farads.value(), Box::Frequency);
    if (!hertz.ok()) {
        return hertz.failure();
    }
    return Quantities{hertz.value(), ohms.value(), farads.value()};
}

} // namespace calc
