// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/announced_text.hpp"

#include <QAccessible>
#include <QLabel>

namespace ui {

// Sets a label's text and then raises NameChanged, so a listener finds the new text; equal text
// returns early.
void showAnnounced(QLabel* label, const QString& text) {
    if (label->text() == text) {
        return;
    }
    label->setText(text);
    QAccessibleEvent changed(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace ui
