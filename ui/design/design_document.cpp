// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_document.hpp"

#include <QFile>

namespace ui {

namespace {

// Carries the window's state to a design document and back. A state with a board is stored from
// that board, while a two-way one is rebuilt from the typed texts and the calculated target.
// Opening goes the other way: it reads the file, has its contents parsed, then fills the inputs,
// choices, selected row and notes, or returns a problem text in place of a state.
QByteArray bytesOf(const std::string& text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::string textOf(const QByteArray& bytes) {
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

std::optional<calc::DesignDocument> documentOf(const WindowDesign& state, const Design& design) {
    // With a board, the worked-out design is not consulted, so having no builds does not prevent a
    // document.
    if (state.board) {
        calc::DesignDocument document;
        document.board = *state.board;
        document.section = state.inputs.section;
        document.notes = state.notes.toStdString();
        return document;
    }
    if (design.builds().empty()) {
        return std::nullopt;
    }
    // The typed texts are kept beside the calculated target. A negative row becomes 0, since −1
    // converted to an unsigned size would be a huge index.
    calc::DesignDocument document = calc::twoWayDocument(
        {textOf(state.inputs.frequency), textOf(state.inputs.resistance),
         textOf(state.inputs.capacitance), textOf(state.inputs.decimalSeparator)},
        design.model.request.target,
        {state.inputs.alignment, state.inputs.section,
         calc::PartSeries{state.choices.resistors, state.choices.capacitors},
         calc::Tolerances{state.choices.resistorTolerancePercent,
                          state.choices.capacitorTolerancePercent},
         std::size_t(std::max(state.chosenRow, 0))});
    document.notes = state.notes.toStdString();
    return document;
}

OpenedDesign openDesignFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {std::nullopt, file.errorString() + '.'};
    }
    // One byte more than the limit is asked for, so a file that is too large arrives longer than
    // allowed instead of cut to a length that fits.
    const QByteArray bytes = file.read(qint64(calc::maxDesignFileBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        return {std::nullopt, file.errorString() + '.'};
    }
    const calc::DesignFileReading reading = calc::readDesignFile(textOf(bytes));
    if (!reading.document) {
        return {std::nullopt, QString::fromStdString(reading.problem)};
    }
    const calc::DesignDocument& document = *reading.document;
    const calc::BoardInputs& board = document.board;
    WindowDesign state;
    // More than one crossover point means more than two ways. With a single point the board stays
    // absent, which sends documentOf down its two-way path.
    if (board.pointsHertz.size() > 1) {
        state.board = board;
    }
    const calc::TypedEntries entries = calc::entriesOf(document);
    state.inputs.frequency = bytesOf(entries.frequency);
    state.inputs.resistance = bytesOf(entries.resistance);
    state.inputs.capacitance = bytesOf(entries.capacitance);
    state.inputs.alignment = board.alignments.front();
    state.inputs.section = document.section;
    // A file without series leaves the defaults of PartChoices, E24 and E12; without tolerances, 1
    // and 5 percent.
    if (board.series) {
        state.choices.resistors = board.series->resistors;
        state.choices.capacitors = board.series->capacitors;
    }
    if (board.tolerances) {
        state.choices.resistorTolerancePercent = board.tolerances->resistorPercent;
        state.choices.capacitorTolerancePercent = board.tolerances->capacitorPercent;
    }
    state.chosenRow = board.chosenBuilds.empty() ? 0 : int(board.chosenBuilds.front());
    state.notes = QString::fromStdString(document.notes);
    return {state, {}};
}

} // namespace ui
