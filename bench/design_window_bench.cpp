// SPDX-License-Identifier: GPL-3.0-or-later
// The Design window against its floors: opening it against opening Preferred Values, and one
// entry change redrawn against the same chart content updated through the fastest stock path;
// and the time from typing to the spread shown, on a quiet machine and on a busy one.
#include "tests/support/paint_count.hpp"
#include "ui/main/main_window.hpp"

#include <QAbstractItemModel>
#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QValueAxis>

#include <valgrind/callgrind.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Runs the event loop until `painted` holds; the rest of a repaint pass runs in the same call.
template <typename Condition> void runUntil(Condition painted) {
    QElapsedTimer limit;
    limit.start();
    while (!painted() && limit.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

QWidget* shownTopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// The main window with 1000 Hz and 10 kOhms typed in.
std::unique_ptr<ui::MainWindow> mainWindow() {
    auto window = std::make_unique<ui::MainWindow>();
    window->show();
    QTest::keyClicks(window->findChild<QWidget*>("Text1"), "1000");
    QTest::keyClicks(window->findChild<QWidget*>("Text2"), "10");
    QCoreApplication::processEvents();
    return window;
}

bool spreadShown(QWidget* design) {
    return !design->findChild<QLabel*>("status")->text().contains("working");
}

void open(benchmark::State& state, const char* action, const char* name) {
    const auto window = mainWindow();
    for (auto _ : state) {
        window->findChild<QAction*>(action)->trigger();
        QWidget* opened = shownTopLevel(name);
        if (opened == nullptr) {
            state.SkipWithError("the window did not open");
            break;
        }
        auto* painted = new support::PaintCount(opened);
        runUntil([painted] { return painted->count > 0; });

        state.PauseTiming();
        if (QString(name) == "design") {
            runUntil([opened] { return spreadShown(opened); });
        }
        opened->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_OpenDesign(benchmark::State& state) {
    open(state, "design", "design");
}
void BM_OpenPreferredValues(benchmark::State& state) {
    open(state, "pref", "preferred");
}

// The Design window opened from `window`, once it shows the spread.
QWidget* openedDesign(const ui::MainWindow& window) {
    window.findChild<QAction*>("design")->trigger();
    QWidget* design = shownTopLevel("design");
    runUntil([design] { return spreadShown(design); });
    return design;
}

void BM_DesignUpdate(benchmark::State& state) {
    const auto window = mainWindow();
    QWidget* design = openedDesign(*window);
    auto* chart = design->findChild<QChartView*>("levelChart");
    auto* painted = new support::PaintCount(chart->viewport());
    QWidget* frequency = window->findChild<QWidget*>("Text1");
    bool up = true;
    for (auto _ : state) {
        // 1000 Hz and 10001 Hz in turn: one key, so one entry change, each time.
        const int before = painted->count;
        QTest::keyClick(frequency, up ? Qt::Key_1 : Qt::Key_Backspace);
        up = !up;
        runUntil([&] { return painted->count > before; });

        state.PauseTiming();
        runUntil([design] { return spreadShown(design); });
        state.ResumeTiming();
    }
}

// The time from an entry change to the spread of real parts drawn: worked out off the window's
// thread, so the window answers meanwhile.
void BM_DesignSpreadShown(benchmark::State& state) {
    const auto window = mainWindow();
    QWidget* design = openedDesign(*window);
    QWidget* frequency = window->findChild<QWidget*>("Text1");
    bool up = true;
    for (auto _ : state) {
        QTest::keyClick(frequency, Qt::Key_Backspace);
        QTest::keyClick(frequency, up ? Qt::Key_1 : Qt::Key_0);
        up = !up;
        runUntil([design] { return spreadShown(design); });
    }
}

// Chooses the tab of the chart named `chartName`.
void showChart(QWidget* design, const char* chartName) {
    auto* tabs = design->findChild<QTabWidget*>("charts");
    tabs->setCurrentWidget(design->findChild<QChartView*>(chartName));
    QCoreApplication::processEvents();
}

// What the window shows at one moment: every series' points, the band's opacity and the axes'
// ranges; the texts of the builds' table, of the status line and of the spread panel.
struct ShownState {
    QList<QList<QPointF>> points; // per line series, the area's edges included
    double bandOpacity = 1;
    QPointF xRange;
    QPointF yRange;
    int yTicks = 0;
    std::vector<QStringList> cells; // a row of texts a build
    QString status;
    QString spread;
};

ShownState stateOf(QWidget* design, QChartView* view) {
    ShownState state;
    const QAbstractItemModel* model = design->findChild<QTableView*>("builds")->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < model->columnCount(); ++column) {
            texts << model->index(row, column).data().toString();
        }
        state.cells.push_back(texts);
    }
    for (QAbstractSeries* series : view->chart()->series()) {
        if (auto* line = qobject_cast<QXYSeries*>(series)) {
            state.points << line->points();
        } else if (auto* area = qobject_cast<QAreaSeries*>(series)) {
            state.points << area->upperSeries()->points() << area->lowerSeries()->points();
            state.bandOpacity = area->opacity();
        }
    }
    auto* x = static_cast<QLogValueAxis*>(view->chart()->axes(Qt::Horizontal).front());
    auto* y = static_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).front());
    state.xRange = {x->min(), x->max()};
    state.yRange = {y->min(), y->max()};
    // The window labels its value axis at whole steps, one category a label.
    auto* labelled = qobject_cast<QCategoryAxis*>(y);
    state.yTicks = labelled != nullptr ? labelled->count() : y->tickCount();
    state.status = design->findChild<QLabel*>("status")->text();
    state.spread = design->findChild<QLabel*>("spread")->text();
    return state;
}

