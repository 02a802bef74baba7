// SPDX-License-Identifier: GPL-3.0-or-later
// The entry boxes edit as every line edit does: what a user retypes replaces the old value, and
// Undo takes back a run of deletions whole.
#include "main_window_fixture.hpp"

#include <QInputMethodEvent>

namespace {

// Tab into a box selects its text; an input method's commit (compose, dead keys, IBus) then
// replaces the whole value, as a typed key does.
TEST_F(MainWindowTest, AnInputMethodCommitReplacesTheSelectedValue) {
    text(2)->setText("1000");
    QTest::keyClick(text(1), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), text(2));
    ASSERT_EQ(text(2)->selectedText(), "1000");

    QInputMethodEvent composing("\u00b4", {});
    QApplication::sendEvent(text(2), &composing);
    QInputMethodEvent commit;
    commit.setCommitString("5");
    QApplication::sendEvent(text(2), &commit);
    EXPECT_EQ(text(2)->text(), "5");
}

TEST_F(MainWindowTest, UndoTakesBackARunOfBackspacesAtOnce) {
    text(1)->setText("12.5");
    text(1)->end(false);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(text(1), Qt::Key_Backspace);
    }
    ASSERT_EQ(text(1)->text(), "1");
    QTest::keyClick(text(1), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(1)->text(), "12.5");
}

TEST_F(MainWindowTest, WordMovesStopAtTheDecimalPoint) {
    text(1)->setText("12.5");
    text(1)->end(false);
    QTest::keyClick(text(1), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(text(1)->text(), "12.");
}

} // namespace
