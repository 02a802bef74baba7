// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up: an empty main window of the same size with a menu bar, shown until
// its first paint.
#include "first_paint.hpp"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("&File")->addAction("E&xit");
    window.menuBar()->addMenu("&Help")->addAction("&About");
    window.menuBar()->addAction("&Preferred Values");
    auto* client = new QWidget(&window);
    client->setFixedSize(422, 415);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    quitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