// The three states the window shows after a key: at once the new curves and builds, the old
// band dimmed; the estimate of the spread; its final figures and band.
struct ChangeStates {
    ShownState typed;
    ShownState estimate;
    ShownState final;
};

bool showsEstimate(QWidget* design) {
    return design->findChild<QLabel*>("status")->text().contains("spread of the first");
}

// The states after `key` typed into `frequency`; nullopt where the estimate was not seen before
// the final figures came.
std::optional<ChangeStates> statesAfter(QWidget* design, QChartView* view, QWidget* frequency,
                                        Qt::Key key) {
    ChangeStates states;
    QTest::keyClick(frequency, key);
    // The window works out the new builds at the key; the spread starts once they are drawn.
    states.typed = stateOf(design, view);
    QElapsedTimer limit;
    limit.start();
    // One pass of the event loop at a time, so that the estimate is seen before the final
    // figures, which take nine times its draws.
    while (!showsEstimate(design) && !spreadShown(design) && limit.elapsed() < 10000) {
        QCoreApplication::processEvents();
    }
    states.estimate = stateOf(design, view);
    runUntil([design] { return spreadShown(design); });
    states.final = stateOf(design, view);
    if (!states.estimate.status.contains("spread of the first")) {
        return std::nullopt;
    }
    return states;
}

// The table's floor: the same texts, alignment and headings as the window's, each cell whose
// text changed told so, as a stock model tells a cell set anew.
class TableFloorModel : public QAbstractTableModel {
public:
    explicit TableFloorModel(const QAbstractItemModel& like) {
        for (int column = 0; column < like.columnCount(); ++column) {
            headings_ << like.headerData(column, Qt::Horizontal).toString();
            alignments_ << like.index(0, column).data(Qt::TextAlignmentRole);
        }
    }
    void show(const std::vector<QStringList>& rows) {
        if (rows.size() != rows_.size()) {
            beginResetModel();
            rows_ = rows;
            endResetModel();
            return;
        }
        const std::vector<QStringList> before = std::exchange(rows_, rows);
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            for (int column = 0; column < columnCount(); ++column) {
                if (before[row].value(column) != rows_[row].value(column)) {
                    emit dataChanged(index(int(row), column), index(int(row), column),
                                     {Qt::DisplayRole});
                }
            }
        }
    }
    int rowCount(const QModelIndex& = {}) const override { return int(rows_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(headings_.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole) {
            return rows_[std::size_t(index.row())].value(index.column());
        }
        return role == Qt::TextAlignmentRole ? alignments_.value(index.column()) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? headings_.value(section)
                                                                        : QVariant();
    }

private:
    QStringList headings_;
    QVariantList alignments_;
    std::vector<QStringList> rows_;
};

