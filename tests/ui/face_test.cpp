// SPDX-License-Identifier: GPL-3.0-or-later
// The windows and boxes that take the application's font show the main window's proportional
// stand-in face, also where the system's "sans-serif" is a monospace face (a second run of these
// tests sees only the Liberation fonts, whose "sans-serif" is Liberation Mono).
#include "main_window_fixture.hpp"

#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QTableView>

namespace {

using FaceTest = MainWindowTest;

// The face a widget's text is drawn in, as the font database resolved it.
QString drawnFace(const QWidget* widget) {
    return QFontInfo(widget->font()).family();
}

void expectProportionalStandIn(const QWidget* widget, const char* what) {
    ASSERT_NE(widget, nullptr) << what;
    EXPECT_EQ(drawnFace(widget), "Liberation Sans") << what;
    EXPECT_FALSE(QFontInfo(widget->font()).fixedPitch()) << what;
}

TEST_F(FaceTest, ErrorBoxIsInTheMainWindowsStandIn) {
    // Where MS Sans Serif is missing the main window's own controls show the stand-in.
    ASSERT_EQ(drawnFace(label("Label1")), "Liberation Sans");
    QString boxFace;
    bool boxFixedPitch = true;
    watcher.expectModal([&](QWidget* modal) {
        const auto* text = modal->findChild<QLabel*>("qt_msgbox_label");
        if (text != nullptr) {
            boxFace = drawnFace(text);
            boxFixedPitch = QFontInfo(text->font()).fixedPitch();
        }
        modal->close();
    });
    text(1)->setText("x");
    QTest::mouseClick(command(1), Qt::LeftButton);
    EXPECT_EQ(boxFace, "Liberation Sans");
    EXPECT_FALSE(boxFixedPitch);
}

TEST_F(FaceTest, DesignWindowIsInTheMainWindowsStandIn) {
    child<QAction>("design")->trigger();
    ASSERT_TRUE(waitUntil([] { return shownDesignWindow() != nullptr; }));
    QWidget* design = shownDesignWindow();
    expectProportionalStandIn(design, "the window");
    expectProportionalStandIn(design->findChild<QLabel*>("status"), "its status line");
    expectProportionalStandIn(design->findChild<QTableView*>("builds"), "its table of builds");
}

} // namespace
