// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <QString>
#include <QTest>
#include <QWidget>

// Puts `path` in a file dialog's name box. selectFile() leaves that box alone while it has the
// focus, which it has or has not yet, depending on how soon the dialog was activated: the focus
// is taken from it first.
inline void putInFileDialog(QFileDialog* dialog, const QString& path) {
    if (QWidget* focused = dialog->focusWidget()) {
        focused->clearFocus();
    }
    dialog->selectFile(path);
}

// Chooses `path` in a file dialog and presses Enter, as a user who typed it would. The path is
// put in, not typed: the file name completer would take a typed Enter for itself.
inline void chooseInFileDialog(QFileDialog* dialog, const QString& path) {
    putInFileDialog(dialog, path);
    QTest::keyClick(dialog, Qt::Key_Return);
}