// The honest floor of one entry change: what the window must draw for it, through the fastest
// stock paths. A chart of the same size with the same series, pens, legend, log axis and band,
// its ranges and points taken from the window's own states: a series emptied before the range
// changes, then replace() with a prepared list, and only where its points change; no new
// series, no legend rebuilt. Under it a table of the same size, column widths, row heights and
// selected row, whose texts change as the window's do; and plain labels of the sizes of the
// window's status line and spread panel, for their texts.
class ChartFloor {
public:
    explicit ChartFloor(QWidget* design, QChartView* like, std::array<ChangeStates, 2> changes)
        : changes_(std::move(changes))
        , view_(&frame_)
        , table_(&frame_)
        , status_(&frame_)
        , spread_(&frame_)
        , cells_(*design->findChild<QTableView*>("builds")->model()) {
        const auto* likeTable = design->findChild<QTableView*>("builds");
        const auto* likeStatus = design->findChild<QLabel*>("status");
        const auto* likeSpread = design->findChild<QLabel*>("spread");
        view_.setRenderHint(QPainter::Antialiasing);
        view_.resize(like->size());
        table_.setGeometry(0, like->height(), likeTable->width(), likeTable->height());
        const int under = like->height() + likeTable->height();
        status_.setWordWrap(true);
        status_.setGeometry(0, under, likeStatus->width(), likeStatus->height());
        spread_.setTextFormat(Qt::PlainText);
        spread_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        spread_.setGeometry(likeStatus->width(), under, likeSpread->width(), likeSpread->height());
        frame_.resize(std::max({like->width(), likeTable->width(),
                                likeStatus->width() + likeSpread->width()}),
                      under + std::max(likeStatus->height(), likeSpread->height()));
        table_.setModel(&cells_);
        table_.setSelectionBehavior(QAbstractItemView::SelectRows);
        table_.setSelectionMode(QAbstractItemView::SingleSelection);
        table_.setWordWrap(false);
        table_.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table_.verticalHeader()->setDefaultSectionSize(
            likeTable->verticalHeader()->defaultSectionSize());
        QChart* chart = view_.chart();
        chart->setMargins(like->chart()->margins());
        chart->legend()->setAlignment(like->chart()->legend()->alignment());
        auto* likeX = static_cast<QLogValueAxis*>(like->chart()->axes(Qt::Horizontal).front());
        auto* likeY = static_cast<QValueAxis*>(like->chart()->axes(Qt::Vertical).front());
        x_ = new QLogValueAxis(chart);
        x_->setBase(likeX->base());
        x_->setLabelFormat(likeX->labelFormat());
        x_->setMinorTickCount(likeX->minorTickCount());
        x_->setTitleText(likeX->titleText());
        chart->addAxis(x_, Qt::AlignBottom);
        y_ = new QValueAxis(chart);
        y_->setLabelFormat(likeY->labelFormat());
        y_->setTitleText(likeY->titleText());
        chart->addAxis(y_, Qt::AlignLeft);
        for (QAbstractSeries* series : like->chart()->series()) {
            if (auto* line = qobject_cast<QLineSeries*>(series)) {
                lines_ << copyOf(line);
                add(lines_.back());
            } else if (auto* area = qobject_cast<QAreaSeries*>(series)) {
                lines_ << copyOf(area->upperSeries()) << copyOf(area->lowerSeries());
                band_ = new QAreaSeries(lines_[lines_.size() - 2], lines_.back());
                band_->setName(area->name());
                band_->setPen(area->pen());
                band_->setBrush(area->brush());
                add(band_);
            }
        }
        // The same legend: the entries the window hides hidden, the same labels.
        const QList<QLegendMarker*> likeMarkers = like->chart()->legend()->markers();
        const QList<QLegendMarker*> markers = chart->legend()->markers();
        for (qsizetype i = 0; i < markers.size() && i < likeMarkers.size(); ++i) {
            markers[i]->setVisible(likeMarkers[i]->isVisible());
            markers[i]->setLabel(likeMarkers[i]->label());
        }
        show(changes_[1].final, true);
        for (int column = 0; column < cells_.columnCount(); ++column) {
            table_.setColumnWidth(column, likeTable->columnWidth(column));
        }
        table_.selectRow(std::max(0, likeTable->currentIndex().row()));
        frame_.show();
    }

