// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's frame, controls, tab order, menus and commands.
#include "main_window_fixture.hpp"

#include <QMenu>
#include <QMenuBar>

#include <climits>

namespace {

// Shared by the tests that run Calculate with 1000 Hz and 10 kOhms in the starting low-pass, 24 dB
// state. C is 1 / (2π · 1000 · 10000 · √2), about 11.254 nF, shown to four significant digits as
// 11.25. 2C is doubled before rounding, so it reads 22.51 and not 22.50. Whole numbers keep their
// trailing point, as in "1000.".
const char* const resultsOf1000And10 =
    "Frequency = 1000. Hz\n\n  R = 10. k Ohms\n  C = 11.25 nF\n2C = 22.51 nF\n";

// The fixture clears the stored settings and waits until the window is active before the test body
// runs, so these are the first-run values and the focus check on Text1 is meaningful.
// visibleSchematic() answers an empty string when two pictures show, so "lopass" also proves that
// the other three are hidden.
TEST_F(MainWindowTest, StartsInItsDesignState) {
    EXPECT_EQ(window->objectName(), "TWK_LR");
    EXPECT_EQ(window->windowTitle(), "Tarnwick");
    for (int box : {1, 2, 3}) {
        EXPECT_EQ(text(box)->text(), "") << "Text" << box;
    }
    EXPECT_EQ(hintLine()->text(), "");
    EXPECT_EQ(results()->toPlainText(), "");
    EXPECT_FALSE(check1()->isChecked());
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_FALSE(option(2)->isChecked());
    EXPECT_EQ(visibleSchematic(), "lopass");
    EXPECT_EQ(label("Label7")->text(), "Circuit Diagram of 24dB/Octave low pass filter");
    EXPECT_EQ(QApplication::focusWidget(), text(1));
}

TEST_F(MainWindowTest, HasAFixedWhiteClientAreaAndNoMaximiseButton) {
    // The size is that of the central widget, without the menu bar: the coordinates in `places`
    // count from this widget's corner.
    EXPECT_EQ(window->centralWidget()->size(), QSize(422, 415));
    // QRect::bottom() is the last row inside the rectangle, so the first row below the menu bar is
    // bottom() + 1: no gap and no overlap.
    EXPECT_EQ(window->centralWidget()->geometry().top(),
              window->menuBar()->geometry().bottom() + 1);
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->centralWidget()->palette().color(QPalette::Window), QColor(Qt::white));
    // The palette's white is painted by a plain child widget when it fills its own background; the
    // colour alone would leave the parent's showing.
    EXPECT_TRUE(window->centralWidget()->autoFillBackground());
    EXPECT_FALSE(window->windowIcon().isNull());
}

// One row of the geometry table: the object name to look up, then the position within the central
// widget and the size. The four schematics share one rectangle, so they would cover one another if
// more than one were visible.
struct Place {
    const char* name;
    int left;
    int top;
    int width;
    int height;
};

// Twips, as the window was drawn; 15 twips to a pixel.
const Place places[] = {
    {"Text1", 2475, 630, 1005, 285},    {"Text2", 2475, 945, 1005, 285},
    {"Label1", 135, 675, 2355, 195},    {"Label2", 135, 990, 2355, 195},
    {"Label3", 135, 1305, 2355, 195},   {"Text3", 2475, 1260, 1005, 285},
    {"Command1", 5040, 720, 1095, 510}, {"Command2", 5040, 1260, 1095, 255},
    {"Option1", 3600, 945, 1050, 285},  {"Option2", 3600, 1260, 1050, 285},
    {"Label4", 1560, 135, 4755, 360},   {"Text4", 135, 1680, 1950, 1365},
    {"Label5", 135, 3150, 1950, 240},   {"Label6", 2250, 1680, 3840, 1005},
    {"hipass", 120, 3720, 6015, 2175},  {"lopass", 120, 3720, 6015, 2175},
    {"Text5", 135, 5895, 6000, 285},    {"Label7", 135, 3475, 6045, 240},
    {"Check1", 3600, 600, 1335, 255},   {"lp12", 120, 3720, 6015, 2175},
    {"hp12", 120, 3720, 6015, 2175},    {"Label8", 120, 120, 1095, 375},
    {"Label9", 2280, 2760, 3855, 615},  {"Line1(1)", 0, 0, 6345, 15},
    {"Line1(0)", 0, 480, 6345, 15},
};

