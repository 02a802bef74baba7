// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/entry_box.hpp"

#include "ui/common/entry_box_accessible.hpp"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>

#include <optional>

namespace ui {

namespace {

// How much text around the cursor an input method is told of.
constexpr qsizetype surroundingReach = 256;

// The text is judged by whole code points, so a character stored as a surrogate pair counts as
// one. A single unprintable character rejects all of it. Empty text gives false, which keeps keys
// that carry no text, such as Shift alone, from counting as typing.
bool isPrintable(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const char32_t character : text.toUcs4()) {
        if (!QChar::isPrint(character)) {
            return false;
        }
    }
    return true;
}

// The editing keys, in the order they are tried: the first that matches is taken.
constexpr QKeySequence::StandardKey editingKeys[] = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Cut,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::SelectAll,
    QKeySequence::Delete,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextChar,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectNextWord,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
};

// Gives the first match in the order of editingKeys, or nullopt, on which the callers go on to
// test for Backspace and typing.
std::optional<QKeySequence::StandardKey> editingKeyOf(QKeyEvent* event) {
    for (const QKeySequence::StandardKey key : editingKeys) {
        if (event->matches(key)) {
            return key;
        }
    }
    return std::nullopt;
}

// Shift and the keypad flag are masked out, so Shift+Backspace still deletes one character. With
// Control, Alt or Meta held this is false, and only a match in editingKeys can take the key.
bool isBackspace(const QKeyEvent* event) {
    return event->key() == Qt::Key_Backspace &&
           (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

// Text typed with Alt held is a window's mnemonic, not the box's.
bool isTyping(const QKeyEvent* event) {
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
           isPrintable(event->text());
}

} // namespace

EntryBox::EntryBox(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_MacShowFocusRect);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::IBeamCursor);
    // Without this Qt delivers no drag or drop events to the box.
    setAcceptDrops(true);
    setBackgroundRole(QPalette::Base);
    layout_.setCacheEnabled(true);
    installEntryBoxAccessibility();
}

EntryBox::~EntryBox() = default;

void EntryBox::setText(const QString& text) {
    edit([&] { return text_.setText(text); });
}

// Selecting and removing happen in one edit, so handlers hear of a single change, once the box is
// already empty.
void EntryBox::clear() {
    edit([this] {
        text_.selectAll();
        return text_.removeSelection();
    });
}

void EntryBox::setCursorPosition(int position) {
    moveCursor(position, false);
}

void EntryBox::home(bool mark) {
    moveCursor(0, mark);
}

void EntryBox::end(bool mark) {
    moveCursor(text_.text().size(), mark);
}

// The first move sets the anchor and the second carries the cursor away from it: start 2 and
// length 3 select from 2 to 5, and a negative length leaves the cursor before the anchor. The sum
// is made in qsizetype so that two large ints cannot overflow.
void EntryBox::setSelection(int start, int length) {
    edit([&] {
        text_.moveTo(start, false);
        text_.moveTo(qsizetype(start) + length, true);
        return false;
    });
}

void EntryBox::selectAll() {
    edit([this] {
        text_.selectAll();
        return false;
    });
}

// Moves the cursor to where it already stands, without selecting, which drops the selection. The
// position is unchanged, so selectionChanged is emitted but cursorPositionChanged is not.
void EntryBox::deselect() {
    setCursorPosition(cursorPosition());
}

void EntryBox::insert(const QString& text) {
    edit([&] { return text_.insert(text); });
}

void EntryBox::undo() {
    edit([this] { return text_.undo(); });
}

void EntryBox::redo() {
    edit([this] { return text_.redo(); });
}

void EntryBox::cut() {
    if (text_.hasSelection()) {
        // Copying has to come first, since the removal takes away the selected text that copy
        // reads.
        copy();
        edit([this] { return text_.removeSelection(); });
    }
}

void EntryBox::copy() const {
    // With nothing selected the clipboard keeps what it holds.
    if (text_.hasSelection()) {
        QGuiApplication::clipboard()->setText(text_.selectedText());
    }
}

