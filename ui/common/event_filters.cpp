// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/event_filters.hpp"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace ui {

namespace {

bool isPlainEnter(const QKeyEvent& key) {
    // Qt marks the keypad's Enter with KeypadModifier, so that flag is masked out before checking
    // that no other modifier is held.
    const Qt::KeyboardModifiers others = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && others == 0;
}

// A text box's viewport stands for the box.
QWidget* controlOf(QObject* watched) {
    auto* area = qobject_cast<QAbstractScrollArea*>(watched->parent());
    if (area != nullptr && area->viewport() == watched) {
        return area;
    }
    // The cast holds because watch() installs the filter on widgets only.
    return static_cast<QWidget*>(watched);
}

} // namespace

EventFilter::EventFilter(Kind kind, QObject* parent, Handler handler)
    : QObject(parent)
    , kind_(kind)
    , handler_(std::move(handler)) {}

void EventFilter::watch(QWidget* widget) {
    widget->installEventFilter(this);
    if (kind_ != Kind::MouseMove) {
        return;
    }
    // Without tracking, Qt sends move events only while a button is held. Over a scroll area they
    // go to its viewport, which therefore needs both tracking and the filter.
    widget->setMouseTracking(true);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        area->viewport()->setMouseTracking(true);
        area->viewport()->installEventFilter(this);
    }
}

bool EventFilter::takes(QObject* watched, QEvent* event) const {
    switch (kind_) {
    case Kind::EnterKey:
        return event->type() == QEvent::KeyPress && isPlainEnter(*static_cast<QKeyEvent*>(event));
    case Kind::DoubleClick:
        return event->type() == QEvent::MouseButtonDblClick;
    case Kind::Click: {
        if (event->type() != QEvent::MouseButtonRelease) {
            return false;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The widget pressed keeps the mouse until release, so a release can arrive with the
        // pointer elsewhere. The rectangle test drops those, letting the user drag away to cancel.
        return mouse->button() == Qt::LeftButton &&
               static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
    }
    case Kind::MouseMove:
        return event->type() == QEvent::MouseMove;
    }
    return false;
}

bool EventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (!takes(watched, event)) {
        return false;
    }
    // A filter runs before the widget gets the event, so for clicks and moves the handler sees the
    // control as it was beforehand.
    handler_(controlOf(watched));
    // Keys and double-clicks are the handler's alone; clicks and moves go on to the control.
    return kind_ == Kind::EnterKey || kind_ == Kind::DoubleClick;
}

} // namespace ui
