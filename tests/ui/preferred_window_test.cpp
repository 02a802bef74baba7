// SPDX-License-Identifier: GPL-3.0-or-later
// The preferred-values window: its table, its layout, and how it opens and closes.
#include "main_window_fixture.hpp"
#include "ui/reference/preferred_table.hpp"

#include <QFontInfo>

namespace {

// Holds the expected text once and checks against it both the string that ui::preferredValuesTable
// builds and the text box of the shown window. The fixture's open() triggers the main window's
// action and returns what find() sees among the visible top-level widgets, so tests never hold the
// window by any other route. Typed text serves as a marker that tells a window kept open from one
// built afresh. The closing tests run one body over a list of named actions, and the last test
// runs a real event loop to see which window's closing ends it.
const char* const tableLines[] = {
    "    E12        E24", "    --------------", "    1.0        1.0", "               1.1",
    "    1.2        1.2", "               1.3", "    1.5        1.5", "               1.6",
    "    1.8        1.8", "               2.0", "    2.2        2.2", "               2.4",
    "    2.7        2.7", "               3.0", "    3.3        3.3", "               3.6",
    "    3.9        3.9", "               4.3", "    4.7        4.7", "               5.1",
    "    5.6        5.6", "               6.2", "    6.8        6.8", "               7.5",
    "    8.2        8.2", "               9.1", "   10.0       10.0",
};

// The table must use CRLF between lines, which the window's text box can't show, since it hands
// its text back with bare line feeds.
TEST(PreferredTable, IsTheCardByteForByte) {
    std::string expected;
    for (const char* line : tableLines) {
        // The separator goes before each line but the first, so the expected text has no line
        // break at its end.
        if (!expected.empty()) {
            expected += "\r\n";
        }
        expected += line;
    }
    EXPECT_EQ(ui::preferredValuesTable(), expected);
    // Each of the 27 lines is 18 characters wide and 26 breaks of 2 characters join them: 27 * 18
    // + 26 * 2 = 538. Adding a line or changing the padding means working this number out again.
    EXPECT_EQ(ui::preferredValuesTable().size(), 538u);
}

class PreferredWindowTest : public MainWindowTest {
protected:
    // Works for a first opening and for a repeated one, as it looks the window up after the
    // trigger. The check here doesn't stop the test, so null can come back and callers assert on
    // it before using the window.
    QWidget* open() {
        window->findChild<QAction*>("pref")->trigger();
        QWidget* preferred = find();
        EXPECT_NE(preferred, nullptr);
        return preferred;
    }

    // Searches the application's top-level widgets, not the main window's children. Hidden widgets
    // are passed over, so a closed window counts as gone even while its object still exists.
    // Finding a second visible one fails the test that called.
    static QWidget* find() {
        QWidget* found = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "preferred" && widget->isVisible()) {
                EXPECT_EQ(found, nullptr) << "more than one preferred-values window";
                found = widget;
            }
        }
        return found;
    }

    static QPlainTextEdit* table(QWidget* preferred) {
        return preferred->findChild<QPlainTextEdit*>("Text1");
    }

    // Static and without arguments, so that it can be handed to waitUntil as the condition itself.
    static bool closed() { return find() == nullptr; }
};

