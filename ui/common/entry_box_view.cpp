// SPDX-License-Identifier: GPL-3.0-or-later
// The entry box's view: which characters are in view, and their drawing.
#include "ui/common/entry_box.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLine>

namespace ui {

namespace {

// The space between the frame and the text, as a line edit leaves it.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;

// Lays the text out as a single unwrapped line, so lineAt(0) is the line the callers measure and
// draw. QTextLayout takes lines only between beginLayout() and endLayout(), and the options must
// be set before that. With wrapping off, width does not cut the text; longer text simply runs past
// it.
void layOutOneLine(QTextLayout& layout, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    layout.endLayout();
}

} // namespace

void EntryBox::initStyleOption(QStyleOptionFrame* option) const {
    // initFrom() overwrites the state flags, so it must come before State_Sunken is added.
    option->initFrom(this);
    option->rect = rect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect EntryBox::textArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .adjusted(horizontalMargin, verticalMargin, -horizontalMargin, -verticalMargin);
}

// The point where the line's top left corner is drawn. Drawing, hit testing and the character and
// cursor rectangles all use it, so they stay in step. The added 1 rounds an odd gap up: contents
// 20 high with a font 15 high give (20 - 15 + 1) / 2 = 3.
QPointF EntryBox::textOrigin() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // Centred from the top down, as a line edit centres its line.
    const int top = contents.y() + (contents.height() - QFontMetrics(font()).height() + 1) / 2;
    return QPointF(contents.x() + horizontalMargin, top);
}

int EntryBox::cursorWidth() const {
    return style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
}

// The number of UTF-16 units worth laying out for one view, which keeps the cost tied to the box's
// width and not to the text's length. A text area 100 pixels wide gives 216. The max() keeps the
// result positive while the box has no width yet.
qsizetype EntryBox::viewReach() const {
    return 2 * qsizetype(std::max(1, textArea().width())) + 16;
}

// Finds the earliest position from which the text up to the given position still fits in the box,
// with room left for the cursor after it. Only the last viewReach() units are measured.
qsizetype EntryBox::firstToShowEndingAt(qsizetype position) const {
    const QString& all = text_.text();
    qsizetype start = std::max<qsizetype>(0, position - viewReach());
    // A piece must not begin with the second half of a surrogate pair, so that half is skipped.
    if (start > 0 && all.at(start).isLowSurrogate()) {
        ++start;
    }
    const int width = textArea().width();
    QTextLayout piece(all.mid(start, position - start), font());
    layOutOneLine(piece, width);
    const QTextLine line = piece.lineAt(0);
    const qreal room = width - cursorWidth();
    const qreal total = line.naturalTextWidth();
    if (total <= room) {
        return start;
    }
    // xToCursor() gives the nearest boundary, which may lie too far left, so the loop steps on
    // until the rest fits. With characters 10 pixels wide, a total of 250 and room for 98, the
    // search at 152 finds 150; the remaining 100 is too wide, and the next boundary, 160, leaves
    // 90.
    int index = line.xToCursor(total - room);
    while (index < piece.text().size() && total - line.cursorToX(index) > room) {
        index = piece.nextCursorPosition(index);
    }
    return start + index;
}

// Moves first_ as little as needed to show the cursor. Say ten characters fit: with the cursor at
// 50 of 100 and first_ at 0, first_ becomes 40.
void EntryBox::scrollToCursor() {
    const qsizetype size = text_.text().size();
    const qsizetype cursor = text_.cursor();
    // A cursor left of the view becomes the first position shown. This also brings first_ back
    // inside a text that has become shorter.
    first_ = std::min({first_, size, cursor});
    first_ = std::max(first_, firstToShowEndingAt(cursor));
    // No room is left empty on the right while text is out of view on the left.
    if (first_ > 0) {
        // If the text shrinks to 45 while first_ is 40, ten fitting characters pull first_ back to
        // 35.
        first_ = std::min(first_, firstToShowEndingAt(size));
    }
}

// Builds the layout on demand and keeps it until layoutValid_ is cleared. Anything that alters the
// text, first_, font, width, cursor or preedit must clear that flag, or painting and hit testing
// go on using the old line.
const QTextLayout& EntryBox::shownLayout() const {
    if (layoutValid_) {
        return layout_;
    }
    const QString& all = text_.text();
    qsizetype end = std::min(all.size(), first_ + viewReach());
    // If the cut falls inside a surrogate pair, its second half is taken in as well.
    if (end < all.size() && end > first_ && all.at(end - 1).isHighSurrogate()) {
        ++end;
    }
    QString shown = all.mid(first_, end - first_);
    // Control characters and line breaks are shown as blanks, not as boxes or breaks.
    for (QChar& character : shown) {
        // Each unit is replaced by exactly one blank, so indexes in the layout still match
        // positions in the text. Tabs are kept.
        if ((character.unicode() < 0x20 && character != u'\t') ||
            character == QChar::LineSeparator || character == QChar::ParagraphSeparator ||
            character == QChar::ObjectReplacementCharacter) {
            character = u' ';
        }
    }
    QList<QTextLayout::FormatRange> formats;
    const qsizetype cursor = text_.cursor();
    // Text being composed by an input method is not in text_ yet. It is spliced in at the cursor
    // and underlined, and only when the cursor lies within the piece shown.
    if (!preedit_.isEmpty() && cursor >= first_ && cursor <= end) {
        shown.insert(cursor - first_, preedit_);
        QTextLayout::FormatRange underline;
        underline.start = int(cursor - first_);
        underline.length = int(preedit_.size());
        underline.format.setFontUnderline(true);
        formats.append(underline);
    }
    layoutStart_ = first_;
    layout_.setText(shown);
    layout_.setFont(font());
    layout_.setFormats(formats);
    layOutOneLine(layout_, textArea().width());
    layoutValid_ = true;
    return layout_;
}

