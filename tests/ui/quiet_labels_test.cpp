// SPDX-License-Identifier: GPL-3.0-or-later
// The Design window's texts that change with every key, tested apart from the window: the
// builds' table tells its view of each changed cell alone, the spread panel is as high as its
// lines, and the status line keeps its place whatever it says. The oracles are Qt's own
// measures of the same texts and the differences of two tables worked out here.
#include "ui/design/design_view_model.hpp"
#include "ui/design/quiet_labels.hpp"

#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using Table = std::vector<QStringList>;

// One change of the table's contents. Both tables need the same number of rows, as the test looks
// up each row of `after` in `before`, and as many cells in a row as there are headings.
struct CellsCase {
    const char* name;
    Table before;
    Table after;
};

// GoogleTest calls this to print a parameter, so a failure shows the case's name and not the bytes
// of the struct.
void PrintTo(const CellsCase& c, std::ostream* out) {
    *out << c.name;
}

const QStringList headings = {"R", "C", "ripple"};

// CellsApartInARow changes columns 0 and 2 and leaves column 1 alone, so a model that told the
// span from first to last change would be caught. AWholeRow expects three signals for (1, 0), (1,
// 1) and (1, 2), not one for the row.
const CellsCase cellsCases[] = {
    {"NothingChanged", {{"10 kOhms", "10 nF", "0.00 dB"}}, {{"10 kOhms", "10 nF", "0.00 dB"}}},
    {"OneCell",
     {{"10 kOhms", "10 nF", "0.00 dB"}, {"12 kOhms", "8.2 nF", "0.01 dB"}},
     {{"10 kOhms", "10 nF", "0.00 dB"}, {"12 kOhms", "8.2 nF", "0.02 dB"}}},
    {"AWholeRow",
     {{"10 kOhms", "10 nF", "0.00 dB"}, {"12 kOhms", "8.2 nF", "0.01 dB"}},
     {{"10 kOhms", "10 nF", "0.00 dB"}, {"15 kOhms", "6.8 nF", "0.03 dB"}}},
    {"CellsApartInARow", {{"10 kOhms", "10 nF", "0.00 dB"}}, {{"11 kOhms", "10 nF", "0.04 dB"}}},
    {"EveryCell",
     {{"10 kOhms", "10 nF", "0.00 dB"}, {"12 kOhms", "8.2 nF", "0.01 dB"}},
     {{"20 kOhms", "5 nF", "0.10 dB"}, {"24 kOhms", "4.1 nF", "0.11 dB"}}},
    {"AnEmptiedCell", {{"10 kOhms", "10 nF", "0.00 dB"}}, {{"10 kOhms", "10 nF", ""}}},
};

class TableCells : public testing::TestWithParam<CellsCase> {};

