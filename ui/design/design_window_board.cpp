// SPDX-License-Identifier: GPL-3.0-or-later
// The Design window's boards of three or four ways: built from the window's inputs by the board
// model, and shown in a pane of their own in place of the builds' table and charts.
#include "ui/design/design_window.hpp"

#include "ui/design/board_pane.hpp"
#include "ui/design/board_reading.hpp"
#include "ui/design/board_spread_runner.hpp"
#include "ui/design/design_inputs_panel.hpp"
#include "ui/design/design_view_model.hpp"
#include "ui/design/sheet_file.hpp"
#include "ui/design/spread_runner.hpp"

#include "calc/board.hpp"
#include "calc/board_netlist.hpp"
#include "calc/board_response.hpp"
#include "calc/eseries.hpp"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

#include <variant>

namespace ui {

namespace {

QString sentence(const std::string& words) {
    const QString text = QString::fromStdString(words);
    return text.left(1).toUpper() + text.mid(1) + '.';
}

QString seriesText(calc::Series series) {
    const std::string_view name = calc::seriesName(series);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// The board of checked inputs, without the spread of its real parts, which is worked out away
// from the window's thread.
std::variant<calc::Board, calc::BoardIssue, calc::Failure>
nominalBoard(const calc::BoardInputs& inputs) {
    auto request = std::get<calc::BoardRequest>(calc::boardRequest(inputs));
    request.tolerances.reset();
    return calc::buildBoard(request);
}

QByteArray bytesOf(const std::string& text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The file names the board's exports are offered under: its ways and points.
QString boardName(const calc::Board& board) {
    QString name = QString("board%1").arg(board.bands.size());
    for (const calc::BoardPoint& point : board.points) {
        name += QString("-%1").arg(qRound(point.request.target.frequencyHz));
    }
    return name + "Hz";
}

// What was built, for the status line; the board's status ends it.
QString summaryOf(const calc::Board& board, const BoardReading& reading) {
    const QString ways = QString("A %1-way board").arg(board.bands.size());
    const QString compensation = board.request.compensated ? QString("compensated by all-passes")
                                                           : QString("without the all-passes");
    const calc::PartSeries& series = *reading.inputs->series;
    return QString("%1 of resistors from %2 and capacitors from %3, %4")
        .arg(ways, seriesText(series.resistors), seriesText(series.capacitors), compensation);
}

} // namespace

void DesignWindow::showBoardPane(bool board) {
    splitter_->setVisible(!board);
    readout_->setVisible(!board);
    boardPane_->setVisible(board);
    // A board's sheet waits for the board.
    enableSheet(!board);
}

void DesignWindow::enableSheet(bool enabled) {
    for (QAction* action : sheetActions_) {
        action->setEnabled(enabled);
    }
}

SheetContents DesignWindow::boardSheet() const {
    calc::Board board = std::get<calc::Board>(nominalBoard(*boardInputs_));
    // The bill names the tolerances chosen; the spread is the sheet's once all its draws are in.
    board.request.tolerances = boardInputs_->tolerances;
    if (boardSpreadFinal_) {
        board.spread = boardSpreadShown_;
    }
    return boardSheetOf(*boardInputs_, board,
                        designPath_.isEmpty() ? QString() : QFileInfo(designPath_).fileName(),
                        windowDesign().notes);
}

void DesignWindow::recomputeBoard() {
    commandTold_ = false;
    // The two-way builds and their spread are of no use to a board, nor the old board's spread.
    spread_->stop();
    boardSpread_->stop();
    boardSpreadShown_.reset();
    boardSpreadFinal_ = false;
    spreadStart_.stop();
    spreadFinal_ = false;
    design_ = Design();
    builds_->setTable({}, {}, {});
    showBoardPane(true);
    boardInputs_.reset();
    const BoardReading reading =
        readBoard(inputsPanel_->boardEntries(), inputsPanel_->inputs(), choices());
    QString status = reading.problem;
    if (reading.inputs) {
        const auto built = nominalBoard(*reading.inputs);
        if (const auto* board = std::get_if<calc::Board>(&built)) {
            boardPane_->showBoard(*board, reading.inputs->tolerances);
            boardInputs_ = reading.inputs;
            boardSummary_ = summaryOf(*board, reading);
            status = boardStatus();
            if (reading.inputs->tolerances) {
                boardSpread_->start(*board, *reading.inputs->tolerances);
            }
        } else if (const auto* issue = std::get_if<calc::BoardIssue>(&built)) {
            status = sentence(calc::message(*issue));
        } else {
            status = QString::fromStdString(calc::message(std::get<calc::Failure>(built)));
        }
    }
    if (!boardInputs_) {
        boardPane_->clear();
    }
    setDesignStatus(status);
    status_->setToolTip(status);
    copy_->setEnabled(false);
    saveChart_->setEnabled(false);
    saveNetlist_->setEnabled(boardInputs_.has_value());
    exportCurves_->setEnabled(boardInputs_.has_value());
    enableSheet(boardInputs_.has_value());
    updateModified();
}

QString DesignWindow::boardStatus() const {
    if (!boardInputs_->tolerances || boardSpreadFinal_) {
        return boardSummary_ + '.';
    }
    if (!boardSpreadShown_) {
        return boardSummary_ + " (working out the spread…).";
    }
    return boardSummary_ + QString(" (spread of the first %1 boards; working out %2…).")
                               .arg(boardSpreadShown_->draws)
                               .arg(calc::toleranceDraws);
}

void DesignWindow::takeBoardSpread(const calc::BoardSpread& spread, bool final) {
    if (!boardInputs_ || !boardInputs_->tolerances) {
        return;
    }
    boardSpreadShown_ = spread;
    boardSpreadFinal_ = final;
    boardPane_->showSpread(spread, *boardInputs_->tolerances, final);
    const QString status = boardStatus();
    setDesignStatus(status);
    status_->setToolTip(status);
}

void DesignWindow::saveBoardNetlist() {
    const calc::Board board = std::get<calc::Board>(nominalBoard(*boardInputs_));
    const QString path =
        askForFile("Save Netlist", {"SPICE netlist (*.cir)"}, boardName(board) + ".cir");
    if (!path.isEmpty()) {
        writeFile("netlist", path, bytesOf(calc::boardNetlist(board)),
                  QString("Saved the netlist of the board to %1.").arg(path));
    }
}

void DesignWindow::exportBoardCurves() {
    const calc::Board board = std::get<calc::Board>(nominalBoard(*boardInputs_));
    const QString path =
        askForFile("Export Curves", {"CSV table (*.csv)"}, boardName(board) + ".csv");
    if (path.isEmpty()) {
        return;
    }
    // Over the audio band, as tarnwick-calc --response gives it.
    const std::vector<double> hertz = calc::boardSweep(calc::Sweep{}, board);
    writeFile("curves", path,
              bytesOf(calc::boardResponseCsv(calc::sampleBoard(board, hertz), board.bands.size())),
              QString("Saved the curves of the board to %1.").arg(path));
}

} // namespace ui
