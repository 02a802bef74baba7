// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

// Ends the program once the window's contents have been painted for the first time; the rest
// of the window is painted in the same pass, before the quit is taken.
inline void quitAfterFirstPaint(QMainWindow& window) {
    class Watcher : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !seen_) {
                seen_ = true;
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
            return false;
        }

    private:
        bool seen_ = false;
    };
    window.centralWidget()->installEventFilter(new Watcher(&window));
}