void EntryBox::paste() {
    insert(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

void EntryBox::moveCursor(qsizetype to, bool select) {
    edit([&] {
        text_.moveTo(to, select);
        return false;
    });
}

// The old cursor and selection are noted before `change` runs, because it overwrites them and
// changed() needs them to tell what moved. The old text is kept only while a screen reader is
// active, as it serves only the accessibility event.
void EntryBox::edit(const std::function<bool()>& change) {
    const qsizetype oldCursor = text_.cursor();
    const bool hadSelection = text_.hasSelection();
    const QString before = QAccessible::isActive() ? text_.text() : QString();
    const bool textChanged = change();
    changed(textChanged, oldCursor, hadSelection, before);
}

void EntryBox::changed(bool textChanged, qsizetype oldCursor, bool hadSelection,
                       const QString& before) {
    scrollToCursor();
    // The layout is dropped even when the view did not scroll, since the text or the preedit text
    // may differ. It is made again when next needed.
    forgetLayout();
    // Starts the blink afresh with the cursor visible, so it does not vanish in the middle of
    // typing or moving.
    restartBlinking();
    update();
    // Tells the input method to ask again for the cursor rectangle and the surrounding text.
    updateMicroFocus();
    const bool cursorMoved = text_.cursor() != oldCursor;
    // True when there was a selection before or is one now. Extending and dropping a selection
    // both count; a plain move with none on either side does not.
    const bool selectionChanged = hadSelection || text_.hasSelection();
    if (QAccessible::isActive()) {
        if (textChanged) {
            // The change is reported as the whole old text replaced by the whole new text from
            // position 0, not as the part that differs.
            QAccessibleTextUpdateEvent update(this, 0, before, text_.text());
            QAccessible::updateAccessibility(&update);
        }
        // At most one of these two events is sent: a selection change takes the place of a cursor
        // move.
        if (selectionChanged) {
            QAccessibleTextSelectionEvent selection(this, text_.selectionStart(),
                                                    text_.selectionEnd());
            QAccessible::updateAccessibility(&selection);
        } else if (cursorMoved) {
            QAccessibleTextCursorEvent cursor(this, int(text_.cursor()));
            QAccessible::updateAccessibility(&cursor);
        }
    }
    // Last, for a handler may change the box again.
    if (cursorMoved) {
        emit cursorPositionChanged();
    }
    if (selectionChanged) {
        // `this->` is needed because the local bool of the same name hides the signal; the
        // parameter textChanged does the same below.
        emit this->selectionChanged();
    }
    if (textChanged) {
        // The text is read at this point, so if a handler of an earlier signal changed the box,
        // the newest text is sent.
        emit this->textChanged(text_.text());
    }
}

void EntryBox::updateSelectionClipboard() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && text_.hasSelection()) {
        clipboard->setText(text_.selectedText(), QClipboard::Selection);
    }
}

