// SPDX-License-Identifier: GPL-3.0-or-later
// The Design window's boards of three or four ways: built from the window's inputs by the board
// model, and shown in a pane of their own in place of the builds' table and charts.
#include "ui/design/design_window.hpp"

#include "ui/design/board_pane.hpp"
#include "ui/design/board_reading.hpp"
#include "ui/design/design_inputs_panel.hpp"
#include "ui/design/design_view_model.hpp"
#include "ui/design/spread_runner.hpp"

#include "calc/board.hpp"
#include "calc/eseries.hpp"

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

// What was built, for the status line.
QString summaryOf(const calc::Board& board, const BoardReading& reading) {
    const QString ways = QString("A %1-way board").arg(board.bands.size());
    const QString compensation = board.request.compensated ? QString("compensated by all-passes")
                                                           : QString("without the all-passes");
    if (reading.exactOnly) {
        return QString("%1 of exact values, %2: a point at 48 dB/octave takes no standard "
                       "parts yet.")
            .arg(ways, compensation);
    }
    const calc::PartSeries& series = *reading.inputs->series;
    return QString("%1 of resistors from %2 and capacitors from %3, %4.")
        .arg(ways, seriesText(series.resistors), seriesText(series.capacitors), compensation);
}

} // namespace

void DesignWindow::showBoardPane(bool board) {
    splitter_->setVisible(!board);
    readout_->setVisible(!board);
    boardPane_->setVisible(board);
}

void DesignWindow::recomputeBoard() {
    // The two-way builds and their spread are of no use to a board.
    spread_->stop();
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
        auto request = std::get<calc::BoardRequest>(calc::boardRequest(*reading.inputs));
        // The nominal board: the spread of its real parts is tarnwick-calc's to work out.
        request.tolerances.reset();
        const auto built = calc::buildBoard(request);
        if (const auto* board = std::get_if<calc::Board>(&built)) {
            boardPane_->showBoard(*board);
            boardInputs_ = reading.inputs;
            status = summaryOf(*board, reading);
        } else if (const auto* issue = std::get_if<calc::BoardIssue>(&built)) {
            status = sentence(calc::message(*issue));
        } else {
            status = QString::fromStdString(calc::message(std::get<calc::Failure>(built)));
        }
    }
    if (!boardInputs_) {
        boardPane_->clear();
    }
    setStatus(status);
    status_->setToolTip(status);
    for (QPushButton* button : {copy_, saveNetlist_, saveChart_, exportCurves_}) {
        button->setEnabled(false);
    }
    updateModified();
}

} // namespace ui
