// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/band_schematic.hpp"

#include "ui/design/schematic_ink.hpp"

#include "calc/board_words.hpp"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {

// The words and figures of the main window's pictures: bold.
QFont inkFont(const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

// A line per stage with its parts, under a line per band.
QString spoken(const Sheet& sheet, const calc::Board& board) {
    QStringList lines;
    for (std::size_t b = 0; b < sheet.bands.size(); ++b) {
        lines << QString("Band %1:").arg(b + 1);
        for (const DrawnStage& stage : sheet.bands[b]) {
            QStringList parts;
            for (const DrawnPart& part : stage.parts) {
                parts << part.label.join(' ');
            }
            // stage.filter indexes the board's filters, so the sheet must have been laid out from
            // this same board.
            lines << QString::fromStdString(
                         calc::filterWords(board, board.filters[std::size_t(stage.filter)])) +
                         ", " + stage.kind + ": " + parts.join(", ");
        }
    }
    return lines.join('\n');
}

} // namespace

BandSchematic::BandSchematic(QWidget* parent)
    : QWidget(parent) {
    setAccessibleName("Schematic of each band's chain");
    // Black on white, as the main window's pictures, whatever the colour scheme.
    QPalette white = palette();
    // Window is the role a plain widget fills its background with, so only that colour has to
    // change.
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

void BandSchematic::showBoard(const calc::Board& board) {
    // Kept as a copy, because a later change of font lays the sheet out again without the caller.
    board_ = board;
    layOut();
}

void BandSchematic::clear() {
    board_.reset();
    layOut();
}

void BandSchematic::layOut() {
    // Measured in the same bold font that paintEvent sets; with another font the words would no
    // longer fit the rectangles laid out for them.
    sheet_ = board_ ? sheetOf(*board_, QFontMetricsF(inkFont(font()))) : Sheet{};
    setAccessibleDescription(board_ ? spoken(sheet_, *board_) : QString());
    updateGeometry();
    update();
}

void BandSchematic::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        layOut();
    }
    QWidget::changeEvent(event);
}

QSize BandSchematic::sizeHint() const {
    // Rounded up so that a fraction of a pixel at the right or bottom edge is not cut off: a width
    // of 200.2 asks for 201.
    return {int(std::ceil(sheet_.size.width())), int(std::ceil(sheet_.size.height()))};
}

void BandSchematic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Square caps carry each line half its width past its ends, so lines that meet at a corner
    // leave no notch. The same pen colours the words below.
    painter.setPen(QPen(Qt::black, sheet_.unit, Qt::SolidLine, Qt::SquareCap));
    painter.setBrush(Qt::black);
    painter.setFont(inkFont(font()));
    for (const Ink& ink : sheet_.inks) {
        paintInk(painter, ink, sheet_.unit);
    }
    for (const QPointF& terminal : sheet_.terminals) {
        paintTerminal(painter, terminal, sheet_.unit);
    }
    for (const Caption& caption : sheet_.captions) {
        painter.drawText(caption.rect, Qt::AlignLeft | Qt::AlignVCenter, caption.text);
    }
    for (const std::vector<DrawnStage>& band : sheet_.bands) {
        for (const DrawnStage& stage : band) {
            for (const DrawnPart& part : stage.parts) {
                // One item of the label per line here, while the spoken description joins the same
                // items with spaces.
                painter.drawText(part.labelRect, Qt::AlignCenter, part.label.join('\n'));
            }
        }
    }
}

} // namespace ui