// Rounds to the nearest pixel. Dividing by 15.0 keeps the fraction: Label7's top, 3475 twips, is
// 231.67 and becomes 232, where an integer division would give 231. The other figures in the table
// divide evenly.
int pixels(int twips) {
    return qRound(twips / 15.0);
}

TEST_F(MainWindowTest, PlacesEveryControlWhereItWasDrawn) {
    for (const Place& place : places) {
        // Looked up as a plain QWidget, so that one loop serves labels, boxes, buttons, pictures
        // and lines alike.
        const QWidget* control = child<QWidget>(place.name);
        // child() reports a missing control but still returns null; stopping here keeps the next
        // lines from dereferencing it.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), QRect(pixels(place.left), pixels(place.top),
                                             pixels(place.width), pixels(place.height)))
            << place.name;
        // geometry() is relative to the parent. Were a control put inside another container, its
        // numbers could still match while it stood elsewhere in the window.
        EXPECT_EQ(control->parentWidget(), window->centralWidget()) << place.name;
    }
}

// A label's object name and its whole text, compared character for character, so the double space
// within Label6's text counts too.
struct Caption {
    const char* name;
    const char* text;
};

TEST_F(MainWindowTest, ShowsTheTextsExactly) {
    const Caption captions[] = {
        {"Label1", "X'over Frequency (Hz)"},
        {"Label2", "Preferred Resistance (kOhms)"},
        {"Label3", "Preferred Capacitance (nF)"},
        {"Label4", "Linkwitz-Riley Crossover Calculator"},
        {"Label5", "Component Values"},
        {"Label6", "The Crossover Calculator will determine the frequency, or the resistance and "
                   "capacitance required for a given crossover frequency.  It is intended for "
                   "Linkwitz-Riley 12dB (2nd oroder) and 24dB/octave (4th order) alignments, and "
                   "will not work with other filters."},
        {"Label7", "Circuit Diagram of 24dB/Octave low pass filter"},
        {"Label8", "TWK"},
        {"Label9", "Enter the required crossover frequency, and either a preferred resistance or "
                   "capacitance, then select low-pass or high-pass."},
    };
    for (const Caption& caption : captions) {
        EXPECT_EQ(label(caption.name)->text(), caption.text) << caption.name;
        EXPECT_TRUE(label(caption.name)->wordWrap()) << caption.name;
        // Labels that do not fill their background let the central widget's white show through.
        EXPECT_FALSE(label(caption.name)->autoFillBackground()) << caption.name;
    }
    // The ampersand is part of the text and sets the mnemonic: Alt+C here and Alt+X on the next
    // button, which the keyboard tests below rely on.
    EXPECT_EQ(command(1)->text(), "&Calculate");
    EXPECT_EQ(command(2)->text(), "E&xit");
    EXPECT_EQ(option(1)->text(), "Low Pass");
    EXPECT_EQ(option(2)->text(), "High Pass");
    EXPECT_EQ(check1()->text(), "12 dB/Octave");
}

// The size is a double because the layout uses fractional points, such as 8.25 and 13.5, which an
// integer point size could not hold.
struct FontRow {
    const char* name;
    double points;
    bool bold;
    bool italic;
};

TEST_F(MainWindowTest, UsesTheFontsOfTheLayout) {
    const FontRow fonts[] = {
        {"Label4", 12.0, true, true},     {"Label7", 8.25, true, false},
        {"Label8", 13.5, true, true},     {"Label1", 8.25, false, false},
        {"Label6", 8.25, false, false},   {"Text1", 8.25, false, false},
        {"Command1", 8.25, false, false}, {"Check1", 8.25, false, false},
        {"Option2", 8.25, false, false},  {"Text4", 8.25, false, false},
    };
    for (const FontRow& row : fonts) {
        // This is the font the widget asks for, not the face the system found for it, so the check
        // does not depend on which fonts are installed.
        const QFont font = child<QWidget>(row.name)->font();
        EXPECT_DOUBLE_EQ(font.pointSizeF(), row.points) << row.name;
        EXPECT_EQ(font.bold(), row.bold) << row.name;
        EXPECT_EQ(font.italic(), row.italic) << row.name;
    }
}

TEST_F(MainWindowTest, ColoursTheHintLine) {
    const QPalette palette = hintLine()->palette();
    // Base is the fill behind a line edit's text, and Text is the colour of the letters.
    EXPECT_EQ(palette.color(QPalette::Base), QColor(224, 224, 224));
    EXPECT_EQ(palette.color(QPalette::Text), QColor(0, 0, 128));
}

