// SPDX-License-Identifier: GPL-3.0-or-later
// The entry box's text model: edits, cursor moves over whole characters, undo and redo.
#include "ui/common/entry_text.hpp"

#include <gtest/gtest.h>

namespace {

using ui::EntryText;

// A model holding `text` with the cursor at `cursor`, as typed or set by the program.
EntryText holding(const QString& text, qsizetype cursor) {
    EntryText model;
    model.setText(text);
    // The model may settle on another position than the one asked for: inside a surrogate pair it
    // goes back to the start of the pair.
    model.moveTo(cursor, false);
    return model;
}

TEST(EntryText, TypingReplacesTheSelectionAndIsUndoneAsOneStep) {
    EntryText model = holding("1000", 1);
    // Passing true extends the selection from 1 to 4, which selects "000". The first typed digit
    // replaces it and the next two join the same undo step, giving "1" + "250" with the cursor at
    // 4.
    model.moveTo(4, true);
    for (const QChar digit : QString("250")) {
        model.insert(QString(digit), EntryText::Source::Typed);
    }
    EXPECT_EQ(model.text(), "1250");
    EXPECT_EQ(model.cursor(), 4);

    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.text(), "1000");
    EXPECT_EQ(model.selectedText(), "000") << "the selection comes back with its text";
    EXPECT_FALSE(model.canUndo()) << "setting the text is not an edit to undo";

    ASSERT_TRUE(model.redo());
    EXPECT_EQ(model.text(), "1250");
    EXPECT_FALSE(model.canRedo());
}

// An insert without a source forms a step of its own, and a cursor move closes the current one.
// The edits therefore make four steps: "12", "e3", "4" and "-". Four undos succeed and the fifth
// returns false.
TEST(EntryText, PastesAndMovesEndTheTypingStep) {
    EntryText model = holding("", 0);
    model.insert("1", EntryText::Source::Typed);
    model.insert("2", EntryText::Source::Typed);
    model.insert("e3");
    model.insert("4", EntryText::Source::Typed);
    model.moveTo(0, false);
    model.insert("-", EntryText::Source::Typed);
    EXPECT_EQ(model.text(), "-12e34");
    const char* const steps[] = {"12e34", "12e3", "12", ""};
    for (const char* step : steps) {
        ASSERT_TRUE(model.undo());
        EXPECT_EQ(model.text(), step);
    }
    EXPECT_FALSE(model.undo());
}

// Undoing "00" leaves "10" with one step to redo. Inserting "k" discards that step, so the last
// undo returns to "10" and "1000" can no longer be reached.
TEST(EntryText, AnEditAfterUndoDropsTheRedoSteps) {
    EntryText model = holding("", 0);
    model.insert("10");
    model.insert("00");
    model.undo();
    model.insert("k");
    EXPECT_EQ(model.text(), "10k");
    EXPECT_FALSE(model.canRedo());
    model.undo();
    EXPECT_EQ(model.text(), "10");
}

struct RemovalCase {
    const char* name;
    QString text;
    // Counted in UTF-16 units, so a character outside the BMP takes two positions.
    qsizetype cursor;
    bool backspace;
    QString left;
};

class Removal : public testing::TestWithParam<RemovalCase> {};

TEST_P(Removal, TakesWholeCharacters) {
    EntryText model = holding(GetParam().text, GetParam().cursor);
    const bool removed = GetParam().backspace ? model.removePrevious() : model.removeNext();
    // The return value must be true exactly when the text changed; at either end of the text there
    // is nothing to remove and it is false.
    EXPECT_EQ(removed, GetParam().text != GetParam().left);
    EXPECT_EQ(model.text(), GetParam().left);
}

// The \U escape takes exactly eight hex digits, so the final 2 is a character of its own. The
// string has four units, and the pair lies between positions 1 and 3.
const QString pair = QString::fromUtf8("1\U0001D7D92"); // a digit outside the BMP
const QString marked = QString::fromUtf8("e\u03012");   // e with a combining acute

// Delete and Backspace differ on a marked letter: Delete at 0 takes the letter with its mark,
// while Backspace at 2 takes the mark alone and leaves "e2".
INSTANTIATE_TEST_SUITE_P(Keys, Removal,
                         testing::Values(RemovalCase{"BackspaceSurrogatePair", pair, 3, true, "12"},
                                         RemovalCase{"DeleteSurrogatePair", pair, 1, false, "12"},
                                         RemovalCase{"DeleteMarkedLetter", marked, 0, false, "2"},
                                         RemovalCase{"BackspaceOnlyTheMark", marked, 2, true, "e2"},
                                         RemovalCase{"BackspaceAtStart", "12", 0, true, "12"},
                                         RemovalCase{"DeleteAtEnd", "12", 2, false, "12"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryText, TheCursorNeverSplitsASurrogatePair) {
    EntryText model = holding(pair, 2);
    // Position 2 lies between the two halves of the pair, so the cursor lands at 1, and the next
    // whole character ends at 3.
    EXPECT_EQ(model.cursor(), 1);
    EXPECT_EQ(model.nextCharacter(), 3);
    model.moveTo(3, false);
    EXPECT_EQ(model.previousCharacter(), 1);
}

// Word moves stop at the start of a word: from 9 back to the "o" at 5, and from 0 past the space
// to the "k" at 3. Removing from 9 takes units 5 to 8 and keeps the space before them.
TEST(EntryText, MovesAndRemovesByWords) {
    EntryText model = holding("10 k ohms", 9);
    EXPECT_EQ(model.previousWord(), 5);
    model.moveTo(0, false);
    EXPECT_EQ(model.nextWord(), 3);
    model.moveTo(9, false);
    model.removeToPreviousWord();
    EXPECT_EQ(model.text(), "10 k ");
}

TEST(EntryText, KeepsAHugeTextWholeThroughEdits) {
    const QString huge(10'000'000, QChar('9'));
    EntryText model = holding("", 0);
    model.insert(huge);
    // The cursor moves end the typing step, so each pass adds an undo step of its own. The text
    // takes about 20 MB, and a history that kept a full copy for each of the 1000 steps would need
    // some 20 GB.
    for (int i = 0; i < 1000; ++i) {
        model.insert("1", EntryText::Source::Typed);
        model.moveTo(model.previousCharacter(), false);
        model.moveTo(model.nextCharacter(), false);
    }
    EXPECT_EQ(model.text().size(), huge.size() + 1000);
    EXPECT_EQ(model.cursor(), model.text().size());
}

} // namespace
