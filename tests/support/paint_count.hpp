// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QWidget>

namespace support {

// Counts the paint events a widget receives: a test or a benchmark waits for the next one to
// know that a change has been drawn. Deleted with the widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget)
        : QObject(widget) {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace support
