// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_arguments.hpp"
#include "ui/common/fonts.hpp"
#include "ui/main/main_window.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName("tarnwick-lr");
    QCoreApplication::setApplicationVersion(TARNWICK_VERSION);
    app::LaunchArguments arguments;
    arguments.answerHelpAndVersion(argc, argv);
    QApplication app(argc, argv);
    arguments.read(app);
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
