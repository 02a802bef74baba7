// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/main_window.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnwick LR");
    // Settings go under Tarnwick/Tarnwick LR: HKEY_CURRENT_USER\Software\Tarnwick\Tarnwick LR
    // on Windows.
    QApplication::setOrganizationName("Tarnwick");
    QApplication::setOrganizationDomain("tarnwick.example");
    QApplication::setDesktopFileName("example.tarnwick.LR");
    ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
