// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/sheet_file.hpp"

#include "ui/design/safe_write.hpp"
#include "ui/design/spread_runner.hpp"

#include "calc/board_request.hpp"
#include "calc/eseries.hpp"
#include "calc/number_text.hpp"
#include "calc/results_text.hpp"
#include "calc/section_response.hpp"

#include <QEventLoop>
#include <QFileInfo>

namespace ui {

namespace {

// Puts a design into words and figures for a design sheet and writes that sheet out as a PDF.
// writeSheetOf opens the design file and takes one of two paths: a state that holds a board goes
// through writeBoardSheet and boardSheetOf, while any other is calculated, designed and given its
// spread before sheetOf describes it. Both paths end in sheetPdf and then writeWhole, so nothing
// is written until the PDF is complete in memory. A failure comes back as a text to show, and an
// empty text means success.
QString nameOf(calc::Series series) {
    const std::string_view name = calc::seriesName(series);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// The entry is quoted as typed: "1000" gives "frequency 1000 Hz", and an empty one gives
// "frequency empty" with no unit. The three-argument arg() fills its places in one pass, so a
// percent sign in the entry is not taken for a place.
QString shown(const char* what, const QByteArray& entry, const char* unit) {
    return entry.isEmpty() ? QString("%1 empty").arg(what)
                           : QString("%1 %2 %3").arg(what, QString::fromUtf8(entry), unit);
}

} // namespace

// `build` is stored as given, so the caller must keep it within the design's rows, as writeSheetOf
// does.
SheetContents sheetOf(const WindowDesign& state, const Design& design, const QString& name,
                      std::size_t build) {
    SheetContents sheet;
    sheet.name = name;
    sheet.design = design;
    sheet.build = build;
    sheet.notes = state.notes;
    // The alignment alone decides this label, whichever section the inputs chose.
    sheet.highPassName =
        calc::highPassInverted(state.inputs.alignment) ? "High pass (inverted)" : "High pass";
    sheet.inputs << QString("Typed: %1, %2, %3")
                        .arg(shown("frequency", state.inputs.frequency, "Hz"),
                             shown("resistance", state.inputs.resistance, "kOhms"),
                             shown("capacitance", state.inputs.capacitance, "nF"))
                 << QString("Resistors %1 at %2 %, capacitors %3 at %4 %")
                        .arg(nameOf(state.choices.resistors))
                        .arg(state.choices.resistorTolerancePercent)
                        .arg(nameOf(state.choices.capacitors))
                        .arg(state.choices.capacitorTolerancePercent);
    return sheet;
}

// The board's request must hold a level and an inversion flag for each band, since both are read
// by the band's index.
SheetContents boardSheetOf(const calc::BoardInputs& inputs, const calc::Board& board,
                           const QString& name, const QString& notes) {
    SheetContents sheet;
    sheet.name = name;
    sheet.notes = notes;
    sheet.board = board;
    QStringList points;
    for (const calc::BoardPoint& point : board.points) {
        points << QString("%1 Hz at %2 dB/octave")
                      .arg(readableNumber(point.request.target.frequencyHz, 2))
                      .arg(calc::dbPerOctave(point.request.alignment));
    }
    QStringList levels;
    QStringList inverted;
    // Bands count from 0 in the lists but from 1 on the sheet, so a flag at index 0 reads as band
    // 1.
    for (std::size_t b = 0; b < board.bands.size(); ++b) {
        levels << QString("band %1 %2 dB").arg(b + 1).arg(board.request.levelsDb[b]);
        if (board.request.inverted[b]) {
            inverted << QString::number(b + 1);
        }
    }
    sheet.inputs << "Points: " + points.join(", ") << "Levels: " + levels.join(", ")
                 << (inverted.isEmpty() ? QString("No band inverted")
                                        : "Inverted as asked: band " + inverted.join(", "))
                 << (board.request.compensated ? QString("Compensated by all-passes")
                                               : QString("Without the all-passes"))
                 << QString("Typed %1")
                        .arg(QString::fromStdString(
                            inputs.typed.box == calc::Box::Resistance
                                ? "resistance " + calc::withPrefix(inputs.typed.value, "Ohms")
                                : "capacitance " + calc::withPrefix(inputs.typed.value, "F")));
    if (inputs.series) {
        QString parts =
            QString("Resistors %1, capacitors %2")
                .arg(nameOf(inputs.series->resistors), nameOf(inputs.series->capacitors));
        // Tolerances are named only beside standard parts; a sheet of exact values leaves them out
        // even if they are set.
        if (inputs.tolerances) {
            parts += QString(", tolerances R %1 %, C %2 %")
                         .arg(inputs.tolerances->resistorPercent)
                         .arg(inputs.tolerances->capacitorPercent);
        }
        sheet.inputs << parts;
    } else {
        sheet.inputs << "The exact values, without standard parts";
    }
    return sheet;
}

namespace {

// The sheet of a design file's board, with the spread as tarnwick-calc works it out.
QString writeBoardSheet(const WindowDesign& state, const QString& designFile,
                        const QString& pdfPath) {
    // The caller has checked that the state holds a board.
    const auto request = calc::boardRequest(*state.board);
    if (!std::holds_alternative<calc::BoardRequest>(request)) {
        return QString("%1 holds a board that cannot be built.").arg(designFile);
    }
    auto built = calc::buildBoard(std::get<calc::BoardRequest>(request));
    // This points into `built`, which therefore has to stay alive until the sheet is drawn.
    calc::Board* board = std::get_if<calc::Board>(&built);
    if (board == nullptr) {
        return QString("%1 holds a board that cannot be built.").arg(designFile);
    }
    const QByteArray pdf =
        sheetPdf(boardSheetOf(*state.board, *board, QFileInfo(designFile).fileName(), state.notes));
    if (pdf.isEmpty()) {
        return "The design sheet could not be drawn.";
    }
    const QString why = writeWhole(pdfPath, pdf);
    return why.isEmpty() ? QString() : QString("%1 could not be written: %2.").arg(pdfPath, why);
}

} // namespace

QString writeSheetOf(const QString& designFile, const QString& pdfPath) {
    const OpenedDesign opened = openDesignFile(designFile);
    if (!opened.state) {
        return QString("%1 cannot be opened. %2").arg(designFile, opened.problem);
    }
    const WindowDesign& state = *opened.state;
    if (state.board) {
        return writeBoardSheet(state, designFile, pdfPath);
    }
    CalculationInputs inputs = state.inputs;
    // The main window takes this from the locale; a fixed point makes a file's entries read alike
    // on every machine.
    inputs.decimalSeparator = ".";
    // Only the failure matters here: the results text itself is not used.
    const calc::Result<std::string> results = calc::calculateResultsText(
        inputs.entries(), inputs.alignment, inputs.section, inputs.separator());
    if (!results.ok()) {
        return QString::fromStdString(calc::message(results.failure()));
    }
    Design design = designFor(inputs, state.choices);
    if (!design.failure.isEmpty()) {
        return design.failure;
    }
    if (design.rows.empty()) {
        return "Nothing could be built from standard parts.";
    }
    // The spread as the window works it out, waited for here: the sheet shows its figures.
    SpreadRunner runner;
    // SpreadRunner delivers its spreads through queued calls to this thread, so without a running
    // event loop none would arrive.
    QEventLoop spreadDone;
    QObject::connect(&runner, &SpreadRunner::spreadReady, &spreadDone,
                     [&design, &spreadDone](const Design& spread, bool final) {
                         // The estimate is passed over; only the final figures replace the design
                         // and end the wait.
                         if (final) {
                             design = spread;
                             spreadDone.quit();
                         }
                     });
    runner.start(design);
    spreadDone.exec();
    // A chosen row past the end falls back to the last one: with 5 rows, row 9 becomes 4.
    const std::size_t build = std::min(std::size_t(state.chosenRow), design.rows.size() - 1);
    const QByteArray pdf =
        sheetPdf(sheetOf(state, design, QFileInfo(designFile).fileName(), build));
    if (pdf.isEmpty()) {
        return "The design sheet could not be drawn.";
    }
    const QString why = writeWhole(pdfPath, pdf);
    return why.isEmpty() ? QString() : QString("%1 could not be written: %2.").arg(pdfPath, why);
}

} // namespace ui
