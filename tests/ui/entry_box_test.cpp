// SPDX-License-Identifier: GPL-3.0-or-later
// The entry box as a user meets it: keys, mouse, clipboard, input methods, drops, screen
// readers, and texts far longer than the box.
#include "ui/common/entry_box.hpp"
#include "wait.hpp"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ui::EntryBox;

// Each test gets a fresh window with two boxes of equal size. The equal size lets a test compare
// pictures of the two, and the second box gives the focus somewhere to go. A test starts with the
// first box focused and both boxes without text set.
class EntryBoxTest : public testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 60);
        first->setGeometry(10, 10, 67, 19);
        second->setGeometry(10, 35, 67, 19);
        window.show();
        window.activateWindow();
        // Focus only takes effect in an active window, so this comes before setFocus. If it fails,
        // googletest skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
    }

    // The point inside character `position` of the box, a little right of its left edge.
    static QPoint onCharacter(const EntryBox* box, int position) {
        // The rectangle is in the box's own coordinates and is null for a character out of view,
        // so set the text first and pick a position that is shown. One pixel in from the left edge
        // is near enough to it that a click puts the cursor before the character, not after it.
        const QRect character = box->characterRect(position);
        return QPoint(character.left() + 1, character.center().y());
    }

    // Declared before the boxes because they take its address as their parent. It also owns them
    // and deletes them when the test ends, so nothing else may.
    QWidget window;
    EntryBox* first = new EntryBox(&window);
    EntryBox* second = new EntryBox(&window);
};

// The default modifier lets a plain key be written as {Qt::Key_End}.
struct Keystroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The text and cursor are the state before the keys, the last two fields the state after all of
// them. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct KeyCase {
    const char* name;
    const char* text;
    int cursor;
    std::vector<Keystroke> keys;
    const char* afterwards;
    const char* selected;
};

class KeyEditing : public EntryBoxTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyEditing, ChangesTheTextAsALineEditDoes) {
    const KeyCase& test = GetParam();
    first->setText(test.text);
    first->setCursorPosition(test.cursor);
    // Set anew for each case, since a cut in an earlier case would otherwise leave its own text
    // for the next paste.
    QApplication::clipboard()->setText("47");
    for (const Keystroke& stroke : test.keys) {
        QTest::keyClick(first, stroke.key, stroke.modifiers);
    }
    EXPECT_EQ(first->text(), test.afterwards);
    EXPECT_EQ(first->selectedText(), test.selected);
}

const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers control = Qt::ControlModifier;

// In ArrowEndsSelection, Shift+Home selects from 4 back to 0. Right then drops the selection and
// lands on its right end, 4, so Backspace removes "4"; stepping from 0 to 1 would have left "234".
// In CutAndPaste, the cut leaves "234" and puts "1" on the clipboard in place of "47", so pasting
// at the end gives "2341".
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyEditing,
    testing::Values(
        KeyCase{"Backspace", "1000", 4, {{Qt::Key_Backspace}}, "100", ""},
        KeyCase{"Delete", "1000", 0, {{Qt::Key_Delete}}, "000", ""},
        KeyCase{"ShiftArrowsSelect",
                "1234",
                4,
                {{Qt::Key_Left, shift}, {Qt::Key_Left, shift}},
                "1234",
                "34"},
        KeyCase{"ShiftHomeSelects", "1234", 2, {{Qt::Key_Home, shift}}, "1234", "12"},
        KeyCase{"ArrowEndsSelection",
                "1234",
                4,
                {{Qt::Key_Home, shift}, {Qt::Key_Right}, {Qt::Key_Backspace}},
                "123",
                ""},
        KeyCase{"SelectAllAndDelete", "1234", 1, {{Qt::Key_A, control}, {Qt::Key_Delete}}, "", ""},
        KeyCase{"CutAndPaste",
                "1234",
                0,
                {{Qt::Key_Right, shift}, {Qt::Key_X, control}, {Qt::Key_End}, {Qt::Key_V, control}},
                "2341",
                ""},
        KeyCase{"PasteReplacesSelection",
                "1000",
                4,
                {{Qt::Key_Left, shift}, {Qt::Key_V, control}},
                "10047",
                ""},
        KeyCase{"UndoAndRedo",
                "10",
                2,
                {{Qt::Key_V, control}, {Qt::Key_Z, control}, {Qt::Key_Z, control | shift}},
                "1047",
                ""},
        KeyCase{"WordBackspace", "10 k ohms", 9, {{Qt::Key_Backspace, control}}, "10 k ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryBoxTest, TypedTextGoesInAtTheCursorAndIsUndoneAsOne) {
    first->setText("10");
    // Setting text leaves the cursor at its end, so it has to be moved for the typing to go in
    // front: "-5" before "10" gives "-510" with the cursor at 2.
    first->home(false);
    QTest::keyClicks(first, "-5");
    EXPECT_EQ(first->text(), "-510");
    EXPECT_EQ(first->cursorPosition(), 2);
    QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(first->text(), "10");
}

TEST_F(EntryBoxTest, EmptyingIsUndoneButAProgramsSettingIsNot) {
    first->setText("1000");
    first->clear();
    EXPECT_EQ(first->text(), "");
    QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(first->text(), "1000");
    // Setting the text drops the undo history, so the undo that follows brings back neither "1000"
    // nor the empty text.
    first->setText("5");
    QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(first->text(), "5");
}

TEST_F(EntryBoxTest, TellsOfEachChangeOfItsTextOnce) {
    QSignalSpy changes(first, &EntryBox::textChanged);
    QTest::keyClicks(first, "123");
    // Moving the cursor, selecting, and setting the text already there must add no signal to the
    // three from typing.
    first->home(false);
    first->selectAll();
    first->setText("123");
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes.at(2).at(0).toString(), "123");
}

