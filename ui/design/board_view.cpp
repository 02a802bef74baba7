// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/board_view.hpp"

#include "calc/bill_of_materials.hpp"
#include "calc/board_text.hpp"
#include "calc/board_words.hpp"
#include "calc/bom_text.hpp"
#include "calc/design_text.hpp"
#include "calc/number_text.hpp"
#include "calc/stage_facts.hpp"

#include <QHeaderView>

#include <cmath>

namespace ui {

namespace {

// Turns a calculated board into a tree of text lines, and offers the texts of a point and of a
// band to other code. showBoard clears the tree and builds it again from the board model, so no
// item outlives a call. showSpread may follow any number of times and rewrites just one branch,
// which it finds by a mark in the item's data. The lines of builds carry their point and build
// numbers the same way, and activating one sends those numbers out through buildChosen.
QString text(const std::string& words) {
    return QString::fromStdString(words);
}

// The kind changes only the wording. A single part gets no suffix, so its line ends with the
// value.
QString madeWords(calc::PartKind kind, calc::Made made) {
    const bool resistor = kind == calc::PartKind::Resistor;
    switch (made) {
    case calc::Made::Single:
        return {};
    case calc::Made::TwoInSeries:
        return resistor ? " (R + R)" : " (C + C in series)";
    case calc::Made::TwoInParallel:
        return resistor ? " (R || R)" : " (C || C)";
    }
    // Reached only by a value that no case names; the line then simply lacks the suffix.
    return {};
}

// Any kind but a resistor is given in farads, so a third kind of part would need its own unit
// here.
QString partLine(const calc::StagePart& part) {
    const bool resistor = part.kind == calc::PartKind::Resistor;
    return text(part.role) + "  " +
           text(calc::withPrefix(part.part.value, resistor ? "Ohms" : "F")) +
           madeWords(part.kind, part.part.made);
}

// A figure that is not finite is left out with its label, so a stage with neither f0 nor Q reads
// as its kind alone.
QString stageLine(const calc::StageFacts& facts) {
    QString line = text(facts.kind);
    if (std::isfinite(facts.hertz)) {
        line += ", f0 " + text(calc::readableText(facts.hertz, 2)) + " Hz";
    }
    if (std::isfinite(facts.q)) {
        line += ", Q " + text(calc::fixedText(facts.q, 4));
    }
    return line;
}

// The constructor appends the item as the parent's last child and the parent owns it. The order of
// calls is therefore the order on screen, and the result may be ignored.
QTreeWidgetItem* branch(QTreeWidgetItem* parent, const QString& line) {
    return new QTreeWidgetItem(parent, QStringList(line));
}

// Each line's whole text is its tooltip too, and for a screen reader its description: a long one,
// such as a bill of materials line with its references, reads whole where the pane is narrow.
void describeWhole(QTreeWidgetItem* item) {
    const QString line = item->text(0);
    item->setToolTip(0, line);
    item->setData(0, Qt::AccessibleDescriptionRole, line);
    // Goes down the whole subtree, so one call for each top-level line covers the tree.
    for (int i = 0; i < item->childCount(); ++i) {
        describeWhole(item->child(i));
    }
}

// The builds a point's design lists, best first, each with its figures and notes: the one
// the board uses marked.
// Where a build's line keeps which point and build it is.
constexpr int pointRole = Qt::UserRole;
// Set on the lines of builds alone: whether it is present tells such a line from the others.
constexpr int buildRole = Qt::UserRole + 1;
// Marks the spread's branch among the top-level lines.
constexpr int spreadRole = Qt::UserRole + 2;

// Shared by the placeholder in showBoard and the estimate in showSpread, so both say the same.
QString workingLine() {
    return QString("Working out the spread of %1 boards…").arg(calc::toleranceDraws);
}

// The heading of the spread's branch and its lines, all taken anew.
void fillSpread(QTreeWidgetItem* item, const QString& heading, const QStringList& lines) {
    item->setText(0, heading);
    item->setToolTip(0, heading);
    // takeChildren only detaches the old lines and passes their ownership on, so they are deleted
    // here. The item itself stays, and with it its place in the tree and its spread mark.
    qDeleteAll(item->takeChildren());
    for (const QString& line : lines) {
        branch(item, line);
    }
}

// `index` is the point's number from 0. A build is known by row.build and not by its place in the
// table, so the mark and the stored number hold whatever the order of the rows.
void addBuilds(QTreeWidgetItem* point, int index, const calc::DesignTable& table,
               std::size_t chosen) {
    for (const calc::DesignRow& row : table.rows) {
        QStringList figures;
        // Stops at the shorter of headings and cells; an empty cell gives no figure, not a bare
        // heading.
        for (std::size_t c = 0; c < table.columns.size() && c < row.cells.size(); ++c) {
            if (!row.cells[c].empty()) {
                figures << text(table.columns[c].heading) + ' ' + text(row.cells[c]);
            }
        }
        for (const std::string& note : row.notes) {
            figures << text(note);
        }
        // Numbered from 1 for the reader: build 0 reads "Build 1". The figures are put in last, so
        // a percent sign in their text cannot be taken for a place marker.
        QTreeWidgetItem* build =
            branch(point, QString("Build %1%2: %3")
                              .arg(row.build + 1)
                              .arg(row.build == chosen ? " (on the board)" : "")
                              .arg(figures.join(", ")));
        // Both numbers are stored from 0, as buildChosen sends them.
        build->setData(0, pointRole, index);
        build->setData(0, buildRole, int(row.build));
    }
}

} // namespace

// `point` counts from 0 and must be below the number of points, as it is not checked.
QString pointLine(const calc::Board& board, std::size_t point) {
    const calc::BoardPoint& p = board.points[point];
    QString line = QString("Point %1: %2 Hz, %3 dB/octave")
                       .arg(point + 1)
                       .arg(text(calc::readableText(p.request.target.frequencyHz, 2)))
                       .arg(calc::dbPerOctave(p.request.alignment));
    // With a design, chosen 0 out of 5 builds reads "build 1 of 5"; without one there is no list
    // to choose from.
    line += p.design ? QString(", build %1 of %2").arg(p.chosen + 1).arg(p.design->builds.size())
                     : QString(", the exact values");
    return line + QString(": R %1, C %2")
                      .arg(text(calc::withPrefix(p.build.ohms, "Ohms")),
                           text(calc::withPrefix(p.build.farads, "F")));
}

// `band` indexes both the bands and the request's inverted flags, so the two must be equally long.
// A band holds filter indices from 0, shown from 1 to match the numbers in the Filters branch: 0
// and 2 read "filters 1, 3".
QString bandLine(const calc::Board& board, std::size_t band) {
    QStringList filters;
    for (const int f : board.bands[band]) {
        filters << QString::number(f + 1);
    }
    QString line = QString("Band %1: filters %2").arg(band + 1).arg(filters.join(", "));
    // A second pass over the same filters, so that the levels follow the complete list; a filter
    // without a level adds nothing.
    for (const int f : board.bands[band]) {
        if (const auto& level = board.filters[std::size_t(f)].level) {
            line += QString("; level %1 dB, achieved %2 dB")
                        .arg(text(calc::trimmedText(level->wantedDb, 2)),
                             text(calc::fixedText(calc::achievedDb(*level), 3)));
        }
    }
    // The brackets are needed: + binds tighter than ?: and would otherwise join the line to the
    // condition.
    return line + (board.request.inverted[band] ? "; inverted as asked" : "");
}

BoardView::BoardView(QWidget* parent)
    : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderLabels({"Board, from the input"});
    // Each line whole, never cut short: the view scrolls sideways where the pane is narrower. The
    // stock tree lays each line out on one row whatever its word wrap.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The view then measures one row and uses that height for all, which holds as long as no line
    // wraps or has a larger font.
    setUniformRowHeights(true);
    setAccessibleName("Board");
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Other lines have no such data. Without this test toInt would read 0 for them, and
        // activating a heading would choose the first build of the first point.
        if (item->data(0, buildRole).isValid()) {
            emit buildChosen(item->data(0, pointRole).toInt(), item->data(0, buildRole).toInt());
        }
    });
}