bool EntryBox::event(QEvent* event) {
    // Editing keys belong to the box, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt send the key on as an ordinary key press instead of
        // firing a shortcut. These three tests must match those of keyPressEvent: a key handled
        // only there could be lost to a window shortcut.
        auto* key = static_cast<QKeyEvent*>(event);
        if (editingKeyOf(key) || isBackspace(key) || isTyping(key)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
    if (handleEditingKey(event)) {
        event->accept();
        return;
    }
    if (isBackspace(event)) {
        edit([this] { return text_.removePrevious(); });
    } else if (isTyping(event)) {
        edit([&] { return text_.insert(event->text(), EntryText::Source::Typed); });
    } else {
        // Keys the box has no use for go on to the parent. Return is one: its text is a control
        // character, so isTyping refuses it.
        event->ignore();
        return;
    }
    event->accept();
}

// True means the key was taken, even if nothing changed, as with Copy and no selection. A key
// added to editingKeys also needs a case here; otherwise it is claimed from the window's shortcuts
// but ends in the default branch.
bool EntryBox::handleEditingKey(QKeyEvent* event) {
    const std::optional<QKeySequence::StandardKey> key = editingKeyOf(event);
    if (!key) {
        return false;
    }
    const qsizetype size = text_.text().size();
    switch (*key) {
    case QKeySequence::Undo:
        undo();
        break;
    case QKeySequence::Redo:
        redo();
        break;
    case QKeySequence::Cut:
        cut();
        break;
    case QKeySequence::Copy:
        copy();
        break;
    case QKeySequence::Paste:
        paste();
        break;
    case QKeySequence::SelectAll:
        selectAll();
        break;
    case QKeySequence::Delete:
        edit([this] { return text_.removeNext(); });
        break;
    case QKeySequence::DeleteStartOfWord:
        edit([this] { return text_.removeToPreviousWord(); });
        break;
    case QKeySequence::DeleteEndOfWord:
        edit([this] { return text_.removeToNextWord(); });
        break;
    // Moving without Shift ends a selection at its own edge.
    case QKeySequence::MoveToPreviousChar:
        // With 2 to 5 selected, the left key goes to 2 and the right key to 5, wherever the cursor
        // stood. The Shift variants below step from the cursor instead.
        moveCursor(text_.hasSelection() ? text_.selectionStart() : text_.previousCharacter(),
                   false);
        break;
    case QKeySequence::MoveToNextChar:
        moveCursor(text_.hasSelection() ? text_.selectionEnd() : text_.nextCharacter(), false);
        break;
    case QKeySequence::SelectPreviousChar:
        moveCursor(text_.previousCharacter(), true);
        break;
    case QKeySequence::SelectNextChar:
        moveCursor(text_.nextCharacter(), true);
        break;
    case QKeySequence::MoveToPreviousWord:
        moveCursor(text_.previousWord(), false);
        break;
    case QKeySequence::MoveToNextWord:
        moveCursor(text_.nextWord(), false);
        break;
    case QKeySequence::SelectPreviousWord:
        moveCursor(text_.previousWord(), true);
        break;
    case QKeySequence::SelectNextWord:
        moveCursor(text_.nextWord(), true);
        break;
    // The box has one line, so the start and end of the line are those of the document.
    case QKeySequence::MoveToStartOfLine:
    case QKeySequence::MoveToStartOfDocument:
        moveCursor(0, false);
        break;
    case QKeySequence::MoveToEndOfLine:
    case QKeySequence::MoveToEndOfDocument:
        moveCursor(size, false);
        break;
    case QKeySequence::SelectStartOfLine:
    case QKeySequence::SelectStartOfDocument:
        moveCursor(0, true);
        break;
    case QKeySequence::SelectEndOfLine:
    case QKeySequence::SelectEndOfDocument:
        moveCursor(size, true);
        break;
    default:
        return false;
    }
    return true;
}

void EntryBox::inputMethodEvent(QInputMethodEvent* event) {
    edit([&] {
        bool textChanged = false;
        // An empty commit string with a replacement length still counts: it deletes the replaced
        // text.
        if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
            // replacementStart counts from the cursor. With the cursor at 5, a start of -2 and a
            // length of 2, characters 3 to 5 are selected for the insertion to act on.
            const qsizetype from = text_.cursor() + event->replacementStart();
            text_.moveTo(from, false);
            text_.moveTo(from + event->replacementLength(), true);
            textChanged = text_.insert(event->commitString(), EntryText::Source::Typed);
        }
        // The preedit text is kept apart from text_, so composing alone does not report a text
        // change. An event with an empty preedit string ends the composition.
        preedit_ = event->preeditString();
        // The cursor stands at the end of the preedit text unless an attribute places it
        // elsewhere.
        preeditCursor_ = int(preedit_.size());
        for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
            if (attribute.type == QInputMethodEvent::Cursor) {
                preeditCursor_ = attribute.start;
            }
        }
        return textChanged;
    });
}

QVariant EntryBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Only a window of the text is handed over, so that a very long entry is not copied on every
    // query. With the cursor at 1000 in 5000 characters it runs from 744 to 1256, and the cursor
    // position is told as 256 within it.
    const qsizetype cursor = text_.cursor();
    const qsizetype from = std::max<qsizetype>(0, cursor - surroundingReach);
    const qsizetype to = std::min(text_.text().size(), cursor + surroundingReach);
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
        return cursorRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return int(cursor - from);
    case Qt::ImAnchorPosition:
        // An anchor outside the window is moved to its nearest edge: anchor 0 in a window from 744
        // is told as 0, the window's start.
        return int(std::clamp(text_.anchor(), from, to) - from);
    case Qt::ImSurroundingText:
        return text_.text().mid(from, to - from);
    case Qt::ImTextBeforeCursor:
        return text_.text().mid(from, cursor - from);
    case Qt::ImTextAfterCursor:
        return text_.text().mid(cursor, to - cursor);
    case Qt::ImCurrentSelection:
        return text_.selectedText();
    // Unlike ImCursorPosition, this counts from the start of the whole text.
    case Qt::ImAbsolutePosition:
        return int(cursor);
    case Qt::ImReadOnly:
        return false;
    case Qt::ImMaximumTextLength:
        // An invalid value stands for no limit.
        return QVariant();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// The box takes every button, as a line edit does: no press, move or release goes on to the
