// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/band_chains.hpp"

#include "calc/number_text.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ui {

namespace {

// Turns a board into rows of labelled blocks and paints them as boxes joined by arrows. showBoard
// stores each filter's index, kind and finished label in chains_, so sizing and painting never go
// back to the board. sizeHint and paintEvent take the same measures and step along a row in the
// same way, so a change of spacing in one needs the same change in the other. The preferred size
// follows the chains, which is why showBoard and clear both call updateGeometry as well as update.
QString blockLabel(const calc::Board& board, const calc::Filter& filter) {
    const QString hertz =
        filter.point >= 0
            ? QString::fromStdString(calc::readableText(
                  board.points[std::size_t(filter.point)].request.target.frequencyHz, 2)) +
                  " Hz"
            : QString();
    switch (filter.kind) {
    case calc::FilterKind::LowPass:
        return "low pass " + hertz;
    case calc::FilterKind::HighPass:
        return "high pass " + hertz;
    case calc::FilterKind::AllPass:
        return "all-pass " + hertz;
    case calc::FilterKind::Level:
        // The level is read without a check, so a filter of this kind must carry one.
        return "level " + QString::fromStdString(calc::trimmedText(filter.level->wantedDb, 2)) +
               " dB";
    case calc::FilterKind::Inverter:
        return "inverter";
    }
    // Reached only by a kind that has no case above; its block is then drawn with an empty label.
    return {};
}

// The row's measures, in the font's units so that they follow the screen's scale.
struct Measures {
    int pad;
    int rowHeight;
    int gap;
    int headWidth;
};

Measures measuresOf(const QFontMetrics& metrics) {
    // A font 16 pixels high gives a pad of 8, and rows and gaps of 32.
    const int pad = metrics.height() / 2;
    return {pad, metrics.height() * 2, metrics.height() * 2,
            metrics.horizontalAdvance("Band 4") + pad};
}

} // namespace

BandChains::BandChains(QWidget* parent)
    : QWidget(parent) {
    setAccessibleName("Each band's chain");
    // Base is the background that goes with the palette's Text colour, which paintEvent draws in.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void BandChains::showBoard(const calc::Board& board) {
    chains_.clear();
    for (const std::vector<int>& band : board.bands) {
        // The reference holds while the inner loop fills it, as chains_ grows only at the next
        // band.
        std::vector<Block>& chain = chains_.emplace_back();
        for (const int f : band) {
            const calc::Filter& filter = board.filters[std::size_t(f)];
            chain.push_back({f, filter.kind, blockLabel(board, filter)});
        }
    }
    // A screen reader reads the chains as they are drawn: a line per band.
    QStringList lines;
    for (std::size_t b = 0; b < chains_.size(); ++b) {
        QStringList labels;
        for (const Block& block : chains_[b]) {
            labels << block.label;
        }
        lines << QString("Band %1: %2").arg(b + 1).arg(labels.join(" → "));
    }
    setAccessibleDescription(lines.join('\n'));
    updateGeometry();
    update();
}

void BandChains::clear() {
    chains_.clear();
    setAccessibleDescription({});
    updateGeometry();
    update();
}

QSize BandChains::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const Measures m = measuresOf(metrics);
    int width = 0;
    for (const std::vector<Block>& chain : chains_) {
        int row = m.pad + m.headWidth;
        for (const Block& block : chain) {
            row += m.gap + metrics.horizontalAdvance(block.label) + 2 * m.pad;
        }
        width = std::max(width, row + m.gap + metrics.horizontalAdvance("out") + m.pad);
    }
    // Each row brings its own pad below it: two bands at a font height of 16 need 8 + 2 * (32 + 8)
    // = 88 pixels. With no chains only the top pad is left.
    return {width, m.pad + int(chains_.size()) * (m.rowHeight + m.pad)};
}

void BandChains::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    const QFontMetrics metrics = fontMetrics();
    const Measures m = measuresOf(metrics);
    // The tip lies at `to`; the head reaches one pad back along the line and half a pad to either
    // side.
    const auto arrow = [&painter, &m](int from, int to, int y) {
        painter.drawLine(from, y, to, y);
        QPainterPath head;
        head.moveTo(to, y);
        head.lineTo(to - m.pad, y - m.pad / 2);
        head.lineTo(to - m.pad, y + m.pad / 2);
        head.closeSubpath();
        painter.fillPath(head, painter.pen().color());
    };
    for (std::size_t b = 0; b < chains_.size(); ++b) {
        const int top = m.pad + int(b) * (m.rowHeight + m.pad);
        const int middle = top + m.rowHeight / 2;
        painter.drawText(QRect(m.pad, top, m.headWidth, m.rowHeight), Qt::AlignVCenter,
                         QString("Band %1").arg(b + 1));
        int x = m.pad + m.headWidth;
        for (const Block& block : chains_[b]) {
            arrow(x, x + m.gap, middle);
            x += m.gap;
            const QRect box(x, top, metrics.horizontalAdvance(block.label) + 2 * m.pad,
                            m.rowHeight);
            painter.drawRect(box);
            painter.drawText(box, Qt::AlignCenter, block.label);
            // QRect::right() is the last column inside the box, x + width - 1, so one more gives
            // the place where the next arrow starts.
            x = box.right() + 1;
        }
        arrow(x, x + m.gap, middle);
        painter.drawText(QRect(x + m.gap + m.pad / 2, top, metrics.horizontalAdvance("out") + m.pad,
                               m.rowHeight),
                         Qt::AlignVCenter, "out");
    }
}

} // namespace ui