TEST_F(EntryBoxTest, LeavesControlKeysItCannotUseToTheWindow) {
    first->setText("12");
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Escape, Qt::Key_F1}) {
        // The event is sent by hand so that its accepted flag can be read afterwards. A key event
        // starts out accepted, so false means that it was refused.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(first, &press);
        EXPECT_FALSE(press.isAccepted()) << key;
    }
    // Ctrl+K carries the control character 0x0b as its text. A box that inserted whatever text a
    // key brings would change "12", which the last check rules out.
    QKeyEvent withControl(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, "\x0b");
    QApplication::sendEvent(first, &withControl);
    EXPECT_FALSE(withControl.isAccepted());
    EXPECT_EQ(first->text(), "12");
}

TEST_F(EntryBoxTest, TabSelectsTheWholeNextEntryAndLeavesNoSelectionBehind) {
    first->setText("1000");
    // Selected beforehand so that losing the selection along with the focus can be seen.
    first->selectAll();
    second->setText("47");
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_EQ(second->selectedText(), "47");
    EXPECT_FALSE(first->hasSelectedText());
}

TEST_F(EntryBoxTest, ClicksPlaceTheCursorAndDragsSelect) {
    first->setText("12345");
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, onCharacter(first, 2));
    EXPECT_EQ(first->cursorPosition(), 2);
    // The earlier click left the cursor at 2, and Shift extends from there to 4, which takes in
    // characters 2 and 3, "34".
    QTest::mouseClick(first, Qt::LeftButton, Qt::ShiftModifier, onCharacter(first, 4));
    EXPECT_EQ(first->selectedText(), "34");

    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, onCharacter(first, 1));
    QTest::mouseMove(first, onCharacter(first, 3));
    QTest::mouseRelease(first, Qt::LeftButton, Qt::NoModifier, onCharacter(first, 3));
    EXPECT_EQ(first->selectedText(), "23");
}

TEST_F(EntryBoxTest, KeepsItsMouseEventsFromTheWindowBehindIt) {
    // A filter on the window sees the mouse events that the box ignores, because Qt passes those
    // on to the parent.
    class Counter : public QObject {
    public:
        int moves = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            moves += event->type() == QEvent::MouseMove;
            return false;
        }
    } counter;
    // Without tracking, Qt would not deliver moves with no button held, and the count would stay
    // at zero whatever the box did with them.
    window.setMouseTracking(true);
    first->setMouseTracking(true);
    window.installEventFilter(&counter);
    first->setText("12345");
    QTest::mouseMove(first, onCharacter(first, 1));
    QTest::mouseMove(first, onCharacter(first, 3));
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, onCharacter(first, 3));
    QTest::mouseMove(first, onCharacter(first, 4));
    QTest::mouseRelease(first, Qt::LeftButton, Qt::NoModifier, onCharacter(first, 4));
    EXPECT_EQ(counter.moves, 0);
    EXPECT_EQ(first->selectedText(), "4");
}

TEST_F(EntryBoxTest, ItsContextMenuEditsWithTheClipboard) {
    first->setText("10");
    QApplication::clipboard()->setText("00");
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              first->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(first, &request);
    auto* menu = first->findChild<QMenu*>("entry_menu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }));
    std::map<QString, bool> enabled;
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // An action's text may carry its shortcut after a tab; only the part before it is
            // compared.
            const QString name = action->text().section(u'\t', 0, 0);
            enabled[name] = action->isEnabled();
            paste = name == "&Paste" ? action : paste;
        }
    }
    const std::map<QString, bool> expected = {
        {"&Undo", false}, {"&Redo", false},  {"Cu&t", false},     {"&Copy", false},
        {"&Paste", true}, {"Delete", false}, {"Select All", true}};
    // Nothing is selected, so Cut, Copy and Delete are off, and setting the text left nothing to
    // undo or redo.
    EXPECT_EQ(enabled, expected);
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(first->text(), "1000");
}

