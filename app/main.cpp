// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_arguments.hpp"
#include "ui/common/fonts.hpp"
#include "ui/design/design_opener.hpp"
#include "ui/main/main_window.hpp"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

// `tarnwick-lr FILE --pdf OUT` draws the design sheet with no window and no display.
const char* pdfTarget(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--pdf") == 0) {
            return argv[i + 1];
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName("tarnwick-lr");
    QCoreApplication::setApplicationVersion(TARNWICK_VERSION);
    app::LaunchArguments arguments;
    arguments.answerHelpAndVersion(argc, argv);
    // Known before the application object is made, which chooses the display.
    const bool sheetOnly = pdfTarget(argc, argv) != nullptr;
    if (sheetOnly && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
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
    const QString designFile = arguments.designFile();
    if (sheetOnly) {
        if (designFile.isEmpty()) {
            std::fputs("tarnwick-lr: --pdf OUT needs a design file: tarnwick-lr FILE --pdf OUT\n",
                       stderr);
            return 2;
        }
        const QString why = ui::writeDesignSheet(designFile, arguments.pdfPath());
        if (!why.isEmpty()) {
            std::fputs(qPrintable("tarnwick-lr: " + why + '\n'), stderr);
            return 1;
        }
        return 0;
    }
    ui::MainWindow window;
    window.show();
    if (!designFile.isEmpty()) {
        window.openDesignFile(designFile);
    }
    return QApplication::exec();
}