// The board needs at least one point, since the ripple line reads the first and the last.
void BoardView::showBoard(const calc::Board& board,
                          const std::optional<calc::Tolerances>& tolerances) {
    // Deletes every item, so pointers to earlier lines, and which of them were open, are lost.
    clear();
    auto* points = new QTreeWidgetItem(this, QStringList("Crossover points"));
    for (std::size_t p = 0; p < board.points.size(); ++p) {
        QTreeWidgetItem* point = branch(points, pointLine(board, p));
        if (board.points[p].design) {
            addBuilds(point, int(p), calc::designTable(*board.points[p].design),
                      board.points[p].chosen);
        }
    }
    // The notes share the points' branch and come after the last point.
    for (const calc::BoardNote& note : board.request.notes) {
        branch(points, text(calc::noteWords(note, board)));
    }
    auto* filters = new QTreeWidgetItem(this, QStringList(board.request.compensated
                                                              ? "Filters, compensated by all-passes"
                                                              : "Filters, without the all-passes"));
    for (std::size_t i = 0; i < board.filters.size(); ++i) {
        const calc::Filter& filter = board.filters[i];
        QTreeWidgetItem* item = branch(filters, QString("%1. %2; %3")
                                                    .arg(i + 1)
                                                    .arg(text(calc::filterWords(board, filter)),
                                                         text(calc::bandsWords(filter.bands))));
        for (const calc::StageFacts& facts : calc::stageFacts(filter)) {
            QTreeWidgetItem* stage = branch(item, stageLine(facts));
            for (const calc::StagePart& part : facts.parts) {
                branch(stage, partLine(part));
            }
        }
    }
    auto* bands = new QTreeWidgetItem(this, QStringList("Bands"));
    for (std::size_t b = 0; b < board.bands.size(); ++b) {
        branch(bands, bandLine(board, b));
    }
    // The range named runs from a tenth of the first point's frequency to ten times the last
    // one's: points at 300 Hz and 3000 Hz give 30 Hz to 30000 Hz.
    branch(
        bands,
        QString("Sum ripple %1 dB from %2 Hz to %3 Hz")
            .arg(text(calc::fixedText(calc::nominalRippleDb(board), 4)),
                 text(calc::readableText(board.points.front().request.target.frequencyHz / 10, 2)),
                 text(calc::readableText(board.points.back().request.target.frequencyHz * 10, 2))));
    // Holds the place until showSpread fills it. Without tolerances there is no such branch, and
    // showSpread then does nothing.
    if (tolerances) {
        auto* spread = new QTreeWidgetItem(this);
        spread->setData(0, spreadRole, true);
        fillSpread(spread, "Spread of the real parts", {workingLine()});
    }
    calc::BillOfMaterials bill = calc::boardBill(board);
    // Set before the summary and the lines are made, as the lines are worded with it.
    bill.tolerances = tolerances;
    auto* bom = new QTreeWidgetItem(
        this, QStringList("Bill of materials: " + text(calc::bomSummary(bill))));
    for (const calc::BomLine& line : bill.lines) {
        branch(bom, text(calc::bomLineText(line, bill.tolerances)));
    }
    // Done once every branch is filled, because it copies the texts as they are at this moment.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        describeWhole(topLevelItem(i));
    }
    // The points, filters with their stages, bands and the bill open; the parts and the points'
    // other builds one click away.
    expandToDepth(1);
    // expandToDepth(1) has opened the second level too, which would show every build of every
    // point; these are closed again.
    for (int p = 0; p < points->childCount(); ++p) {
        points->child(p)->setExpanded(false);
    }
}

// Searched for on each call, not kept as a pointer, so nothing is left dangling when showBoard
// clears the tree. Null when the board was shown without tolerances.
QTreeWidgetItem* BoardView::spreadBranch() const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->data(0, spreadRole).isValid()) {
            return topLevelItem(i);
        }
    }
    return nullptr;
}

void BoardView::showSpread(const calc::BoardSpread& spread, const calc::Tolerances& tolerances,
                           bool final) {
    QTreeWidgetItem* item = spreadBranch();
    if (item == nullptr) {
        return;
    }
    const calc::BoardSpreadLines lines = calc::boardSpreadLines(spread, tolerances);
    QStringList figures;
    for (const std::string& line : lines.figures) {
        figures << text(line);
    }
    // An estimate ends with the working line; the final call replaces all the lines and so drops
    // it.
    if (!final) {
        figures << workingLine();
    }
    fillSpread(item, text(lines.heading), figures);
}

} // namespace ui