TEST_F(EntryBoxTest, TakesWhatAnInputMethodCommits) {
    first->setText("1");
    // This event has only text being composed and no commit string.
    QInputMethodEvent composing("23", {});
    QApplication::sendEvent(first, &composing);
    EXPECT_EQ(first->text(), "1") << "text being composed is shown, not yet entered";

    QInputMethodEvent commit;
    commit.setCommitString("23");
    QApplication::sendEvent(first, &commit);
    EXPECT_EQ(first->text(), "123");

    QInputMethodEvent replace;
    // The replacement starts two characters before the cursor and covers one. With the cursor at 3
    // in "123" that is the "2", so the text becomes "193" and the cursor ends at 2, after the "9".
    replace.setCommitString("9", -2, 1);
    QApplication::sendEvent(first, &replace);
    EXPECT_EQ(first->text(), "193");
    EXPECT_EQ(first->inputMethodQuery(Qt::ImSurroundingText).toString(), "193");
    EXPECT_EQ(first->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
}

TEST_F(EntryBoxTest, TakesDroppedTextWhereItIsDropped) {
    first->setText("1000");
    QMimeData data;
    data.setText("5");
    // A drop is preceded by an enter event, which the box must accept to be offered the drop.
    QDragEnterEvent enter(onCharacter(first, 1), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(first, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(onCharacter(first, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(first->text(), "15000");
}

TEST_F(EntryBoxTest, ScreenReadersReadAndEditIt) {
    first->setText("1000");
    // This call takes a start and a length, while the accessibility calls below take a start and
    // an end that is not included. So 1 and 2 here are reported as 1 and 3, and replacing 1 to 3
    // in "1000" leaves "150".
    first->setSelection(1, 2);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(first);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::EditableText);
    EXPECT_EQ(reader->text(QAccessible::Value), "1000");
    EXPECT_TRUE(reader->state().editable);
    QAccessibleTextInterface* text = reader->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 4);
    EXPECT_EQ(text->text(1, 3), "00");
    // Values that no selection can have, so outputs left unset fail the check.
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 3));
    // Screen readers work in screen coordinates, hence the mapping from the box's own.
    EXPECT_EQ(text->offsetAtPoint(first->mapToGlobal(onCharacter(first, 2))), 2);
    ASSERT_NE(reader->editableTextInterface(), nullptr);
    reader->editableTextInterface()->replaceText(1, 3, "5");
    EXPECT_EQ(first->text(), "150");
}

// Ten million characters and one different at the end: the box shows the end, and draws it
// exactly as a box holding only the characters in view.
TEST_F(EntryBoxTest, AHugeTextShowsItsEndAsAShortOneWould) {
    const QString huge = QString(10'000'000, QChar('7')) + "123";
    first->setText(huge);
    // Takes the focus away from the first box so that no text cursor is drawn there; otherwise the
    // pictures compared below could differ by it alone.
    window.setFocus();
    const int shownFrom = first->firstShownPosition();
    ASSERT_GT(shownFrom, 0);
    EXPECT_FALSE(first->characterRect(int(huge.size()) - 1).isNull());
    EXPECT_TRUE(first->contentsRect().contains(first->characterRect(int(huge.size()) - 1)));
    EXPECT_TRUE(first->characterRect(shownFrom - 1).isNull());

    // Only the characters from the first one shown onwards, put in a box of the same size, where
    // they must fit without scrolling.
    second->setText(huge.mid(shownFrom));
    EXPECT_EQ(second->firstShownPosition(), 0) << "what is in view fits the box";
    EXPECT_EQ(first->grab().toImage(), second->grab().toImage());

    first->home(false);
    EXPECT_EQ(first->firstShownPosition(), 0);
    EXPECT_FALSE(first->characterRect(0).isNull());
    EXPECT_EQ(first->text(), huge);
}

TEST_F(EntryBoxTest, ShowsLineBreaksAndControlCharactersAsBlanks) {
    QApplication::clipboard()->setText(QString::fromUtf8("1\n2\r3\u2028"
                                                         "4"));
    QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(first->text(), QString::fromUtf8("1\n2\r3\u2028"
                                               "4"))
        << "kept as pasted";
    // One blank for each break, so the later digits must stand at the same places in both
    // pictures.
    second->setText("1 2 3 4");
    window.setFocus();
    EXPECT_EQ(first->grab().toImage(), second->grab().toImage());
}

TEST_F(EntryBoxTest, DeletingAtTheEndBringsBackTheTextOnTheLeft) {
    first->setText(QString(200, QChar('8')));
    ASSERT_GT(first->firstShownPosition(), 0);
    const int shownFrom = first->firstShownPosition();
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(first, Qt::Key_Backspace);
    }
    // The cursor stays at the end while the text shrinks from 200 to 195 characters. If the view
    // kept its old start, room for five characters would stand empty on the right, so it must
    // start further left.
    EXPECT_LT(first->firstShownPosition(), shownFrom)
        << "no room is left empty on the right while text is out of view";
}

} // namespace
