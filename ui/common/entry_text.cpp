// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/entry_text.hpp"

#include <QTextBoundaryFinder>

namespace ui {

namespace {

// Far enough to hold any character with its combining marks.
constexpr qsizetype clusterReach = 64;

// Combining marks count, so an accented letter written as two units does not split a word. Both
// halves of a surrogate pair fail the test, so a word stop never falls between them.
bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

} // namespace

QString EntryText::selectedText() const {
    return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

bool EntryText::setText(const QString& text) {
    // Compared before the assignment, as the answer is lost afterwards. Setting the same text
    // still resets the cursor and the history.
    const bool changed = text != text_;
    text_ = text;
    cursor_ = anchor_ = text_.size();
    history_.clear();
    done_ = 0;
    typing_ = false;
    return changed;
}

bool EntryText::insert(const QString& text, Source source) {
    return replace(selectionStart(), selectionEnd(), text, source == Source::Typed);
}

bool EntryText::removeSelection() {
    return replace(selectionStart(), selectionEnd(), QString(), false);
}

bool EntryText::removePrevious() {
    if (hasSelection()) {
        return removeSelection();
    }
    // With the cursor at 0 this is -1, which the final test turns into a plain false. The from > 0
    // check comes first so that neither at() call reads before the text.
    qsizetype from = cursor_ - 1;
    if (from > 0 && text_.at(from).isLowSurrogate() && text_.at(from - 1).isHighSurrogate()) {
        --from;
    }
    return from >= 0 && replace(from, cursor_, QString(), false);
}

bool EntryText::removeNext() {
    // At the end of the text nextCharacter() returns the cursor itself, and replace() turns down
    // the empty range.
    return hasSelection() ? removeSelection() : replace(cursor_, nextCharacter(), QString(), false);
}

bool EntryText::removeToPreviousWord() {
    return hasSelection() ? removeSelection() : replace(previousWord(), cursor_, QString(), false);
}

bool EntryText::removeToNextWord() {
    return hasSelection() ? removeSelection() : replace(cursor_, nextWord(), QString(), false);
}

// With select the anchor stays put and the selection grows or shrinks from it; without it the
// selection is dropped. Either way the typing run ends, so characters typed next form a new undo
// step.
void EntryText::moveTo(qsizetype position, bool select) {
    cursor_ = clamped(position);
    if (!select) {
        anchor_ = cursor_;
    }
    typing_ = false;
}

void EntryText::selectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
    typing_ = false;
}

qsizetype EntryText::previousCharacter() const {
    if (cursor_ == 0) {
        return 0;
    }
    // Only the characters just before the cursor are looked at, however long the text is.
    const qsizetype start = std::max<qsizetype>(0, cursor_ - clusterReach);
    // The finder reads the text in place without copying it, and its boundaries count from start,
    // which is added back below.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + start,
                               cursor_ - start);
    finder.toEnd();
    return start + finder.toPreviousBoundary();
}

qsizetype EntryText::nextCharacter() const {
    if (cursor_ == text_.size()) {
        return cursor_;
    }
    const qsizetype length = std::min(clusterReach, text_.size() - cursor_);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + cursor_, length);
    const qsizetype next = finder.toNextBoundary();
    // If the finder reports no boundary ahead, the whole piece looked at is stepped over, so the
    // cursor still advances.
    return next > 0 ? cursor_ + next : cursor_ + length;
}

// Skips the gap before the cursor, then the word before that, stopping at the word's start. In
// "one two", 7 leads to 4 and 4 to 0.
qsizetype EntryText::previousWord() const {
    qsizetype position = cursor_;
    while (position > 0 && !isWordCharacter(text_.at(position - 1))) {
        --position;
    }
    while (position > 0 && isWordCharacter(text_.at(position - 1))) {
        --position;
    }
    return position;
}

// Goes the other way round, first the rest of the word and then the gap, so it too stops at a
// word's start: in "one two", 0 leads to 4.
qsizetype EntryText::nextWord() const {
    qsizetype position = cursor_;
    while (position < text_.size() && isWordCharacter(text_.at(position))) {
        ++position;
    }
    while (position < text_.size() && !isWordCharacter(text_.at(position))) {
        ++position;
    }
    return position;
}

// Edits below done_ are applied and those from done_ on can be redone. Undoing in strict reverse
// order keeps each stored position valid, since the text is again just as that edit left it.
bool EntryText::undo() {
    if (!canUndo()) {
        return false;
    }
    const Edit& edit = history_[--done_];
    text_.replace(edit.position, edit.inserted.size(), edit.removed);
    cursor_ = edit.cursorBefore;
    anchor_ = edit.anchorBefore;
    typing_ = false;
    return true;
}

bool EntryText::redo() {
    if (!canRedo()) {
        return false;
    }
    const Edit& edit = history_[done_++];
    text_.replace(edit.position, edit.removed.size(), edit.inserted);
    cursor_ = anchor_ = edit.position + edit.inserted.size();
    typing_ = false;
    return true;
}

// Text edits other than setText(), undo() and redo() pass through here, which keeps text, cursor
// and history in step. An edit that would change nothing returns before the history is touched, so
// redo stays possible.
bool EntryText::replace(qsizetype from, qsizetype to, const QString& with, bool typed) {
    if (from == to && with.isEmpty()) {
        return false;
    }
    // A new edit drops the undone ones, whose positions no longer fit the text.
    history_.resize(done_);
    // Typing joins the last edit only if it carries on exactly where that one ended. After "a"
    // typed at 3, the edit ends at 3 + 1 = 4, so "b" typed at 4 makes it "ab" and one undo removes
    // both.
    const bool extendsTyping = typed && typing_ && from == to && !history_.empty() &&
                               history_.back().position + history_.back().inserted.size() == from;
    if (extendsTyping) {
        history_.back().inserted += with;
    } else {
        // The removed text, cursor and anchor must be saved before the lines below change them.
        history_.push_back({from, text_.mid(from, to - from), with, cursor_, anchor_});
        done_ = history_.size();
    }
    text_.replace(from, to - from, with);
    cursor_ = anchor_ = from + with.size();
    typing_ = typed;
    return true;
}

qsizetype EntryText::clamped(qsizetype position) const {
    position = std::clamp<qsizetype>(position, 0, text_.size());
    // Steps back to the start of a surrogate pair: in a text of one letter followed by a pair,
    // position 2 becomes 1.
    if (position > 0 && position < text_.size() && text_.at(position).isLowSurrogate() &&
        text_.at(position - 1).isHighSurrogate()) {
        --position;
    }
    return position;
}

} // namespace ui
