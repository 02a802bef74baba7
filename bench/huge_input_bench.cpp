// SPDX-License-Identifier: GPL-3.0-or-later
// Ten megabytes pasted into an entry box, then Enter: the time the user waits for the error box.
// A line edit keeps 32,767 characters of it; a keystroke in a box that full is set beside one in
// a box holding a short number.
#include "ui/main/main_window.hpp"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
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

QLineEdit* entryBox(const ui::MainWindow& window, const char* name) {
    return window.findChild<QLineEdit*>(name);
}

void pasteAndEnter(benchmark::State& state, QChar fill) {
    const QString huge(megabytes * 1'000'000, fill);
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, answerErrorBoxes);
    answerer.start(0);
    for (auto _ : state) {
        state.PauseTiming();
        ui::MainWindow window;
        window.show();
        QLineEdit* resistance = entryBox(window, "Text2");
        entryBox(window, "Text1")->setText("1000");
        QApplication::clipboard()->setText(huge);
        QApplication::processEvents();
        state.ResumeTiming();

        QTest::keyClick(resistance, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(resistance, Qt::Key_Return);
        QApplication::processEvents();

        state.PauseTiming();
        if (resistance->text().size() != resistance->maxLength()) {
            state.SkipWithError("the box did not fill to its limit");
        }
        state.ResumeTiming();
    }
}

// One Backspace and one digit typed at the end of a box, each drawn before the next.
void keystrokes(benchmark::State& state, const QString& held) {
    ui::MainWindow window;
    window.show();
    QLineEdit* frequency = entryBox(window, "Text1");
    frequency->setText(held);
    frequency->setFocus();
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(frequency, Qt::Key_Backspace);
        QApplication::processEvents();
        QTest::keyClick(frequency, Qt::Key_7);
        QApplication::processEvents();
    }
    if (frequency->text() != held.chopped(1) + '7') {
        state.SkipWithError("the keystrokes did not edit the box");
    }
}

void BM_PasteDigitsAndEnter(benchmark::State& state) {
    pasteAndEnter(state, QChar('9'));
}
void BM_PasteLettersAndEnter(benchmark::State& state) {
    pasteAndEnter(state, QChar('x'));
}
void BM_KeystrokesInAShortBox(benchmark::State& state) {
    keystrokes(state, "1000");
}
void BM_KeystrokesInAFullBox(benchmark::State& state) {
    keystrokes(state, QString(QLineEdit().maxLength(), QChar('9')));
}
BENCHMARK(BM_PasteDigitsAndEnter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteLettersAndEnter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KeystrokesInAShortBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokesInAFullBox)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
