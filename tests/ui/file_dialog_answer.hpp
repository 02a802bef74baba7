// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/patient_wait.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Puts `path` in a file dialog's name box. selectFile() leaves that box alone while it has the
// focus, which it has or has not yet, depending on how soon the dialog was activated; typed
// there, the whole path goes in as a user's would.
inline void putInFileDialog(QFileDialog* dialog, const QString& path) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (name != nullptr && name->hasFocus()) {
        name->setText(path);
    } else {
        dialog->selectFile(path);
    }
}

// Chooses `path` in a file dialog and presses Enter, as a user who typed it would, until the
// dialog closes. The path is put in, not typed: the file name completer would take a typed Enter
// for itself. On a busy machine the dialog may read its folder after it opened and then put
// back the name the window suggested, or leave Enter unanswered: the name is put in again where
// it did not hold, and Enter pressed again where it did. A question the dialog asks on top of
// itself is left to whoever answers it.
inline void chooseInFileDialog(QFileDialog* dialog, const QString& path) {
    const QFileInfo wanted(path);
    putInFileDialog(dialog, path);
    const bool closed = QTest::qWaitFor(
        [&] {
            if (QApplication::activeModalWidget() != dialog) {
                return !dialog->isVisible();
            }
            const QFileInfo chosen(dialog->selectedFiles().value(0));
            if (chosen.absolutePath() == wanted.absolutePath() &&
                chosen.completeBaseName() == wanted.completeBaseName()) {
                QTest::keyClick(dialog, Qt::Key_Return);
                return !dialog->isVisible();
            }
            putInFileDialog(dialog, path);
            return false;
        },
        support::patientWaitMs);
    EXPECT_TRUE(closed) << "the file dialog did not take " << path.toStdString();
}