// Turns a text position into an index in the shown line, clamped to its ends. Positions after the
// cursor are shifted past the preedit: with layoutStart_ 40, the cursor at 45 and a preedit of 3,
// position 47 becomes 10 while 45 stays 5. Callers must call shownLayout() first, because
// layoutStart_ is read here before the layout is brought up to date.
int EntryBox::layoutIndex(qsizetype position) const {
    qsizetype index = position - layoutStart_;
    if (!preedit_.isEmpty() && position > text_.cursor()) {
        index += preedit_.size();
    }
    return int(std::clamp<qsizetype>(index, 0, shownLayout().text().size()));
}

// During composition the cursor is drawn inside the preedit, preeditCursor_ units after its start.
int EntryBox::cursorIndex() const {
    return layoutIndex(text_.cursor()) + (preedit_.isEmpty() ? 0 : preeditCursor_);
}

void EntryBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QTextLayout& layout = shownLayout();
    const QRect area = textArea();
    // The layout holds more text than fits, so drawing is clipped at the sides. The vertical
    // margin is given back so that tall glyphs are not cut.
    painter.setClipRect(area.adjusted(0, -verticalMargin, 0, verticalMargin));
    painter.setPen(palette().color(QPalette::Text));
    QList<QTextLayout::FormatRange> selection;
    if (text_.hasSelection()) {
        // Both ends are clamped by layoutIndex(), so a selection reaching out of view is
        // highlighted up to the edge of the line.
        const int from = layoutIndex(text_.selectionStart());
        QTextLayout::FormatRange range;
        range.start = from;
        range.length = layoutIndex(text_.selectionEnd()) - from;
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selection.append(range);
    }
    layout.draw(&painter, textOrigin(), selection);
    if (cursorOn_ && hasFocus()) {
        layout.drawCursor(&painter, textOrigin(), cursorIndex(), cursorWidth());
    }
}

int EntryBox::positionAt(QPoint point) const {
    const QTextLayout& layout = shownLayout();
    int index = layout.lineAt(0).xToCursor(point.x() - textOrigin().x());
    const qsizetype cursorIndex = text_.cursor() - layoutStart_;
    // Undoes the shift made by layoutIndex(). With the cursor at index 5 and a preedit of 3, index
    // 7 lies inside the preedit and maps to 5, while index 10 maps to 7.
    if (!preedit_.isEmpty() && index > cursorIndex) {
        index -= int(std::min<qsizetype>(preedit_.size(), index - cursorIndex));
    }
    return int(std::clamp<qsizetype>(layoutStart_ + index, 0, text_.text().size()));
}

QRect EntryBox::characterRect(int position) const {
    const QTextLayout& layout = shownLayout();
    const int index = layoutIndex(position);
    // layoutIndex() clamps positions left of the view to 0, so they have to be caught by comparing
    // the position itself. The second test covers positions beyond the line and the end of the
    // text, where there is no character.
    if (position < layoutStart_ || index >= layout.text().size()) {
        return QRect();
    }
    const QTextLine line = layout.lineAt(0);
    const qreal from = line.cursorToX(index);
    const qreal to = line.cursorToX(layout.nextCursorPosition(index));
    const QPointF origin = textOrigin();
    // In right-to-left text the next boundary lies to the left, hence min() and abs().
    return QRectF(origin.x() + std::min(from, to), origin.y(), std::abs(to - from),
                  QFontMetrics(font()).height())
        .toAlignedRect();
}

QRect EntryBox::cursorRect() const {
    const QTextLayout& layout = shownLayout();
    const int index = cursorIndex();
    const QPointF origin = textOrigin();
    const int x = int(origin.x() + layout.lineAt(0).cursorToX(index));
    // One spare pixel on each side covers the fraction lost when x is cut to a whole number.
    return QRect(x - 1, int(origin.y()), cursorWidth() + 2, QFontMetrics(font()).height());
}

QSize EntryBox::sizeHint() const {
    // Polishing may change the font through the style, so it must happen before the font is
    // measured.
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * verticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * horizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize EntryBox::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + 2 * verticalMargin;
    const int width = metrics.maxWidth() + 2 * horizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

} // namespace ui
