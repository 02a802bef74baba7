// SPDX-License-Identifier: GPL-3.0-or-later
// The Design window in a fresh process of the program's own make, for what only a fresh process
// shows: the first open, which loads the window's module and Qt Charts, and quitting while the
// heaviest spread is worked out, counted to the process's end.
//   open design|pref    prints the milliseconds from the menu entry to the window's first
//                       paint; under callgrind (--collect-atstart=no) counts just that
//   exit-during-spread  presses Exit, and prints CLOCK_MONOTONIC in nanoseconds as the question
//                       of the unsaved design is answered with Discard, then quits
#include "tests/support/paint_count.hpp"
#include "ui/main/main_window.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <ctime>

namespace {

template <typename Condition> bool runUntil(Condition done, int limitMs = 60000) {
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

QWidget* shownTopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

int firstOpen(ui::MainWindow& window, const char* action, const char* name) {
    QElapsedTimer elapsed;
    elapsed.start();
    CALLGRIND_TOGGLE_COLLECT;
    window.findChild<QAction*>(action)->trigger();
    QWidget* opened = shownTopLevel(name);
    if (opened == nullptr) {
        CALLGRIND_TOGGLE_COLLECT;
        std::fputs("the window did not open\n", stderr);
        return 1;
    }
    auto* painted = new support::PaintCount(opened);
    runUntil([painted] { return painted->count > 0; });
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("%.3f\n", double(elapsed.nsecsElapsed()) / 1e6);
    return 0;
}

int exitDuringSpread(ui::MainWindow& window) {
    window.findChild<QAction*>("design")->trigger();
    QWidget* design = shownTopLevel("design");
    if (design == nullptr) {
        std::fputs("the window did not open\n", stderr);
        return 1;
    }
    for (const char* name :
         {"resistorSeries", "capacitorSeries", "resistorTolerance", "capacitorTolerance"}) {
        auto* box = design->findChild<QComboBox*>(name);
        box->setCurrentIndex(box->count() - 1);
    }
    // Well into the spread: its threads at work for a while.
    auto* pool = design->findChild<QThreadPool*>("spreadPool");
    if (pool == nullptr || !runUntil([pool] { return pool->activeThreadCount() > 0; })) {
        std::fputs("no spread was worked out\n", stderr);
        return 1;
    }
    QTest::qWait(20);
    if (pool->activeThreadCount() == 0) {
        std::fputs("the spread ended before Exit\n", stderr);
        return 1;
    }
    // The design changed and was never saved, so Exit asks first: the time runs from the answer
    // that lets the program go, Discard, the user's last click.
    QTimer discard;
    QObject::connect(&discard, &QTimer::timeout, [&discard] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->button(QMessageBox::Discard) == nullptr) {
            return;
        }
        discard.stop();
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        box->button(QMessageBox::Discard)->click();
    });
    discard.start(1);
    QTimer::singleShot(0, &window, [&window] {
        QTest::mouseClick(window.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    });
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Remembered choices of a run of its own, never the user's.
    const QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName("Tarnwick");
    QApplication::setApplicationName("Tarnwick LR benchmarks");
    ui::MainWindow window;
    window.show();
    QTest::keyClicks(window.findChild<QWidget*>("Text1"), "1000");
    QTest::keyClicks(window.findChild<QWidget*>("Text2"), "10");
    runUntil([&window] { return window.isVisible(); });
    QCoreApplication::processEvents();
    if (arguments.value(1) == "open" && arguments.value(2) == "design") {
        return firstOpen(window, "design", "design");
    }
    if (arguments.value(1) == "open" && arguments.value(2) == "pref") {
        return firstOpen(window, "pref", "preferred");
    }
    if (arguments.value(1) == "exit-during-spread") {
        return exitDuringSpread(window);
    }
    std::fputs("usage: design_process_harness open design|pref | exit-during-spread\n", stderr);
    return 2;
}
