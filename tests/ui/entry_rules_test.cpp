// SPDX-License-Identifier: GPL-3.0-or-later
// The entry rules of the resistance and capacitance boxes, and erasing a box by double-click.
#include "main_window_fixture.hpp"

#include <QClipboard>

namespace {

// Says how the rule test makes its one change to a box. Typed, Pasted and Deleted go through key
// events on the focused box, while SetByProgram calls setText, so the table also proves that the
// rule holds for changes made without the keyboard.
enum class How { Typed, Pasted, Deleted, SetByProgram };

// One row gives the three boxes before a change, the change itself, and the three boxes after it.
// A refused change empties the changed box completely, so its expected text is then "" and not the
// earlier value.
struct RuleCase {
    const char* name;
    // The boxes before the change, filled in the order capacitance, resistance, frequency.
    const char* frequency;
    const char* resistance;
    const char* capacitance;
    // Index for text(): 2 is the resistance box and 3 the capacitance box.
    int changed; // 2 or 3
    How how;
    const char* input; // typed, pasted or set; ignored when deleting
    // Null when the change must be accepted. This decides both whether the watcher is told to
    // expect a box and which set of checks runs.
    const char* message;
    // The boxes after the error box, or after the change when there is none.
    const char* frequencyAfter;
    const char* resistanceAfter;
    const char* capacitanceAfter;
};

// The messages name the part that is already there, not the box being edited: a change to the
// resistance expects this one.
const char* const capacitanceGiven =
    "You have entered a preferred capacitance, you cannot enter both";
const char* const resistanceGiven =
    "You have entered a preferred resistance, you cannot enter both";

class EntryRules : public MainWindowTest, public testing::WithParamInterface<RuleCase> {};

TEST_P(EntryRules, RefuseBothPartsWhileAFrequencyIsGiven) {
    const RuleCase& rule = GetParam();
    // The frequency goes in last because two parts are accepted while it is empty. Filled in
    // another order, a row such as 1000, 10 and 22 would raise the error box during the setup.
    text(3)->setText(rule.capacitance);
    text(2)->setText(rule.resistance);
    text(1)->setText(rule.frequency);
    // A marker that a recalculation would overwrite.
    results()->setPlainText("results");
    // Puts a real hint on the line first; comparing two empty strings at the end would prove
    // little.
    hover(label("Label1"));
    const QString hint = hintLine()->text();
    ASSERT_FALSE(hint.isEmpty());

    QLineEdit* box = text(rule.changed);
    box->setFocus();
    // Drops any selection and puts the cursor last, so that typing "0" into "22" appends and
    // Backspace turns "10" into "1".
    box->end(false);
    if (rule.message != nullptr) {
        // Has to come before the change: the box is already counted right after the switch, with
        // no wait between.
        watcher.expectMessageBox();
    }
    switch (rule.how) {
    case How::Typed:
        QTest::keyClicks(box, rule.input);
        break;
    case How::Pasted:
        QApplication::clipboard()->setText(rule.input);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case How::Deleted:
        QTest::keyClick(box, Qt::Key_Backspace);
        break;
    case How::SetByProgram:
        box->setText(rule.input);
        break;
    }

    if (rule.message != nullptr) {
        // Stops the test here on a wrong count, since the checks below index the first box.
        // Emptying the refused box is itself a change and must not bring up a second error.
        ASSERT_EQ(watcher.seenBoxes().size(), 1u) << "one error box per refused change";
        EXPECT_EQ(watcher.seenBoxes()[0].text, rule.message);
        EXPECT_EQ(watcher.seenBoxes()[0].title, "Error");
        EXPECT_EQ(watcher.seenBoxes()[0].icon, QMessageBox::Critical);
    } else {
        EXPECT_TRUE(watcher.seenBoxes().empty());
    }
    EXPECT_EQ(text(1)->text(), rule.frequencyAfter);
    EXPECT_EQ(text(2)->text(), rule.resistanceAfter);
    EXPECT_EQ(text(3)->text(), rule.capacitanceAfter);
    EXPECT_EQ(results()->toPlainText(), "results") << "no recalculation";
    EXPECT_EQ(hintLine()->text(), hint);
}

// The two deletion rows mark the limit of the rule: "10" becomes "1", which is still an entry
// beside "22" and is refused, while "1" becomes empty and leaves nothing to refuse. A single space
// counts as a given frequency.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryRules,
    testing::Values(
        RuleCase{"TypedResistanceWithCapacitance", "1000", "", "10", 2, How::Typed, "4",
                 capacitanceGiven, "1000", "", "10"},
        RuleCase{"PastedCapacitanceWithResistance", "1000", "10", "", 3, How::Pasted, "4.7",
                 resistanceGiven, "1000", "10", ""},
        RuleCase{"SetByTheProgram", "1000", "", "10", 2, How::SetByProgram, "5", capacitanceGiven,
                 "1000", "", "10"},
        RuleCase{"ABlankIsAFrequency", " ", "10", "", 3, How::Typed, "2", resistanceGiven, " ",
                 "10", ""},
        RuleCase{"NoFrequencyAllowsBoth", "", "10", "", 3, How::Typed, "22", nullptr, "", "10",
                 "22"},
        RuleCase{"OnePartIsFine", "1000", "", "", 2, How::Typed, "10", nullptr, "1000", "10", ""},
        // The frequency typed last: the boxes keep their parts until one of them changes.
        RuleCase{"DeletingOneOfTwoCharacters", "1000", "10", "22", 2, How::Deleted, "",
                 capacitanceGiven, "1000", "", "22"},
        RuleCase{"DeletingTheLastCharacter", "1000", "1", "22", 2, How::Deleted, "", nullptr,
                 "1000", "", "22"},
        RuleCase{"TypingIntoTheCapacitanceOfAll", "1000", "10", "22", 3, How::Typed, "0",
                 resistanceGiven, "1000", "10", ""}),
    byName);

