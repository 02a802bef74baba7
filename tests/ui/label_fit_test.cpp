// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/main_window.hpp"
#include "ui/reference/about_window.hpp"
#include "ui/reference/preferred_window.hpp"

#include <QFontInfo>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The lowest pixel row that holds ink (darker than mid grey) when `label` is drawn with room to
// spare below it.
int lowestInkRow(const QLabel& label) {
    QLabel copy(label.text());
    copy.setFont(label.font());
    copy.setWordWrap(label.wordWrap());
    copy.setAlignment(label.alignment());
    copy.resize(label.width(), label.heightForWidth(label.width()) + 20);
    const QPixmap drawn = copy.grab();
    const QImage image = drawn.toImage();
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                // In logical pixels, on a scaled screen too.
                return int(y / drawn.devicePixelRatio());
            }
        }
    }
    return -1;
}

// Every label's text, wrapped in its rectangle, must fit: no line, and no part of one, is cut
// off at the bottom, and the rectangle lies inside the window, so that the window's edge cuts
// no line on the right.
void expectLabelsFit(QWidget& window) {
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels) {
        if (label->text().isEmpty()) {
            continue;
        }
        const QRect inWindow(label->mapTo(&window, QPoint(0, 0)), label->size());
        EXPECT_TRUE(window.rect().contains(inWindow))
            << window.objectName().toStdString() << "." << label->objectName().toStdString()
            << " reaches beyond the window's " << window.width() << " x " << window.height();
        const int lowest = lowestInkRow(*label);
        EXPECT_GE(lowest, 0) << label->objectName().toStdString() << " draws nothing";
        EXPECT_LT(lowest, label->height())
            << window.objectName().toStdString() << "." << label->objectName().toStdString()
            << " has ink down to row " << lowest << " in " << label->width() << " x "
            << label->height() << " (" << QFontInfo(label->font()).family().toStdString() << ")";
    }
}

TEST(LabelFit, MainWindow) {
    ui::MainWindow window;
    expectLabelsFit(window);
}

TEST(LabelFit, AboutWindow) {
    ui::AboutWindow window;
    expectLabelsFit(window);
}

TEST(LabelFit, PreferredWindow) {
    ui::PreferredWindow window;
    expectLabelsFit(window);
}

TEST(LabelFit, TheFontsAreTheMetricCloseSubstitutes) {
    ui::MainWindow window;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        EXPECT_EQ(QFontInfo(label->font()).family(), "Liberation Sans")
            << label->objectName().toStdString();
    }
}

} // namespace
