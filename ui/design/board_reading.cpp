// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/board_reading.hpp"

#include "calc/board_request.hpp"
#include "calc/number_reading.hpp"
#include "calc/number_text.hpp"

#include <algorithm>
#include <variant>

namespace ui {

namespace {

// Thrown where the entries cannot be read: the sentence the status line shows.
struct Unreadable {
    // Thrown by number and typedPart and caught in readBoard, which makes it the reading's
    // problem.
    QString why;
};

// Borrows the bytes without copying, so the array must outlive the view.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), std::size_t(bytes.size())};
}

// `what` is a lower-case phrase that fits both messages: "the resistance" gives "Type the
// resistance." and "The resistance is not a number: abc."
double number(const QByteArray& text, std::string_view separator, const QString& what) {
    // Tested before reading, so that a blank box asks for a value instead of being called a bad
    // number.
    if (text.trimmed().isEmpty()) {
        throw Unreadable{QString("Type %1.").arg(what)};
    }
    const calc::Reading reading = calc::readNumber(view(text), separator);
    if (reading.status != calc::ReadStatus::Ok) {
        throw Unreadable{QString("%1 is not a number: %2.")
                             .arg(what.left(1).toUpper() + what.mid(1), QString::fromUtf8(text))};
    }
    return reading.value;
}

calc::TypedPart typedPart(const CalculationInputs& typed) {
    const bool resistance = !typed.resistance.isEmpty();
    const bool capacitance = !typed.capacitance.isEmpty();
    // Equal flags mean both boxes are filled or both are empty; exactly one must be filled to go
    // on.
    if (resistance == capacitance) {
        throw Unreadable{resistance ? "Type the resistance or the capacitance for the board, "
                                      "not both."
                                    : "Type a resistance or a capacitance for the board."};
    }
    if (resistance) {
        return {calc::Box::Resistance,
                number(typed.resistance, typed.separator(), "the resistance") *
                    calc::resistanceFactor};
    }
    // The capacitance is divided by its factor where the resistance is multiplied by its own.
    return {calc::Box::Capacitance,
            number(typed.capacitance, typed.separator(), "the capacitance") /
                calc::capacitanceFactor};
}

// Throws Unreadable at the first entry that cannot be read, in the order points, typed part,
// levels. It only reads the numbers; whether they make a board is checked by calc::boardRequest in
// readBoard.
calc::BoardInputs boardOf(const BoardEntries& entries, const CalculationInputs& typed,
                          const PartChoices& choices) {
    calc::BoardInputs inputs;
    for (qsizetype i = 0; i < entries.points.size(); ++i) {
        inputs.pointsHertz.push_back(number(entries.points[i], typed.separator(),
                                            QString("the frequency of point %1").arg(i + 1)));
    }
    inputs.alignments.assign(entries.alignments.begin(), entries.alignments.end());
    inputs.typed = typedPart(typed);
    for (qsizetype band = 0; band < entries.levels.size(); ++band) {
        const QByteArray& level = entries.levels[band];
        // A blank level has to be caught here, because number would throw on it.
        inputs.levelsDb.push_back(
            level.trimmed().isEmpty()
                ? 0.0
                : number(level, typed.separator(), QString("the level of band %1").arg(band + 1)));
    }
    // Every band at 0 dB is the board without levels, as a design file without them holds it.
    if (std::all_of(inputs.levelsDb.begin(), inputs.levelsDb.end(),
                    [](double db) { return db == 0; })) {
        inputs.levelsDb.clear();
    }
    for (qsizetype band = 0; band < entries.inverted.size(); ++band) {
        if (entries.inverted[band]) {
            // The flags become a list of band numbers from 1: false, true, false gives just 2.
            inputs.invertedBands.push_back(int(band + 1));
        }
    }
    inputs.compensated = entries.compensated;
    inputs.series = calc::PartSeries{choices.resistors, choices.capacitors};
    inputs.tolerances =
        calc::Tolerances{choices.resistorTolerancePercent, choices.capacitorTolerancePercent};
    for (const int build : entries.builds) {
        // From counting from 1 to counting from 0, so 3 becomes 2. The max keeps 0 or less from
        // wrapping round to a huge std::size_t; it gives the first build.
        inputs.chosenBuilds.push_back(std::size_t(std::max(build, 1) - 1));
    }
    return inputs;
}

} // namespace

// Ends with either inputs or a problem set, never both. Unreadable text and a refused board reach
// the caller the same way, and no Unreadable gets out.
BoardReading readBoard(const BoardEntries& entries, const CalculationInputs& typed,
                       const PartChoices& choices) {
    BoardReading reading;
    try {
        calc::BoardInputs inputs = boardOf(entries, typed, choices);
        const auto checked = calc::boardRequest(inputs);
        // The request itself is not kept: the call serves as the check, and the inputs it was made
        // from are what is returned.
        if (const auto* issue = std::get_if<calc::BoardIssue>(&checked)) {
            const QString why = QString::fromStdString(calc::message(*issue));
            // Makes the message a sentence for the status line, with a capital and a full stop.
            reading.problem = why.left(1).toUpper() + why.mid(1) + '.';
            return reading;
        }
        reading.inputs = std::move(inputs);
    } catch (const Unreadable& unreadable) {
        reading.problem = unreadable.why;
    }
    return reading;
}

// The typed part, the series and the tolerances have no place in BoardEntries, so they are not
// carried over.
BoardEntries entriesOf(const calc::BoardInputs& inputs) {
    BoardEntries entries;
    const std::size_t points = inputs.pointsHertz.size();
    for (std::size_t i = 0; i < points; ++i) {
        entries.points << QByteArray::fromStdString(calc::shortestText(inputs.pointsHertz[i]));
        // A single alignment stands for every point; otherwise there must be one for each point.
        entries.alignments << inputs.alignments[inputs.alignments.size() == 1 ? 0 : i];
        // Back to counting from 1: a stored 2 becomes 3, and a point without a stored build gets
        // 1.
        entries.builds << int(i < inputs.chosenBuilds.size() ? inputs.chosenBuilds[i] + 1 : 1);
    }
    // Runs to `points` inclusive, as two points separate three bands.
    for (std::size_t band = 0; band <= points; ++band) {
        // boardOf leaves the levels empty when all are 0 dB, so a missing one is written as "0".
        entries.levels << (band < inputs.levelsDb.size()
                               ? QByteArray::fromStdString(
                                     calc::shortestText(inputs.levelsDb[band]))
                               : QByteArray("0"));
        entries.inverted << (std::find(inputs.invertedBands.begin(), inputs.invertedBands.end(),
                                       int(band + 1)) != inputs.invertedBands.end());
    }
    entries.compensated = inputs.compensated;
    return entries;
}

} // namespace ui
