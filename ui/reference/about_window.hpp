// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

namespace ui {

// The About window, `Aboutbox`: version, credits and a short account of the Linkwitz-Riley
// alignment. Shown modally; Close is its default and its cancel button.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
};

} // namespace ui
