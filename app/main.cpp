// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_arguments.hpp"
#include "ui/common/fonts.hpp"
#include "ui/design/design_opener.hpp"
#include "ui/main/main_window.hpp"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName("tarnwick-lr");
    QCoreApplication::setApplicationVersion(TARNWICK_VERSION);
    app::LaunchArguments arguments;
    arguments.answerHelpAndVersion(argc, argv);
    // The design sheet is drawn with no window, on a platform that needs no display.
    if (arguments.sheetOnly() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    arguments.read(app);
    QApplication::setApplicationName("Tarnwick LR");
    // Where QSettings keeps the Design window's choices: Tarnwick/Tarnwick LR in the registry
    // on Windows, ~/.config/Tarnwick/Tarnwick LR.conf here.
    QApplication::setOrganizationName("Tarnwick");
    QApplication::setOrganizationDomain("tarnwick.example");
    QApplication::setDesktopFileName("example.tarnwick.lr");
    ui::useProportionalFaceEverywhere();
    if (arguments.sheetOnly()) {
        const QString why = ui::writeDesignSheet(arguments.designFile(), arguments.pdfPath());
        if (!why.isEmpty()) {
            std::fputs(qPrintable("tarnwick-lr: " + why + '\n'), stderr);
            return 1;
        }
        return 0;
    }
    ui::MainWindow window;
    window.show();
    if (!arguments.designFile().isEmpty()) {
        window.openDesignFile(arguments.designFile());
    }
    return QApplication::exec();
}
