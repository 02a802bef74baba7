// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real main window, waits for its first paint and quits: the program's start-up.
#include "first_paint.hpp"
#include "ui/main/main_window.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::MainWindow window;
    quitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