TEST_P(TableCells, EachChangedCellIsToldAloneAndNoOther) {
    const CellsCase& c = GetParam();
    ui::DesignViewModel model;
    model.setTable(headings, headings, c.before);
    // The spies are attached after the first table is in, so they record the second call alone.
    QSignalSpy told(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QList<int> columns = model.setTable(headings, headings, c.after);

    // The expected cells come from comparing the two tables directly, without asking the model.
    QSet<std::pair<int, int>> differing;
    QList<int> differingColumns;
    for (std::size_t row = 0; row < c.after.size(); ++row) {
        for (int column = 0; column < headings.size(); ++column) {
            if (c.before[row].value(column) != c.after[row].value(column)) {
                differing.insert({int(row), column});
                if (!differingColumns.contains(column)) {
                    differingColumns << column;
                }
            }
        }
    }
    // A table of the same shape must be updated in place; a reset would make a view drop its state
    // and draw everything again.
    EXPECT_EQ(reset.count(), 0);
    QSet<std::pair<int, int>> cells;
    for (const QList<QVariant>& signal : std::as_const(told)) {
        // dataChanged carries the top left index, the bottom right index and the roles; the
        // asserted count guards the indexing below.
        ASSERT_EQ(signal.size(), 3);
        const auto first = signal[0].value<QModelIndex>();
        const auto last = signal[1].value<QModelIndex>();
        EXPECT_EQ(first, last) << "a range told at once is drawn again whole";
        cells.insert({first.row(), first.column()});
    }
    // The count is checked besides the set, because a cell told twice would vanish in the set but
    // not in the count.
    EXPECT_EQ(told.count(), differing.size());
    EXPECT_EQ(cells, differing);
    // Both lists are sorted since the order of the returned columns is left open here. Duplicates
    // are kept, so a column returned twice fails.
    std::sort(differingColumns.begin(), differingColumns.end());
    QList<int> sorted = columns;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, differingColumns);
    for (std::size_t row = 0; row < c.after.size(); ++row) {
        for (int column = 0; column < headings.size(); ++column) {
            // Checks every cell, changed or not, so that a signal without the new text behind it
            // is not enough.
            EXPECT_EQ(model.index(int(row), column).data().toString(), c.after[row].value(column));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, TableCells, testing::ValuesIn(cellsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Growing from one row to two must reset the model exactly once. All three columns come back, in
// ascending order, although the first row's texts are the same as before.
TEST(TableCells, ANewShapeIsANewTableWithEveryColumn) {
    ui::DesignViewModel model;
    model.setTable(headings, headings, {{"10 kOhms", "10 nF", "0.00 dB"}});
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QList<int> columns = model.setTable(
        headings, headings, {{"10 kOhms", "10 nF", "0.00 dB"}, {"12 kOhms", "8.2 nF", "0.01 dB"}});
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(columns, (QList<int>{0, 1, 2}));
    EXPECT_EQ(model.rowCount(), 2);
}

// `lines` counts the lines the panel should make room for: one more than the line breaks, except
// that an empty text counts as 0.
struct LinesCase {
    const char* name;
    QString text;
    int lines;
};

void PrintTo(const LinesCase& c, std::ostream* out) {
    *out << c.name;
}

// The last case has eleven one-letter lines and a long twelfth, so its widest line is also the one
// furthest down.
const LinesCase linesCases[] = {
    {"Empty", "", 0},
    {"OneLine", "Build 1, spread (5th/50th/95th percentiles)", 1},
    {"FiveLines", "Build 1, spread\nLP -6 dB:\n  980.1/1000.2/1020.9 Hz\nHP -6 dB:\n  990 Hz", 5},
    {"TwelveLinesOneLong",
     "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nHP - LP: -4.129/0.086/4.251 % and a good deal more", 12},
};

class SpreadPanelLines : public testing::TestWithParam<LinesCase> {};

TEST_P(SpreadPanelLines, IsAsHighAsItsLinesAndScrollsToTheLast) {
    const LinesCase& c = GetParam();
    QScrollArea frame;
    // The scroll area may stretch the panel to its viewport but won't make it smaller than its
    // minimum size hint, which is why that hint has to equal the full height for scrolling to
    // work.
    frame.setWidgetResizable(true);
    // The scroll area owns the panel, so it is never deleted here.
    auto* panel = new ui::LinesPanel(&frame);
    panel->setMinimumWidth(200);
    panel->setText(c.text);
    frame.setWidget(panel);
    const QFontMetrics metrics(panel->font());
    // Qt's own measure of the same lines, and the leading a line may add on top of it.
    const int measured = c.text.isEmpty() ? 0
                                          : metrics
                                                .boundingRect(QRect(0, 0, 100000, 100000),
                                                              Qt::AlignLeft | Qt::AlignTop, c.text)
                                                .height();
    const QSize hint = panel->sizeHint();
    EXPECT_GE(hint.height(), measured);
    // Allows each line its leading, at least one pixel, and one pixel over. With five lines and a
    // leading of 0, the hint may be up to 5 * 1 + 1 = 6 pixels above Qt's measure.
    EXPECT_LE(hint.height(), measured + c.lines * std::max(1, metrics.leading()) + 1);
    // The width follows the minimum set above and not the text, so a long line doesn't widen the
    // panel.
    EXPECT_EQ(hint.width(), 200);
    EXPECT_EQ(panel->minimumSizeHint(), hint);
    // The widest line by Qt's measure of each line, once more after a line's figures change.
    const auto widestOf = [&metrics](const QString& text) {
        int widest = 0;
        // Splitting an empty text gives one empty line, so the widest is then 0.
        for (const QString& line : text.split('\n')) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        return widest;
    };
    EXPECT_EQ(panel->widestLine(), widestOf(c.text));
    // Each 1 becomes four digits, which changes the lengths of single lines but not their number.
    // A width remembered from the previous text would show up here.
    const QString changed = QString(c.text).replace("1", "8888");
    panel->setText(changed);
    EXPECT_EQ(panel->widestLine(), widestOf(changed));
    // Puts the first text back, so that the panel matches `hint` again for the scrolling check.
    panel->setText(c.text);

    // Three lines high: every line further down can be scrolled into view.
    frame.resize(260, 3 * metrics.lineSpacing());
    frame.show();
    // The scroll bar's range is only settled once the show and layout events have been handled.
    QCoreApplication::processEvents();
    const int below = hint.height() - frame.viewport()->height();
    // The range must equal the part of the panel that doesn't fit, or 0 when everything does. A
    // shorter range would leave the last lines out of reach.
    EXPECT_EQ(frame.verticalScrollBar()->maximum(), std::max(0, below));
}

INSTANTIATE_TEST_SUITE_P(Texts, SpreadPanelLines, testing::ValuesIn(linesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatusLine, KeepsItsPlaceWhateverItSays) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* status = new ui::StatusLine(&window);
    column->addWidget(status);
    window.resize(400, 100);
    window.show();
    QCoreApplication::processEvents();
    const QSize before = window.size();
    const QRect place = status->geometry();
    // The height reserved at all times: two lines, be the text empty, short or too long for them.
    const int twoLines = 2 * status->fontMetrics().lineSpacing();
    // The last text repeats 38 characters twelve times, 456 in all, to need more than two lines in
    // a window 400 pixels wide.
    const QString texts[] = {"", "Opened two-way.tarnwick.",
                             QString("Crossovers for 2500 Hz, 24 dB/octave: ").repeated(12)};
    for (const QString& text : texts) {
        status->setText(text);
        // Lets a layout request posted by the new text take effect; without it the sizes below
        // would be read too early to show a move.
        QCoreApplication::processEvents();
        EXPECT_EQ(status->sizeHint().height(), twoLines);
        EXPECT_EQ(status->minimumSizeHint().height(), twoLines);
        // A layout enlarges its window when a child's minimum grows, so a taller minimum hint
        // would be seen here too.
        EXPECT_EQ(window.size(), before);
        EXPECT_EQ(status->geometry(), place);
        EXPECT_TRUE(status->wordWrap());
    }
}

} // namespace
