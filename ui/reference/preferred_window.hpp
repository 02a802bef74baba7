// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace ui {

// The preferred-values card, `preferred`: the E12 and E24 series for one decade. Modeless; its
// table is built each time the window is made, and it is deleted when it closes.
class PreferredWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreferredWindow(QWidget* parent = nullptr);

private:
    void fillTable();

    QPlainTextEdit* tableBox_ = nullptr;
};

} // namespace ui
