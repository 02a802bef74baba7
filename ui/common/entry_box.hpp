// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/entry_text.hpp"

#include <QBasicTimer>
#include <QTextLayout>
#include <QWidget>

#include <functional>

class QMenu;
class QStyleOptionFrame;

namespace ui {

// A one-line entry box with no length limit. It lays out and draws only the part of its text
// that is in view, so a box holding ten million characters answers as quickly as one holding
// ten. It edits as a line edit does: typing, input methods, selection by keys and mouse, the
// clipboard (also the selection clipboard), dropped text, undo, a context menu.
class EntryBox : public QWidget {
    Q_OBJECT
public:
    explicit EntryBox(QWidget* parent = nullptr);
    ~EntryBox() override;

    QString text() const { return text_.text(); }
    // Replaces the text and forgets the undo history.
    void setText(const QString& text);
    // Empties the box as an edit of its own, which Undo takes back.
    void clear();

    int cursorPosition() const { return int(text_.cursor()); }
    void setCursorPosition(int position);
    void home(bool mark);
    void end(bool mark);
    bool hasSelectedText() const { return text_.hasSelection(); }
    QString selectedText() const { return text_.selectedText(); }
    int selectionStart() const { return int(text_.selectionStart()); }
    int selectionEnd() const { return int(text_.selectionEnd()); }
    void setSelection(int start, int length);
    void selectAll();
    void deselect();
    void insert(const QString& text);

    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

    // The first character in view, and the place of a character in the widget, where shown.
    int firstShownPosition() const { return int(first_); }
    QRect characterRect(int position) const;
    int positionAt(QPoint point) const;
    QRect cursorRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void textChanged(const QString& text);
    void cursorPositionChanged();
    void selectionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool handleEditingKey(QKeyEvent* event);
    QMenu* createContextMenu();

    // Every change of the text, the cursor or the selection goes through here: `change` makes
    // it and says whether the text changed; the view, input method, screen readers and
    // handlers then learn of it.
    void edit(const std::function<bool()>& change);
    void moveCursor(qsizetype to, bool select);
    void changed(bool textChanged, qsizetype oldCursor, bool hadSelection, const QString& before);
    void updateSelectionClipboard() const;

    void initStyleOption(QStyleOptionFrame* option) const;
    // Where the text is drawn, inside the frame and its margins.
    QRect textArea() const;
    // How many characters a view may hold: every character shown is at least a pixel wide.
    qsizetype viewReach() const;
    void scrollToCursor();
    qsizetype firstToShowEndingAt(qsizetype position) const;
    const QTextLayout& shownLayout() const;
    void forgetLayout() { layoutValid_ = false; }
    QPointF textOrigin() const;
    int cursorWidth() const;
    // Where a position of the text falls in the layout of the characters in view.
    int layoutIndex(qsizetype position) const;
    // Where the cursor is drawn in that layout, within the preedit text while there is one.
    int cursorIndex() const;
    void restartBlinking();

    EntryText text_;
    qsizetype first_ = 0;
    QString preedit_;
    int preeditCursor_ = 0;
    bool selectingWithMouse_ = false;
    bool cursorOn_ = false;
    QBasicTimer blink_;

    // The layout of the characters in view, and the preedit text, made when first needed.
    mutable QTextLayout layout_;
    mutable bool layoutValid_ = false;
    mutable qsizetype layoutStart_ = 0;
};

} // namespace ui