// window behind it.
void EntryBox::mousePressEvent(QMouseEvent* event) {
    const int position = positionAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        selectingWithMouse_ = true;
        // A plain press sets a new anchor for the drag that may follow; with Shift the old anchor
        // stays and the selection stretches to the press.
        moveCursor(position, event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        // Moving first puts the text where the click fell and drops any selection, so the selected
        // text is not replaced.
        setCursorPosition(position);
        insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
    event->accept();
}

void EntryBox::mouseMoveEvent(QMouseEvent* event) {
    // Only a drag that began with a left press in this box selects. The button is tested too, in
    // case its release never arrived.
    if (selectingWithMouse_ && (event->buttons() & Qt::LeftButton)) {
        moveCursor(positionAt(event->position().toPoint()), true);
    }
    event->accept();
}

void EntryBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && selectingWithMouse_) {
        selectingWithMouse_ = false;
        // The selection clipboard is filled once, when the drag ends, not at each move.
        updateSelectionClipboard();
    }
    event->accept();
}

void EntryBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The menu is a child of the box, and which entries are enabled is settled here, once, from the
// state at the time of the call.
QMenu* EntryBox::createContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName("entry_menu");
    const auto add = [menu](const char* text, QKeySequence::StandardKey key, bool enabled,
                            auto&& handler) {
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        // Text after a tab is shown in the menu's shortcut column. No shortcut is set on the
        // action; the keys themselves are handled by keyPressEvent.
        QAction* action = menu->addAction(QString::fromUtf8(text) + u'\t' + shortcut);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, menu, handler);
    };
    const bool selection = text_.hasSelection();
    add("&Undo", QKeySequence::Undo, text_.canUndo(), [this] { undo(); });
    add("&Redo", QKeySequence::Redo, text_.canRedo(), [this] { redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, selection, [this] { cut(); });
    add("&Copy", QKeySequence::Copy, selection, [this] { copy(); });
    add("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { paste(); });
    // Removes only a selection, while the Delete key goes through removeNext.
    add("Delete", QKeySequence::Delete, selection,
        [this] { edit([this] { return text_.removeSelection(); }); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, !text_.text().isEmpty(), [this] { selectAll(); });
    return menu;
}

void EntryBox::focusInEvent(QFocusEvent* event) {
    // Coming in by the keyboard selects the whole entry, so that typing replaces it.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        selectAll();
    }
    // Needed for the reasons that skip selectAll, such as a mouse click, where nothing else has
    // started the blinking.
    restartBlinking();
    update();
    QWidget::focusInEvent(event);
}

void EntryBox::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // The selection outlives a switch to another window or the opening of a popup. Without the
    // popup case the context menu's Cut and Copy would find nothing selected.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        text_.hasSelection()) {
        deselect();
    }
    // Comes after deselect, which runs restartBlinking by way of edit, so that the cursor ends up
    // hidden and the timer stopped.
    blink_.stop();
    cursorOn_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void EntryBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        cursorOn_ = !cursorOn_;
        update(cursorRect());
        return;
    }
    QWidget::timerEvent(event);
}

// The flash time covers a full cycle, on and off, so the timer runs at half of it: 1000 ms gives a
// toggle every 500 ms. Below 2 the half would not be a positive interval, so the timer stops and a
// focused box shows a steady cursor.
void EntryBox::restartBlinking() {
    cursorOn_ = hasFocus();
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime >= 2) {
        blink_.start(flashTime / 2, this);
    } else {
        blink_.stop();
    }
}

void EntryBox::resizeEvent(QResizeEvent* event) {
    // A new width changes how much text fits, so the cursor may have fallen out of view.
    scrollToCursor();
    forgetLayout();
    QWidget::resizeEvent(event);
}

void EntryBox::changeEvent(QEvent* event) {
    // Both can change the character widths or the frame, which the scroll position and the layout
    // depend on.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        scrollToCursor();
        forgetLayout();
        update();
    }
    QWidget::changeEvent(event);
}

void EntryBox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
    }
}

void EntryBox::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
    }
}

void EntryBox::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) {
        return;
    }
    // The cursor goes to the drop point first, so the text lands there and an existing selection
    // is dropped, not replaced.
    setCursorPosition(positionAt(event->position().toPoint()));
    insert(event->mimeData()->text());
    event->acceptProposedAction();
    // The mouse reason keeps focusInEvent from selecting the whole entry after the drop.
    setFocus(Qt::MouseFocusReason);
}

} // namespace ui
