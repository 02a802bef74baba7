// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <algorithm>
#include <vector>

namespace ui {

// The text of a one-line entry box with its cursor, selection and undo history. Every edit
// costs what it changes, not what the box holds, so a box may hold millions of characters.
// Positions count UTF-16 units; the cursor never lands inside a surrogate pair.
class EntryText {
public:
    const QString& text() const { return text_; }
    qsizetype cursor() const { return cursor_; }
    qsizetype anchor() const { return anchor_; }
    bool hasSelection() const { return cursor_ != anchor_; }
    qsizetype selectionStart() const { return std::min(cursor_, anchor_); }
    qsizetype selectionEnd() const { return std::max(cursor_, anchor_); }
    QString selectedText() const;

    // Replaces everything and forgets the undo history, as a program's own setting does. The
    // cursor goes to the end. Returns whether the text changed.
    bool setText(const QString& text);

    // Inserts at the cursor, in place of the selection. Characters typed one after another
    // are undone together.
    enum class Source { Typed, Pasted };
    bool insert(const QString& text, Source source = Source::Pasted);
    bool removeSelection();
    // Backspace takes one character before the cursor (a whole surrogate pair); Delete the
    // character shown after it, with its combining marks.
    bool removePrevious();
    bool removeNext();
    bool removeToPreviousWord();
    bool removeToNextWord();

    void moveTo(qsizetype position, bool select);
    void selectAll();
    qsizetype previousCharacter() const;
    qsizetype nextCharacter() const;
    qsizetype previousWord() const;
    qsizetype nextWord() const;

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < history_.size(); }
    bool undo();
    bool redo();

private:
    struct Edit {
        qsizetype position;
        QString removed;
        QString inserted;
        qsizetype cursorBefore;
        qsizetype anchorBefore;
    };

    bool replace(qsizetype from, qsizetype to, const QString& with, bool typed);
    qsizetype clamped(qsizetype position) const;

    QString text_;
    qsizetype cursor_ = 0;
    qsizetype anchor_ = 0;
    std::vector<Edit> history_;
    std::size_t done_ = 0;
    // Whether the last edit was typing, which the next typed character may extend.
    bool typing_ = false;
};

} // namespace ui
