// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/fonts.hpp"
#include "ui/main/main_window.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnwick LR");
    // Where QSettings keeps the Design window's choices: Tarnwick/Tarnwick LR in the registry
    // on Windows, ~/.config/Tarnwick/Tarnwick LR.conf here.
    QApplication::setOrganizationName("Tarnwick");
    QApplication::setOrganizationDomain("tarnwick.example");
    QApplication::setDesktopFileName("example.tarnwick.lr");
    ui::useProportionalFaceEverywhere();
    ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