TEST_F(PreferredWindowTest, ShowsTheTableInItsLayout) {
    QWidget* preferred = open();
    ASSERT_NE(preferred, nullptr);
    EXPECT_EQ(preferred->windowTitle(), "Preferred Values");
    EXPECT_EQ(preferred->size(), QSize(191, 414));
    // Equal minimum and maximum sizes mean that the user can't resize the window.
    EXPECT_EQ(preferred->minimumSize(), preferred->maximumSize());
    EXPECT_FALSE(preferred->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(preferred->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(preferred->palette().color(QPalette::Window), QColor(Qt::white));

    QPlainTextEdit* box = table(preferred);
    ASSERT_NE(box, nullptr);
    // Two heading lines and 25 rows of values, the same count as tableLines.
    EXPECT_EQ(box->document()->blockCount(), 27);
    EXPECT_EQ(box->toPlainText(),
              QStringList(std::begin(tableLines), std::end(tableLines)).join('\n'));
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // QFontInfo reports the font that Qt really found, so this fails if the family is missing and
    // another is put in its place. The size and weight below are read from the font as requested.
    EXPECT_EQ(QFontInfo(box->font()).family(), "Liberation Mono");
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 9.0);
    EXPECT_TRUE(box->font().bold());
    // The box ends at x = 8 + 177 = 185, and so does the Close button below at 120 + 65, which
    // leaves 6 of the window's 191 pixels on the right.
    EXPECT_EQ(box->geometry(), QRect(8, 3, 177, 262));
    EXPECT_EQ(preferred->focusWidget(), box);

    auto* label1 = preferred->findChild<QLabel*>("Label1");
    auto* label2 = preferred->findChild<QLabel*>("Label2");
    auto* close = preferred->findChild<QPushButton*>("Command1");
    // Stops here if one is missing, as the lines below go through all three pointers.
    ASSERT_TRUE(label1 && label2 && close);
    EXPECT_EQ(label1->text(),
              "Preferred Component Values are those which are 'standard' within a particular "
              "component range.  Those shown here are the most commonly available.  Only one "
              "decade is shown, this may be Ohms, 10's of Ohms, 100's of Ohms, k Ohms (or nF - "
              "NanoFarads), etc.");
    EXPECT_EQ(label2->text(), "Capacitors are most commonly E12 values.");
    // The ampersand makes O the button's mnemonic, which the AltO case further down depends on.
    EXPECT_EQ(close->text(), "Cl&ose");
    EXPECT_EQ(label1->geometry(), QRect(8, 272, 169, 105));
    EXPECT_EQ(label2->geometry(), QRect(8, 384, 113, 26));
    EXPECT_EQ(close->geometry(), QRect(120, 384, 65, 25));
    EXPECT_TRUE(close->isDefault());

    // Tab has to move the focus on to the button instead of typing a tab into the editable box.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(preferred->focusWidget(), close);

    // A device pixel ratio of 1.0 is asked for, so that the images compared are 32 x 32 pixels
    // whatever the screen's scale.
    const QImage icon = preferred->windowIcon().pixmap(QSize(32, 32), 1.0).toImage();
    EXPECT_EQ(icon, QIcon(":/icons/tarnwick-lr-unframed.svg").pixmap(QSize(32, 32), 1.0).toImage());
    EXPECT_NE(icon, window->windowIcon().pixmap(QSize(32, 32), 1.0).toImage());
}

TEST_F(PreferredWindowTest, IsModelessAndOpensOnlyOnce) {
    QWidget* preferred = open();
    ASSERT_NE(preferred, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Marks this window's contents; a rebuilt window would show the plain table without the added
    // line.
    table(preferred)->appendPlainText("typed");

    // Makes the main window active first, so that the last check of this test shows the second
    // trigger bringing the preferred window forward again.
    window->activateWindow();
    ASSERT_TRUE(waitUntilActive(window.get()));
    text(1)->setText("1000");
    text(2)->setText("10");
    QTest::keyClick(text(2), Qt::Key_Return);
    EXPECT_FALSE(results()->toPlainText().isEmpty()) << "the main window stays usable";

    EXPECT_EQ(open(), preferred);
    EXPECT_TRUE(table(preferred)->toPlainText().endsWith("typed")) << "not built again";
    EXPECT_TRUE(waitUntil([preferred] { return preferred->isActiveWindow(); }));
}

TEST_F(PreferredWindowTest, IsBuiltAnewAfterItCloses) {
    QWidget* preferred = open();
    table(preferred)->appendPlainText("typed");
    preferred->close();
    // Checked without waiting, because close() hides the window before it returns.
    ASSERT_TRUE(closed());
    QWidget* again = open();
    ASSERT_NE(again, nullptr);
    // Compares the text and not the pointers, since a new window may be given the address of the
    // old one.
    EXPECT_EQ(table(again)->toPlainText(),
              QStringList(std::begin(tableLines), std::end(tableLines)).join('\n'));
}

// Every way of closing the window.
class ClosePreferred : public PreferredWindowTest,
                       public testing::WithParamInterface<NamedAction<QWidget*>> {};

TEST_P(ClosePreferred, ClosesTheWindow) {
    QWidget* preferred = open();
    ASSERT_NE(preferred, nullptr);
    GetParam().act(preferred);
    // Waits instead of checking at once, so an action whose effect arrives through the event loop
    // passes too.
    EXPECT_TRUE(waitUntil(closed));
    EXPECT_TRUE(window->isVisible());
}

using CloseAction = NamedAction<QWidget*>;

INSTANTIATE_TEST_SUITE_P(
    By, ClosePreferred,
    testing::Values(CloseAction{"CloseClicked",
                                [](QWidget* preferred) {
                                    QTest::mouseClick(
                                        preferred->findChild<QPushButton*>("Command1"),
                                        Qt::LeftButton);
                                }},
                    CloseAction{"EnterInTheTable",
                                [](QWidget* preferred) {
                                    // Enter in the table box presses Close and adds no line.
                                    QPlainTextEdit* box =
                                        preferred->findChild<QPlainTextEdit*>("Text1");
                                    QTest::keyClick(box, Qt::Key_Return);
                                    // A Return that the box took as typing would have made 28
                                    // blocks.
                                    EXPECT_EQ(box->document()->blockCount(), 27);
                                }},
                    CloseAction{"EscapeInTheTable",
                                [](QWidget* preferred) {
                                    QTest::keyClick(preferred->findChild<QPlainTextEdit*>("Text1"),
                                                    Qt::Key_Escape);
                                }},
                    CloseAction{"EscapeOnClose",
                                [](QWidget* preferred) {
                                    QTest::keyClick(preferred->findChild<QPushButton*>("Command1"),
                                                    Qt::Key_Escape);
                                }},
                    CloseAction{"AltO",
                                [](QWidget* preferred) {
                                    // A mnemonic only fires in the active window, so the key must
                                    // not be sent before the activation has come through.
                                    preferred->activateWindow();
                                    EXPECT_TRUE(waitUntilActive(preferred));
                                    QTest::keyClick(preferred, Qt::Key_O, Qt::AltModifier);
                                }},
                    CloseAction{"CloseBox", [](QWidget* preferred) { preferred->close(); }}),
    byName);

TEST_F(PreferredWindowTest, KeepsTheProgramRunningAfterTheMainWindowCloses) {
    QWidget* preferred = open();
    ASSERT_NE(preferred, nullptr);

    bool mainClosedWhileRunning = false;
    bool stillRunningAfterMainWindow = false;
    // An empty status, like any code but 0, fails the comparison below.
    const std::optional<int> status = runEventLoop([&] {
        window->close(); // the close box
        mainClosedWhileRunning = !window->isVisible() && find() != nullptr;
        // The pause gives the loop time to end wrongly with the main window, in which case this
        // never runs and its flag stays false. Closing the preferred window here is what lets the
        // loop finish.
        QTimer::singleShot(200, preferred, [&, preferred] {
            stillRunningAfterMainWindow = true;
            preferred->close();
        });
    });
    EXPECT_EQ(status, 0) << "the program ends when its last window closes";
    EXPECT_TRUE(mainClosedWhileRunning);
    EXPECT_TRUE(stillRunningAfterMainWindow);
}

} // namespace
