// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/board_pane.hpp"

#include "ui/design/announced_text.hpp"
#include "ui/design/band_chains.hpp"
#include "ui/design/band_schematic.hpp"
#include "ui/design/board_chart.hpp"
#include "ui/design/board_view.hpp"

#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ui {

BoardPane::BoardPane(QWidget* parent)
    : QWidget(parent)
    , splitter_(new QSplitter(Qt::Horizontal, this))
    , sides_(new QTabWidget(splitter_))
    , view_(new BoardView(sides_))
    , chains_(new BandChains)
    , schematic_(new BandSchematic)
    , readout_(new QLabel(this))
    , charts_(new QTabWidget(splitter_))
    , level_(new BoardChart(BoardChart::Quantity::Level, charts_))
    , sum_(new BoardChart(BoardChart::Quantity::Sum, charts_)) {
    view_->setObjectName("boardView");
    splitter_->setObjectName("boardSplitter");
    splitter_->setChildrenCollapsible(false);
    sides_->setObjectName("boardSides");
    sides_->setAccessibleName("Board and its chains");
    chains_->setObjectName("boardChains");
    // A chain wider or taller than the tab scrolls.
    auto* chainsArea = new QScrollArea(sides_);
    chainsArea->setWidget(chains_);
    chainsArea->setWidgetResizable(true);
    // Nor does it widen the board's side of the splitter.
    chainsArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    sides_->addTab(view_, "Board");
    sides_->addTab(chainsArea, "Ch&ains");
    schematic_->setObjectName("boardSchematic");
    auto* schematicArea = new QScrollArea(sides_);
    schematicArea->setObjectName("boardSchematicArea");
    schematicArea->setAccessibleName(schematic_->accessibleName());
    schematicArea->setWidget(schematic_);
    schematicArea->setWidgetResizable(true);
    schematicArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    sides_->addTab(schematicArea, "Sc&hematic");
    charts_->setObjectName("boardCharts");
    charts_->setAccessibleName("Board charts");
    level_->setObjectName("boardLevelChart");
    level_->setAccessibleName("Level chart of every band");
    sum_->setObjectName("boardSumChart");
    sum_->setAccessibleName("Sum chart");
    charts_->addTab(level_, "Band &levels");
    charts_->addTab(sum_, "&Sum");
    readout_->setObjectName("boardReadout");
    readout_->setAccessibleDescription("Value under the pointer");
    // Under the tree, which gives up the lines it takes, rather than under the charts, whose
    // plot has none to spare on a small screen.
    readout_->setWordWrap(true);
    auto* boardSide = new QWidget(splitter_);
    auto* sideColumn = new QVBoxLayout(boardSide);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->addWidget(sides_, 1);
    sideColumn->addWidget(readout_);
    splitter_->addWidget(boardSide);
    splitter_->addWidget(charts_);
    splitter_->setStretchFactor(0, 2);
    splitter_->setStretchFactor(1, 3);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(splitter_);
    connect(view_, &BoardView::buildChosen, this, &BoardPane::buildChosen);
    for (BoardChart* chart : {level_, sum_}) {
        connect(chart, &BoardChart::readoutChanged, readout_,
                [this](const QString& readout) { showAnnounced(readout_, readout); });
    }
}

void BoardPane::showBoard(const calc::Board& board,
                          const std::optional<calc::Tolerances>& tolerances) {
    view_->showBoard(board, tolerances);
    level_->showBoard(board);
    // The last board's band stays, dimmed, until this one's spread replaces it.
    sum_->showBoard(board, tolerances.has_value());
    chains_->showBoard(board);
    schematic_->showBoard(board);
}

void BoardPane::showSpread(const calc::BoardSpread& spread, const calc::Tolerances& tolerances,
                           bool final) {
    view_->showSpread(spread, tolerances, final);
    // The band once the final figures come: the estimate's would be drawn only to be drawn
    // again soon.
    if (final) {
        sum_->showBand(spread.sumBand);
    }
}

void BoardPane::clear() {
    view_->clear();
    level_->clearCurves();
    sum_->clearCurves();
    chains_->clear();
    schematic_->clear();
}

QList<QWidget*> BoardPane::controls() const {
    return {sides_, view_, charts_, level_, sum_};
}

} // namespace ui