TEST_F(MainWindowTest, TabsThroughTheControlsInTheirOrder) {
    // Nine stops, then Text1 again to show that the order wraps. Option2 is absent because the
    // option group is a single stop, at the checked button.
    const QStringList forward = {"Text1",   "Text2", "Text3", "Command1", "Command2",
                                 "Option1", "Text4", "Text5", "Check1",   "Text1"};
    QStringList visited;
    for (int step = 0; step < forward.size(); ++step) {
        // The name is noted before Tab is pressed, so the list begins with the control that has
        // the focus at the start. A box that took Tab as a character would appear twice in a row.
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, forward);

    // The loop's tenth Tab has moved on to Text2, so the backward walk needs its starting point
    // set again.
    text(1)->setFocus();
    QStringList backward;
    for (int step = 0; step < forward.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Here the name is noted after the key, so the expected list begins with Check1, the stop
        // before Text1, and not with Text1 itself.
        backward << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(backward, (QStringList{"Check1", "Text5", "Text4", "Option1", "Command2", "Command1",
                                     "Text3", "Text2", "Text1", "Check1"}));
}

TEST_F(MainWindowTest, TheOptionGroupIsOneTabStopAtTheSelectedButton) {
    QTest::mouseClick(option(2), Qt::LeftButton);
    // Exit is the stop just before the group, so one Tab enters it and the next one leaves it for
    // the results box, without a stop at the unchecked Option1.
    command(2)->setFocus();
    QTest::keyClick(command(2), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), option(2));
    QTest::keyClick(option(2), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), results());
}

// Enter runs Calculate wherever the focus is, except on the Exit button.
class EnterRouting : public MainWindowTest, public testing::WithParamInterface<const char*> {};

// Runs once for each control named in the instantiation below. Frequency and resistance are filled
// beforehand, so a press that reaches Calculate gives a known text.
TEST_P(EnterRouting, RunsCalculate) {
    text(1)->setText("1000");
    text(2)->setText("10");
    QWidget* focused = child<QWidget>(GetParam());
    focused->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focused);
    // Noted before the keys are pressed, to show that Enter on the check box calculates and does
    // not toggle it.
    const bool checked = check1()->isChecked();

    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(results()->toPlainText(), resultsOf1000And10);
    // Emptied between the presses; otherwise the first result would still be there and the second
    // check would pass without a calculation.
    results()->clear();
    // Qt reports the keypad's Enter as a key of its own, distinct from Return, so both need
    // handling.
    QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(results()->toPlainText(), resultsOf1000And10);

    EXPECT_EQ(QApplication::focusWidget(), focused) << "Calculate leaves the focus where it was";
    EXPECT_EQ(check1()->isChecked(), checked);
    EXPECT_TRUE(option(1)->isChecked());
}

