// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>

namespace calc {

// The three entry boxes, named after the quantity each one holds.
enum class Box { Frequency, Resistance, Capacitance };

enum class FailureKind {
    WrongEntryCount,      // not exactly two boxes filled
    NotANumber,           // a filled box whose text does not read as a number
    NumberOutOfRange,     // a number too large or too small for a double
    ZeroDivisor,          // a resistance or capacitance of 0 where it divides
    FrequencyNotPositive, // a frequency of 0 or below given with R or C
    ResultOutOfRange,     // a computed value or unit conversion that is not finite
    NotBuildable,         // a part not above 0 where a crossover is to be built
};

// Why a calculation gave no result. `box` says which entry box the problem concerns; for
// ResultOutOfRange it names the quantity that could not be computed or shown.
struct Failure {
    FailureKind kind;
    Box box = Box::Frequency;

    bool operator==(const Failure&) const = default;
};

// The one-line text the user is shown for a failure. It never quotes the entry text, so its
// length is bounded whatever was typed.
std::string message(const Failure& failure);

// A value or the reason there is none.
template <typename T> class Result {
public:
    Result(T value)
        : state_(std::move(value)) {}
    Result(Failure failure)
        : state_(failure) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    const Failure& failure() const { return std::get<Failure>(state_); }

private:
    std::variant<T, Failure> state_;
};

} // namespace calc
