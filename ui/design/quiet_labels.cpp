// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/quiet_labels.hpp"

#include <algorithm>

namespace ui {

// Both labels work their size hints out from the font's line spacing instead of the wrapped or
// drawn text. StatusLine's hint repeats the minimum height set here, while LinesPanel counts line
// breaks and takes its width from minimumWidth().
StatusLine::StatusLine(QWidget* parent)
    : QLabel(parent) {
    setWordWrap(true);
    setMinimumHeight(2 * fontMetrics().lineSpacing());
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize StatusLine::sizeHint() const {
    return {0, minimumHeight()};
}

QSize StatusLine::minimumSizeHint() const {
    return sizeHint();
}

LinesPanel::LinesPanel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QSize LinesPanel::sizeHint() const {
    const QString shown = text();
    // Two lines hold one break, hence the 1 added; an empty text has no lines.
    const qsizetype lines = shown.isEmpty() ? 0 : shown.count('\n') + 1;
    const QMargins frame = contentsMargins();
    return {minimumWidth(),
            int(lines) * fontMetrics().lineSpacing() + 2 * margin() + frame.top() + frame.bottom()};
}

QSize LinesPanel::minimumSizeHint() const {
    return sizeHint();
}

int LinesPanel::widestLine() const {
    const QFontMetrics metrics = fontMetrics();
    if (metrics != measuredIn_) {
        measuredIn_ = metrics;
        lineWidths_.clear();
    }
    const QStringList lines = text().split('\n');
    // Entries are matched by position, so a line inserted at the top has those it shifts measured
    // again. New entries start as an empty text of width 0, already right for an empty line.
    lineWidths_.resize(lines.size());
    int widest = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto& [line, width] = lineWidths_[i];
        if (line != lines[i]) {
            line = lines[i];
            width = metrics.horizontalAdvance(line);
        }
        widest = std::max(widest, width);
    }
    return widest;
}

} // namespace ui