// Command2 is left out because Enter there exits; ExitCommand covers it. The control names double
// as test names, which must be plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(FocusedControl, EnterRouting,
                         testing::Values("Text1", "Text2", "Text3", "Text4", "Text5", "Command1",
                                         "Check1", "Option1"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(MainWindowTest, EnterInTheResultsBoxAddsNoLineBreak) {
    // Three boxes filled: Calculate shows its error box and leaves the results box alone.
    text(2)->setText("10");
    text(3)->setText("10");
    text(1)->setText("1000");
    results()->setPlainText("typed");
    results()->setFocus();
    // With the cursor at the end, a line break let through would turn "typed" into "typed" plus an
    // empty line.
    results()->moveCursor(QTextCursor::End);
    // Must be set before the key is pressed: the error box is modal, and the key click does not
    // return until something has closed it.
    watcher.expectMessageBox();
    QTest::keyClick(results(), Qt::Key_Return);
    EXPECT_EQ(results()->toPlainText(), "typed");
    ASSERT_EQ(watcher.seenBoxes().size(), 1u);
}

TEST_F(MainWindowTest, AltCRunsCalculate) {
    text(1)->setText("1000");
    text(2)->setText("10");
    QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
    // Qt answers a button's mnemonic with an animated click that takes effect on release, a moment
    // later, so the result is waited for and not read at once.
    EXPECT_TRUE(waitUntil([this] { return results()->toPlainText() == resultsOf1000And10; }));
}

TEST_F(MainWindowTest, AltCInAnEntryBoxRunsCalculateAndTypesNothing) {
    text(1)->setText("1000");
    text(2)->setText("10");
    text(2)->setFocus();
    QTest::keyClick(text(2), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([this] { return results()->toPlainText() == resultsOf1000And10; }));
    // Read after the result has arrived, when the key has been dealt with: a "c" that also reached
    // the box would have made it "10c".
    EXPECT_EQ(text(2)->text(), "10");
}

TEST_F(MainWindowTest, EscapeDoesNothing) {
    text(1)->setText("1000");
    results()->setPlainText("kept");
    // A line edit, the multi-line box and a button each handle keys in their own way, so Escape is
    // tried in all three.
    for (QWidget* focused : std::initializer_list<QWidget*>{text(1), results(), command(1)}) {
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Escape);
    }
    // Gives a close or a popup that was merely queued the time to happen before the checks.
    QTest::qWait(50);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text(1)->text(), "1000");
    EXPECT_EQ(results()->toPlainText(), "kept");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MainWindowTest, HasTheMenusOfTheLayout) {
    const QList<QAction*> top = window->menuBar()->actions();
    // Asserted, not just expected, because the lines below index into the list; the same holds for
    // the two menus' sizes.
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0]->text(), "&File");
    EXPECT_EQ(top[1]->text(), "&Help");
    EXPECT_EQ(top[2]->text(), "&Preferred Values");
    EXPECT_EQ(top[2]->objectName(), "pref");
    EXPECT_EQ(top[2]->menu(), nullptr) << "Preferred Values is a command, not a menu";
    EXPECT_EQ(top[3]->text(), "&Design");
    EXPECT_EQ(top[3]->objectName(), "design");
    EXPECT_EQ(top[3]->menu(), nullptr) << "Design is a command, not a menu";

    ASSERT_NE(top[0]->menu(), nullptr);
    EXPECT_EQ(top[0]->menu()->objectName(), "file");
    ASSERT_EQ(top[0]->menu()->actions().size(), 1);
    EXPECT_EQ(top[0]->menu()->actions()[0]->text(), "E&xit");
    EXPECT_EQ(top[0]->menu()->actions()[0]->objectName(), "file_exit");

    ASSERT_NE(top[1]->menu(), nullptr);
    EXPECT_EQ(top[1]->menu()->objectName(), "help");
    ASSERT_EQ(top[1]->menu()->actions().size(), 1);
    EXPECT_EQ(top[1]->menu()->actions()[0]->text(), "&About");
    EXPECT_EQ(top[1]->menu()->actions()[0]->objectName(), "help_about");

    for (QAction* action : window->findChildren<QAction*>()) {
        // No action has a shortcut of its own: the keyboard reaches them through the ampersand
        // mnemonics in their texts, such as Alt+P.
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
        EXPECT_FALSE(action->isCheckable());
        EXPECT_TRUE(action->isEnabled());
    }
}

// Finds the table window among the application's top-level widgets, or gives null. Visibility is
// checked too, because a closed window may still exist as a hidden widget.
QWidget* openPreferredWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "preferred" && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

TEST_F(MainWindowTest, AltPOpensPreferredValuesWithoutAMenu) {
    QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([] { return openPreferredWindow() != nullptr; }));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the table window is modeless";
}

// Exit ends the event loop at once and closes every window, the table window included.
class ExitCommand : public MainWindowTest,
                    public testing::WithParamInterface<NamedAction<MainWindowTest&>> {
public:
    // The action is a plain function pointer taking the base fixture, so it gets this object as
    // MainWindowTest& and casts it back to ExitCommand. That cast holds as long as the actions are
    // run from this class.
    void runExit() { GetParam().act(*this); }
    // Makes the protected command() reachable for the actions, which are free lambdas and not
    // members.
    QWidget* exitButton() const { return command(2); }
};

