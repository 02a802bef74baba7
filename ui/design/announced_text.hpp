// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QString;

namespace ui {

// A label's new text, told to a screen reader as its new name; nothing where it says that
// already.
void showAnnounced(QLabel* label, const QString& text);

} // namespace ui
