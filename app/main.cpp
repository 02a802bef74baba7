// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/fonts.hpp"
#include "ui/main/main_window.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnwick LR");
    QApplication::setOrganizationDomain("tarnwick.example");
    QApplication::setDesktopFileName("example.tarnwick.lr");
    ui::useProportionalFaceEverywhere();
    ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