    // Shows `state`: with the labels' texts or without them.
    void show(const ShownState& state, bool labels) {
        cells_.show(state.cells);
        if (labels) {
            status_.setText(state.status);
            spread_.setText(state.spread);
        }
        const bool newRange = state.xRange != shown_.xRange || state.yRange != shown_.yRange ||
                              state.yTicks != shown_.yTicks;
        QList<QLineSeries*> changed;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            if (state.points.value(i) != shown_.points.value(i)) {
                changed << lines_[i];
            }
        }
        if (newRange) {
            for (QLineSeries* line : std::as_const(changed)) {
                line->clear();
            }
            x_->setRange(state.xRange.x(), state.xRange.y());
            y_->setRange(state.yRange.x(), state.yRange.y());
            y_->setTickCount(state.yTicks);
        }
        for (QLineSeries* line : std::as_const(changed)) {
            line->replace(state.points.value(lines_.indexOf(line)));
        }
        if (band_ != nullptr) {
            band_->setOpacity(state.bandOpacity);
        }
        shown_ = state;
    }

    // The states after the key up to 10001 Hz, or those after the key back to 1000 Hz.
    const ChangeStates& change(bool up) const { return changes_[up ? 0 : 1]; }
    QChartView& view() { return view_; }
    QLabel& status() { return status_; }

private:
    QLineSeries* copyOf(QLineSeries* like) {
        auto* line = new QLineSeries(view_.chart());
        line->setName(like->name());
        line->setPen(like->pen());
        return line;
    }
    void add(QAbstractSeries* series) {
        view_.chart()->addSeries(series);
        series->attachAxis(x_);
        series->attachAxis(y_);
    }

    std::array<ChangeStates, 2> changes_;
    ShownState shown_;
    QWidget frame_;
    QChartView view_;
    QTableView table_;
    QLabel status_;
    QLabel spread_;
    TableFloorModel cells_;
    QLogValueAxis* x_ = nullptr;
    QValueAxis* y_ = nullptr;
    QAreaSeries* band_ = nullptr;
    QList<QLineSeries*> lines_;
};

// The window's chart in the states after the two keys the update benchmark alternates: to
// 10001 Hz and back to 1000 Hz.
std::unique_ptr<ChartFloor> floorLike(const ui::MainWindow& window,
                                      const char* chartName = "levelChart") {
    QWidget* design = openedDesign(window);
    showChart(design, chartName);
    auto* chart = design->findChild<QChartView*>(chartName);
    QWidget* frequency = window.findChild<QWidget*>("Text1");
    std::optional<ChangeStates> up;
    std::optional<ChangeStates> down;
    for (int attempt = 0; attempt < 20 && !(up && down); ++attempt) {
        up = statesAfter(design, chart, frequency, Qt::Key_1);
        down = statesAfter(design, chart, frequency, Qt::Key_Backspace);
    }
    if (!up || !down) {
        std::fprintf(stderr, "the spread's estimate was never seen before its final figures\n");
        std::exit(1);
    }
    auto floor =
        std::make_unique<ChartFloor>(design, chart, std::array<ChangeStates, 2>{*up, *down});
    design->close();
    QCoreApplication::processEvents();
    return floor;
}

void BM_ChartFloor(benchmark::State& state) {
    const auto window = mainWindow();
    const auto floor = floorLike(*window);
    auto* painted = new support::PaintCount(floor->view().viewport());
    runUntil([painted] { return painted->count > 0; });
    bool up = true;
    for (auto _ : state) {
        const int before = painted->count;
        floor->show(floor->change(up).final, false);
        up = !up;
        runUntil([&] { return painted->count > before; });
    }
}

