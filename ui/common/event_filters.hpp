// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace ui {

// Turns one kind of raw event on the watched widgets into a call of a window's handler, with
// the widget concerned.
class EventFilter : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        // Enter or Return, also from the keypad, with no other modifier; the control does not
        // see the key, so a text box adds no line break.
        EnterKey,
        // A double-click, which the control does not see: no word is selected.
        DoubleClick,
        // A left-button click, pressed and released over the widget.
        Click,
        // Any mouse movement, with or without a button held. The widget gets mouse tracking;
        // for a text box its viewport is watched too and counts as the box.
        MouseMove,
    };
    using Handler = std::function<void(QWidget*)>;

    EventFilter(Kind kind, QObject* parent, Handler handler);

    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takes(QObject* watched, QEvent* event) const;

    Kind kind_;
    Handler handler_;
};

} // namespace ui
