// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>

#include <functional>

// Lets the event loop run until `condition` holds or `milliseconds` have passed.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 2000) {
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(5);
    }
    return true;
}
