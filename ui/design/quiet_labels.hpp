// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QList>

#include <utility>

namespace ui {

// Labels whose texts change with every key, in frames of their own, with size hints worked
// out without laying their texts out: a stock label lays out its whole text for its hints at
// each new text (a wrapped one five times over), and again to draw it.

// Word-wrapped, two lines high, as wide as its place.
class StatusLine : public QLabel {
public:
    explicit StatusLine(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// Plain lines, never wrapped, at least its least width wide and as high as its lines.
class LinesPanel : public QLabel {
public:
    explicit LinesPanel(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The width of its widest line. Each line is measured again only where it changed: the
    // headings stay as the figures under them change.
    int widestLine() const;

private:
    mutable QFontMetrics measuredIn_{QFont()};
    mutable QList<std::pair<QString, int>> lineWidths_;
};

} // namespace ui
