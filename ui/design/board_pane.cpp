// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/board_pane.hpp"

#include "ui/design/board_chart.hpp"
#include "ui/design/board_view.hpp"

#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ui {

BoardPane::BoardPane(QWidget* parent)
    : QWidget(parent)
    , splitter_(new QSplitter(Qt::Horizontal, this))
    , view_(new BoardView(splitter_))
    , charts_(new QTabWidget(splitter_))
    , level_(new BoardChart(BoardChart::Quantity::Level, charts_))
    , sum_(new BoardChart(BoardChart::Quantity::Sum, charts_)) {
    view_->setObjectName("boardView");
    splitter_->setObjectName("boardSplitter");
    splitter_->setChildrenCollapsible(false);
    charts_->setObjectName("boardCharts");
    charts_->setAccessibleName("Board charts");
    level_->setObjectName("boardLevelChart");
    level_->setAccessibleName("Level chart of every band");
    sum_->setObjectName("boardSumChart");
    sum_->setAccessibleName("Sum chart");
    charts_->addTab(level_, "Band &levels");
    charts_->addTab(sum_, "&Sum");
    splitter_->addWidget(view_);
    splitter_->addWidget(charts_);
    splitter_->setStretchFactor(0, 2);
    splitter_->setStretchFactor(1, 3);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(splitter_);
    connect(view_, &BoardView::buildChosen, this, &BoardPane::buildChosen);
}

void BoardPane::showBoard(const calc::Board& board,
                          const std::optional<calc::Tolerances>& tolerances) {
    view_->showBoard(board, tolerances);
    level_->showBoard(board);
    sum_->showBoard(board);
}

void BoardPane::clear() {
    view_->clear();
    level_->clearCurves();
    sum_->clearCurves();
}

QList<QWidget*> BoardPane::controls() const {
    return {view_, charts_, level_, sum_};
}

} // namespace ui