// Runs the event loop until `done` holds, sleeping between events rather than spinning, so
// that the instructions counted meanwhile are the window's own; then takes what is left, such
// as the repaint the last event asked for.
template <typename Condition> void runUntilIdle(Condition done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// Instructions, for callgrind (--collect-atstart=no): `changes` entry changes of the window, or
// as many updates of a floor, each to its end. The window's change is counted until the final
// spread is shown and the window is idle: the table, the chart, the status line, the spread's
// estimate and its final figures with the band. The floor shows the same three states in turn,
// each until it is drawn and idle: the new curves and builds with the old band dimmed, the
// estimate's texts, the final texts and band; the window cannot show fewer, since the spread
// is worked out after the builds are drawn. The single floor draws the final state of the chart
// and table alone, once. Counted on the window's thread alone when callgrind separates the
// threads; the spread is worked out on others.
int countInstructions(const QString& what, const char* chartName, int changes) {
    const auto window = mainWindow();
    if (what == "floor" || what == "single-floor") {
        const auto floor = floorLike(*window, chartName);
        auto* painted = new support::PaintCount(floor->view().viewport());
        auto* told = new support::PaintCount(&floor->status());
        runUntil([painted] { return painted->count > 0; });
        for (int i = 0; i < changes; ++i) {
            const ChangeStates& change = floor->change(i % 2 == 0);
            CALLGRIND_TOGGLE_COLLECT;
            if (what == "floor") {
                for (const ShownState* state : {&change.typed, &change.estimate, &change.final}) {
                    const int before = told->count;
                    floor->show(*state, true);
                    runUntilIdle([&] { return told->count > before; });
                }
            } else {
                const int before = painted->count;
                floor->show(change.final, false);
                runUntilIdle([&] { return painted->count > before; });
            }
            CALLGRIND_TOGGLE_COLLECT;
        }
        return 0;
    }
    QWidget* design = openedDesign(*window);
    showChart(design, chartName);
    auto* painted = new support::PaintCount(design->findChild<QChartView*>(chartName)->viewport());
    QWidget* frequency = window->findChild<QWidget*>("Text1");
    for (int i = 0; i < changes; ++i) {
        const int before = painted->count;
        CALLGRIND_TOGGLE_COLLECT;
        QTest::keyClick(frequency, i % 2 == 0 ? Qt::Key_1 : Qt::Key_Backspace);
        runUntilIdle([&] { return painted->count > before && spreadShown(design); });
        CALLGRIND_TOGGLE_COLLECT;
    }
    return 0;
}

// Busy loops in processes of their own, one a core, for as long as the object lives.
class Load {
public:
    Load() {
        for (int i = 0; i < QThread::idealThreadCount(); ++i) {
            auto* process = new QProcess();
            process->start("/bin/sh", {"-c", "while :; do :; done"});
            processes_.push_back(process);
        }
    }
    ~Load() {
        for (QProcess* process : processes_) {
            process->kill();
            process->waitForFinished();
            delete process;
        }
    }

private:
    std::vector<QProcess*> processes_;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? NAN : values[values.size() / 2];
}

// From the last of four keys typed 80 ms apart to the first estimate of the spread and to its
// final figures, in ms, medians of `rounds`; with every core busy when `loaded`.
int spreadTiming(bool loaded, int rounds) {
    const auto window = mainWindow();
    QWidget* design = openedDesign(*window);
    auto* status = design->findChild<QLabel*>("status");
    QWidget* frequency = window->findChild<QWidget*>("Text1");
    std::unique_ptr<Load> load = loaded ? std::make_unique<Load>() : nullptr;
    std::vector<double> estimates, finals;
    for (int round = 0; round < rounds; ++round) {
        // 10001, 1000, 10001, 1000 Hz: each key an entry change, the last one back at the start.
        const Qt::Key keys[] = {Qt::Key_1, Qt::Key_Backspace, Qt::Key_1, Qt::Key_Backspace};
        QElapsedTimer sinceLast;
        for (const Qt::Key key : keys) {
            QElapsedTimer gap;
            gap.start();
            runUntil([&gap] { return gap.elapsed() >= 80; });
            QTest::keyClick(frequency, key);
            sinceLast.start();
        }
        double estimate = NAN;
        runUntil([&] {
            if (std::isnan(estimate) && status->text().contains("spread of the first")) {
                estimate = double(sinceLast.nsecsElapsed()) / 1e6;
            }
            return spreadShown(design);
        });
        finals.push_back(double(sinceLast.nsecsElapsed()) / 1e6);
        if (!std::isnan(estimate)) {
            estimates.push_back(estimate);
        }
        QTest::qWait(200);
    }
    std::printf("%s %.0f first-estimate %.0f\n",
                loaded ? "design-spread-loaded-ms" : "design-spread-ms", median(finals),
                median(estimates));
    return 0;
}

BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenPreferredValues)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DesignUpdate)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ChartFloor)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DesignSpreadShown)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // --instructions=update|floor|single-floor[,sumChart]: the instruction count of ten
    // changes, under callgrind, of the level chart or the one named. --spread-timing[=loaded]: the
    // time to the spread shown.
    for (const QString& argument : QCoreApplication::arguments()) {
        if (argument.startsWith("--instructions=")) {
            const QString what = argument.section('=', 1);
            const QByteArray chart = what.section(',', 1).toLatin1();
            return countInstructions(what.section(',', 0, 0),
                                     chart.isEmpty() ? "levelChart" : chart.constData(), 10);
        }
        if (argument.startsWith("--spread-timing")) {
            return spreadTiming(argument.endsWith("=loaded"), 9);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
