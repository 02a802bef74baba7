// SPDX-License-Identifier: GPL-3.0-or-later
// One QApplication for all the widget tests, on the offscreen platform.
#include "ui/common/fonts.hpp"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The offscreen platform warns that it cannot pass size hints on to a window system; that is
// expected here and would only bury the test output.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("does not support propagateSizeHints")) {
        return;
    }
    std::fputs(qPrintable(qFormatLogMessage(type, context, message) + '\n'), stderr);
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen, with the screen a test chose where it chose one.
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("offscreen")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(quietMessages);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ui::useProportionalFaceEverywhere();
    // CTest runs many of these programs at once, some beside a tarnwick-calc of their own: two
    // threads for the Design window's spread keep them from crowding one another out.
    QThreadPool::globalInstance()->setMaxThreadCount(2);
    // The windows' remembered settings go to a folder of the run's own, never the user's.
    const QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName("Tarnwick");
    QApplication::setApplicationName("Tarnwick LR tests");
    return RUN_ALL_TESTS();
}