TEST_P(ExitCommand, EndsTheProgramClosingEveryWindow) {
    window->findChild<QAction*>("pref")->trigger();
    ASSERT_NE(openPreferredWindow(), nullptr);
    // Valid input, so that an Exit which also ran Calculate would leave text in the results box.
    text(1)->setText("1000");
    text(2)->setText("10");

    // Exit ends the loop with status 0; a timeout gives nothing.
    EXPECT_EQ(runEventLoop([this] { runExit(); }), 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(openPreferredWindow(), nullptr);
    EXPECT_EQ(results()->toPlainText(), "") << "Exit does not calculate";
}

using ExitAction = NamedAction<MainWindowTest&>;

INSTANTIATE_TEST_SUITE_P(
    StartedBy, ExitCommand,
    testing::Values(ExitAction{"ExitButtonClicked",
                               [](MainWindowTest& test) {
                                   QTest::mouseClick(static_cast<ExitCommand&>(test).exitButton(),
                                                     Qt::LeftButton);
                               }},
                    ExitAction{"AltX",
                               [](MainWindowTest& test) {
                                   // Sent to the window and not to the button, so that the
                                   // mnemonic itself has to find Exit.
                                   QTest::keyClick(
                                       static_cast<ExitCommand&>(test).exitButton()->window(),
                                       Qt::Key_X, Qt::AltModifier);
                               }},
                    ExitAction{"EnterOnTheExitButton",
                               [](MainWindowTest& test) {
                                   QWidget* button = static_cast<ExitCommand&>(test).exitButton();
                                   // Enter runs Calculate from the other controls, so the button
                                   // must have the focus first.
                                   button->setFocus();
                                   QTest::keyClick(button, Qt::Key_Return);
                               }},
                    ExitAction{"FileExit",
                               [](MainWindowTest& test) {
                                   // The fixture's window is protected, so the action goes by way
                                   // of the button's window() to find the menu entry by name.
                                   static_cast<ExitCommand&>(test)
                                       .exitButton()
                                       ->window()
                                       ->findChild<QAction*>("file_exit")
                                       ->trigger();
                               }}),
    byName);

// The high-pass mirror of the shared result: the capacitance is given and the resistance is worked
// out, 1 / (2π · 1000 · 10 nF · √2), about 11.254 kOhms. The doubled line is now 2R, again rounded
// after doubling to 22.51.
TEST_F(MainWindowTest, ShowsTheResultsLineByLine) {
    text(1)->setText("1000");
    text(3)->setText("10");
    QTest::mouseClick(option(2), Qt::LeftButton);
    QTest::mouseClick(command(1), Qt::LeftButton);
    EXPECT_EQ(results()->toPlainText(),
              "Frequency = 1000. Hz\n\n  R = 11.25 k Ohms\n2R = 22.51 k Ohms\n  C = 10. nF\n");
    EXPECT_EQ(results()->document()->blockCount(), 6) << "five lines and the empty one after";
    EXPECT_EQ(results()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(results()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, a line wider than the box has to wrap to remain readable.
    EXPECT_EQ(results()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

// What goes into the three entry boxes, and the full message expected. An empty string leaves its
// box unfilled.
struct ErrorCase {
    const char* name;
    const char* frequency;
    const char* resistance;
    const char* capacitance;
    const char* message;
};

class ErrorBox : public MainWindowTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorBox, ShowsTheMessageAndChangesNothing) {
    const ErrorCase& error = GetParam();
    text(2)->setText(error.resistance);
    text(3)->setText(error.capacitance);
    text(1)->setText(error.frequency);
    results()->setPlainText("earlier results");

    // Armed before the click, which returns only once the modal box has been answered. The watcher
    // keeps a record of the box, and the checks below read that record.
    watcher.expectMessageBox();
    QTest::mouseClick(command(1), Qt::LeftButton);
    // Stops the test if no box came, since the next line takes the first record.
    ASSERT_EQ(watcher.seenBoxes().size(), 1u);
    const ModalWatcher::SeenBox& box = watcher.seenBoxes()[0];
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, error.message);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttonCount, 1);
    EXPECT_TRUE(box.okButton);

    // The earlier text must survive: a failed calculation neither clears nor overwrites the
    // results, and the entries remain for the user to correct.
    EXPECT_EQ(results()->toPlainText(), "earlier results");
    EXPECT_EQ(text(1)->text(), error.frequency);
    EXPECT_EQ(text(2)->text(), error.resistance);
    EXPECT_EQ(text(3)->text(), error.capacitance);
}

// The first two cases break the rule of exactly two filled boxes, with none and with three. The
// others fill two and fail on a value: "ten" is no number, "0" counts as filled but is refused as
// zero, and -5 is not above 0.
INSTANTIATE_TEST_SUITE_P(
    Failures, ErrorBox,
    testing::Values(
        ErrorCase{"NoneFilled", "", "", "",
                  "You must enter two values only. A frequency, plus *either* a "
                  "preferred resistance or capacitance, or a resistance and capacitance"},
        ErrorCase{"ThreeFilled", "1000", "10", "10",
                  "You must enter two values only. A frequency, plus *either* a preferred "
                  "resistance or capacitance, or a resistance and capacitance"},
        ErrorCase{"ResistanceNotANumber", "1000", "ten", "",
                  "The preferred resistance must be a number."},
        ErrorCase{"ZeroCapacitance", "", "10", "0", "The preferred capacitance must not be 0."},
        ErrorCase{"NegativeFrequency", "-5", "", "10", "The x'over frequency must be above 0."}),
    byName);

} // namespace
