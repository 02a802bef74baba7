// SPDX-License-Identifier: GPL-3.0-or-later
// The Design window against its floors: opening it against opening Preferred Values, and one
// entry change redrawn against replacing the same number of points in a bare chart.
#include "tests/support/paint_count.hpp"
#include "ui/main/main_window.hpp"

#include <QAbstractItemModel>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineSeries>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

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

// The level chart's curves: the points each series holds after the change.
QList<int> seriesSizes(QChartView* view) {
    QList<int> sizes;
    for (QAbstractSeries* series : view->chart()->series()) {
        if (auto* line = qobject_cast<QXYSeries*>(series)) {
            sizes << int(line->count());
        }
    }
    return sizes;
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
    state.counters["points"] = double(seriesSizes(chart).size());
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

// The floor: a bare chart of the same size and the same series, each replaced by as many new
// points, then painted.
void BM_BareChartReplace(benchmark::State& state) {
    const auto window = mainWindow();
    QWidget* design = openedDesign(*window);
    auto* designChart = design->findChild<QChartView*>("levelChart");
    const QList<int> sizes = seriesSizes(designChart);
    const QSize size = designChart->size();
    design->close();

    QChartView view;
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(size);
    QList<QLineSeries*> series;
    for (int i = 0; i < sizes.size(); ++i) {
        series << new QLineSeries(view.chart());
        view.chart()->addSeries(series.back());
    }
    view.chart()->createDefaultAxes();
    view.show();
    auto* painted = new support::PaintCount(view.viewport());
    runUntil([painted] { return painted->count > 0; });
    bool up = true;
    for (auto _ : state) {
        const int before = painted->count;
        for (int i = 0; i < sizes.size(); ++i) {
            QList<QPointF> points;
            points.reserve(sizes[i]);
            for (int j = 0; j < sizes[i]; ++j) {
                points << QPointF(j, (up ? 1 : -1) * double(j % 7));
            }
            series[i]->replace(points);
        }
        up = !up;
        runUntil([&] { return painted->count > before; });
    }
}

BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenPreferredValues)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DesignUpdate)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_BareChartReplace)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DesignSpreadShown)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
