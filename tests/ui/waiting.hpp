// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/patient_wait.hpp"

#include <QTest>
#include <QWidget>

#include <utility>

// Waits on a condition rather than for a time: each returns as soon as its condition holds,
// and false only once the patient limit has passed without it.
template <typename Condition> bool waitUntil(Condition condition) {
    return QTest::qWaitFor(std::move(condition), support::patientWaitMs);
}

inline bool waitUntilActive(QWidget* window) {
    return QTest::qWaitForWindowActive(window, support::patientWaitMs);
}

inline bool waitUntilExposed(QWidget* window) {
    return QTest::qWaitForWindowExposed(window, support::patientWaitMs);
}
