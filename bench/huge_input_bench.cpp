// SPDX-License-Identifier: GPL-3.0-or-later
// Ten megabytes pasted into an entry box, then Enter: the time the user waits for the error box.
#include "ui/common/entry_box.hpp"
#include "ui/main/main_window.hpp"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int megabytes = 10;

// Closes each error box as soon as it is shown, so that Enter returns.
void answerErrorBoxes() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        box->done(QMessageBox::Ok);
    }
}

enum class Timed { Paste, Enter, Both };

void pasteAndEnter(benchmark::State& state, QChar fill, Timed timed = Timed::Both) {
    const QString huge(megabytes * 1'000'000, fill);
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, answerErrorBoxes);
    answerer.start(0);
    for (auto _ : state) {
        state.PauseTiming();
        ui::MainWindow window;
        window.show();
        auto* frequency = window.findChild<ui::EntryBox*>("Text1");
        auto* resistance = window.findChild<ui::EntryBox*>("Text2");
        frequency->setText("1000");
        QApplication::clipboard()->setText(huge);
        QApplication::processEvents();
        state.ResumeTiming();

        if (timed == Timed::Enter) {
            state.PauseTiming();
        }
        QTest::keyClick(resistance, Qt::Key_V, Qt::ControlModifier);
        if (timed == Timed::Enter) {
            state.ResumeTiming();
        }
        if (timed == Timed::Paste) {
            state.PauseTiming();
        }
        QTest::keyClick(resistance, Qt::Key_Return);
        if (timed == Timed::Paste) {
            state.ResumeTiming();
        }

        state.PauseTiming();
        if (resistance->text().size() != huge.size()) {
            state.SkipWithError("the pasted text was not kept whole");
        }
        state.ResumeTiming();
    }
}

void BM_PasteDigitsAndEnter(benchmark::State& state) {
    pasteAndEnter(state, QChar('9'));
}
void BM_PasteLettersAndEnter(benchmark::State& state) {
    pasteAndEnter(state, QChar('x'));
}

void BM_PasteDigits(benchmark::State& state) {
    pasteAndEnter(state, QChar('9'), Timed::Paste);
}
void BM_EnterAfterDigits(benchmark::State& state) {
    pasteAndEnter(state, QChar('9'), Timed::Enter);
}
BENCHMARK(BM_PasteDigits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EnterAfterDigits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteDigitsAndEnter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteLettersAndEnter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
