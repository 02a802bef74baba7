// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/window_style.hpp"

#include "ui/common/fonts.hpp"

#include <QFrame>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace ui {

// The Window colour only shows once auto-fill is on, since a child widget otherwise leaves its
// background to its parent. Only that role changes; the widget's other colours stay.
void paintWhite(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    widget->setPalette(white);
}

void framePlainly(QFrame* box) {
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    QPalette frame = box->palette();
    // A plain frame is drawn in the WindowText colour, so this sets the frame's grey.
    frame.setColor(QPalette::WindowText, QColor(150, 150, 150));
    box->setPalette(frame);
}

// The window owns the button as its parent. Its click is left for the caller to connect.
QPushButton* closeButton(QWidget* window, TwipsRect place) {
    auto* button = new QPushButton("Cl&ose", window);
    button->setObjectName("Command1");
    button->setGeometry(toPixels(place));
    button->setFont(sansFont(windowFont));
    button->setDefault(true);
    return button;
}

} // namespace ui