// Both parts are present before the typing starts, so each of the four digits is a change that
// makes or keeps all three boxes filled, and none may be refused.
TEST_F(MainWindowTest, TheFrequencyBoxHasNoRule) {
    text(2)->setText("10");
    text(3)->setText("22");
    QTest::keyClicks(text(1), "1000");
    EXPECT_EQ(text(1)->text(), "1000");
    EXPECT_EQ(text(2)->text(), "10");
    EXPECT_EQ(text(3)->text(), "22");
}

class DoubleClick : public MainWindowTest, public testing::WithParamInterface<int> {};

TEST_P(DoubleClick, ErasesTheBoxAndNothingElse) {
    text(2)->setText("10");
    text(3)->setText("22");
    text(1)->setText("1000");
    results()->setPlainText("results");
    const int erased = GetParam();
    // A user's pointer is over the box before the double-click; its hint is then shown.
    hover(text(erased));
    // Read after the hover, so that a difference at the end can come only from the double-click.
    const QString hint = hintLine()->text();

    QTest::mouseDClick(text(erased), Qt::LeftButton);
    EXPECT_EQ(text(erased)->text(), "");
    EXPECT_EQ(text(1)->text(), erased == 1 ? "" : "1000");
    EXPECT_EQ(text(2)->text(), erased == 2 ? "" : "10");
    EXPECT_EQ(text(3)->text(), erased == 3 ? "" : "22");
    EXPECT_EQ(results()->toPlainText(), "results");
    EXPECT_EQ(hintLine()->text(), hint);
}

INSTANTIATE_TEST_SUITE_P(EntryBoxes, DoubleClick, testing::Values(1, 2, 3),
                         [](const auto& info) { return "Text" + std::to_string(info.param); });

// The erasure has to enter the box's undo history as an edit; clearing the history along with the
// text would make Ctrl+Z do nothing here.
TEST_F(MainWindowTest, UndoBringsBackAnErasedEntry) {
    text(2)->setText("10");
    text(2)->setFocus();
    QTest::mouseDClick(text(2), Qt::LeftButton);
    ASSERT_EQ(text(2)->text(), "");
    QTest::keyClick(text(2), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(2)->text(), "10");
}

TEST_F(MainWindowTest, DoubleClickOnTheResultsAndHintBoxesErasesNothing) {
    results()->setPlainText("results");
    // The two boxes have different widget types, so the casts give the list a single element type.
    for (QWidget* box : {static_cast<QWidget*>(results()), static_cast<QWidget*>(hintLine())}) {
        hover(box);
        // Read anew for each box, because hovering over the results box writes a hint of its own.
        const QString hint = hintLine()->text();
        QTest::mouseDClick(box, Qt::LeftButton);
        EXPECT_EQ(results()->toPlainText(), "results");
        EXPECT_EQ(hintLine()->text(), hint);
    }
}

} // namespace
