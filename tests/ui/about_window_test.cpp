// SPDX-License-Identifier: GPL-3.0-or-later
// The modal About window: its texts and layout, its modality, and how it closes.
#include "main_window_fixture.hpp"
#include "ui/common/maker.hpp"

#include <QFrame>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

// One row per label whose whole text is known beforehand. `name` is the object name the label is
// looked up by, and `place` holds x, y, width and height within the About window.
struct AboutText {
    const char* name;
    QString text;
    QRect place; // pixels
    double points;
    bool bold;
};

// Label2 and Label5 are absent because checkAbout tests them by looser rules. Label4's text takes
// its address from the same constant as the program, so a changed address needs no edit here.
const AboutText fixedTexts[] = {
    {"Label1", "Tarnwick", {6, 0, 214, 28}, 13.5, true},
    {"Label3", "Version 1.3 - 30 May 2007", {291, 8, 131, 16}, 8.25, false},
    {"Label6", "About The Linkwitz-Riley Filter Alignment ...", {8, 96, 353, 16}, 9.75, true},
    {"Label7",
     "Firstly, there is almost complete phase coherency between a high and low pass filter, for "
     "several octaves either side of the crossover frequency.  This provides better imaging "
     "from loudspeakers, and ensures that phase induced peaks and dips are reduced.",
     {8, 168, 406, 43},
     8.25,
     false},
    {"Label8",
     "Secondly, the \"normal\" 3dB peak in summed output from a conventional Butterworth or "
     "similar filter is completely missing.  The summed output of a high and low pass section "
     "is ruler flat from the lowest frequency right through the audio band.",
     {8, 216, 406, 43},
     8.25,
     false},
    {"Label9",
     "The 12dB/octave variant is also available from V1.2.  This uses a sub-Bessel filter, and "
     "provides the same flat summed response as the 24dB version.  One section has its "
     "polarity reversed, and this must be accounted for by reversing a driver, or providing an "
     "inverting stage for one output (but not both!).  The inverter stage is best done on the "
     "low-pass section as this will give the lowest noise levels. (Inverter not shown in "
     "program)",
     {8, 264, 406, 73},
     8.25,
     false},
    {"Label4",
     QString("Visit the TWK web page at %1 for informational articles, projects, and all manner "
             "of other audio related topics, including audio links and amplifier design "
             "information.")
         .arg(ui::makerAddress),
     {48, 352, 290, 55},
     8.25,
     true},
};

// Checks the open About window, then closes it by `close`.
void checkAbout(QWidget* about) {
    // Nothing here closes the window: withAbout sends the closing Enter once this returns.
    EXPECT_EQ(about->objectName(), "Aboutbox");
    EXPECT_EQ(about->windowTitle(), "About TWK - LR");
    EXPECT_EQ(about->size(), QSize(422, 411));
    EXPECT_FALSE(about->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(about->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(about->palette().color(QPalette::Window), QColor(Qt::white));
    for (const AboutText& row : fixedTexts) {
        auto* label = about->findChild<QLabel*>(row.name);
        // A failed ASSERT leaves only checkAbout, not the test, so withAbout still goes on to
        // close the modal window.
        ASSERT_NE(label, nullptr) << row.name;
        EXPECT_EQ(label->text(), row.text) << row.name;
        EXPECT_EQ(label->geometry(), row.place) << row.name;
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), row.points) << row.name;
        EXPECT_EQ(label->font().bold(), row.bold) << row.name;
    }
    // Only the ending and the two surnames of this paragraph are fixed, so its opening words may
    // differ. Its box ends at 112 + 52 = 164, four pixels above Label7.
    auto* label5 = about->findChild<QLabel*>("Label5");
    ASSERT_NE(label5, nullptr);
    EXPECT_EQ(label5->geometry(), QRect(8, 112, 406, 52));
    EXPECT_TRUE(label5->text().endsWith(
        "  This filter alignment is quite different from most of the commonly available filter "
        "types, in that the crossover frequency is at -6dB, rather than -3dB for "
        "\"conventional\" networks.  This provides two major benefits to the listener and music "
        "lover :"));
    EXPECT_TRUE(label5->text().contains("Linkwitz") && label5->text().contains("Riley"));
    auto* label2 = about->findChild<QLabel*>("Label2");
    ASSERT_NE(label2, nullptr);
    EXPECT_FALSE(label2->text().isEmpty());

    // QLabel derives from QFrame, so a search by type alone would return the labels too; the name
    // prefix keeps just the rules.
    const QList<QFrame*> rules = about->findChildren<QFrame*>(QRegularExpression("^Line1"));
    ASSERT_EQ(rules.size(), 3);
    QList<int> heights;
    for (const QFrame* rule : rules) {
        heights << rule->y();
        // One pixel more than the window's 422, so a rule that starts at the left edge reaches the
        // right one.
        EXPECT_EQ(rule->width(), 423);
    }
    // These are y positions in the order the children were found; sorting makes the comparison
    // independent of the order of creation.
    std::sort(heights.begin(), heights.end());
    // The first rule lies where the version text ends (8 + 16 = 24); the others lie eight pixels
    // above Label6 at 96 and Label4 at 352.
    EXPECT_EQ(heights, (QList<int>{24, 88, 344}));

    QWidget* image = about->findChild<QWidget*>("Image1");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry(), QRect(3, 352, 32, 32));

    auto* close = about->findChild<QPushButton*>("Command1");
    ASSERT_NE(close, nullptr);
    // The ampersand makes O the mnemonic, which the AltO case below relies on.
    EXPECT_EQ(close->text(), "Cl&ose");
    // The right edge is at 344 + 76 = 420 and the bottom at 384 + 25 = 409, two pixels inside the
    // 422 by 411 window.
    EXPECT_EQ(close->geometry(), QRect(344, 384, 76, 25));
    EXPECT_TRUE(close->isDefault());
    EXPECT_EQ(about->focusWidget(), close);
}

class AboutWindowTest : public MainWindowTest {
protected:
    // Opens About by `open`, runs `whileOpen` on it, then closes it with Enter.
    void withAbout(const std::function<void()>& open,
                   const std::function<void(QWidget*)>& whileOpen) {
        // Without this flag a test whose window never opened would pass, since none of the checks
        // in `whileOpen` would have run.
        bool seen = false;
        // Registered before `open` is called, because the callback must have run by the time
        // `open` returns: `seen` is read then without a wait. That also keeps the captured
        // references valid.
        watcher.expectModal([&](QWidget* about) {
            seen = true;
            // Keyboard shortcuts such as Alt+O act in the active window, so `whileOpen` starts
            // only after activation.
            EXPECT_TRUE(waitUntil([about] { return about->isActiveWindow(); }));
            whileOpen(about);
            // The CloseAbout cases have already hidden the window here. The pointer is still read,
            // so the window must outlive its own closing until this callback ends.
            if (about->isVisible()) {
                QTest::keyClick(about->findChild<QPushButton*>("Command1"), Qt::Key_Return);
            }
        });
        open();
        EXPECT_TRUE(seen);
    }
};

TEST_F(AboutWindowTest, OpensFromHelpAboutWithItsTextsAndLayout) {
    withAbout([this] { window->findChild<QAction*>("help_about")->trigger(); }, checkAbout);
}

TEST_F(AboutWindowTest, OpensFromAClickOnTheTitle) {
    bool opened = false;
    withAbout([this] { QTest::mouseClick(label("Label4"), Qt::LeftButton); },
              [&opened](QWidget* about) { opened = about->objectName() == "Aboutbox"; });
    EXPECT_TRUE(opened);
}

TEST_F(AboutWindowTest, OtherLabelsOpenNothing) {
    for (const char* name : {"Label5", "Label6", "Label7", "Label8", "Label9"}) {
        QTest::mouseClick(label(name), Qt::LeftButton);
    }
    QTest::mouseClick(child<QWidget>("lopass"), Qt::LeftButton);
    // There is no event to wait for when nothing should happen, so a short fixed wait lets queued
    // events run before the check.
    QTest::qWait(30);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AboutWindowTest, BlocksTheOtherWindowsWhileOpen) {
    // Opened before About, so that there is a second window besides the main one to be blocked.
    window->findChild<QAction*>("pref")->trigger();
    QWidget* preferred = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "preferred") {
            preferred = widget;
        }
    }
    ASSERT_NE(preferred, nullptr);
    // Valid entries matter: with them the button and Return do produce results, as the end of the
    // test shows, so empty results under About mean the input was blocked.
    text(1)->setText("1000");
    text(2)->setText("10");

    withAbout([this] { window->findChild<QAction*>("help_about")->trigger(); },
              [&](QWidget*) {
                  // Through the window system, as a user's clicks and keys arrive.
                  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                                    command(1)->mapTo(window.get(), command(1)->rect().center()));
                  QTest::keyClick(window->windowHandle(), Qt::Key_Return);
                  QTest::keyClick(preferred->windowHandle(), Qt::Key_Escape);
                  QTest::qWait(30);
                  EXPECT_EQ(results()->toPlainText(), "");
                  EXPECT_TRUE(preferred->isVisible());
              });
    // Afterwards the main window takes the same input again.
    window->activateWindow();
    // Return is sent to the main window below, so it must be active again first.
    ASSERT_TRUE(waitUntil([this] { return window->isActiveWindow(); }));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      command(1)->mapTo(window.get(), command(1)->rect().center()));
    EXPECT_FALSE(results()->toPlainText().isEmpty());
    // Cleared so that the text found next can come only from Return and not from the click before
    // it.
    results()->clear();
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(results()->toPlainText().isEmpty());
}

// Every way of closing the window.
class CloseAbout : public AboutWindowTest,
                   public testing::WithParamInterface<NamedAction<QWidget*>> {};

TEST_P(CloseAbout, ClosesTheWindow) {
    withAbout([this] { window->findChild<QAction*>("help_about")->trigger(); },
              [](QWidget* about) {
                  GetParam().act(about);
                  // Waiting here makes withAbout find the window hidden and skip its own Enter, so
                  // the action under test alone must have closed it.
                  EXPECT_TRUE(waitUntil([about] { return !about->isVisible(); }));
              });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

using CloseAction = NamedAction<QWidget*>;

INSTANTIATE_TEST_SUITE_P(
    By, CloseAbout,
    testing::Values(
        CloseAction{"CloseClicked",
                    [](QWidget* about) {
                        QTest::mouseClick(about->findChild<QPushButton*>("Command1"),
                                          Qt::LeftButton);
                    }},
        CloseAction{"Enter",
                    [](QWidget* about) {
                        QTest::keyClick(about->findChild<QPushButton*>("Command1"), Qt::Key_Return);
                    }},
        CloseAction{"Escape",
                    [](QWidget* about) {
                        // Sent to the button because it holds the focus, where a real key press
                        // would arrive; a key the button ignores passes on to its parent.
                        QTest::keyClick(about->findChild<QPushButton*>("Command1"), Qt::Key_Escape);
                    }},
        CloseAction{"AltO",
                    [](QWidget* about) { QTest::keyClick(about, Qt::Key_O, Qt::AltModifier); }},
        CloseAction{"CloseBox", [](QWidget* about) { about->close(); }}),
    byName);

// Every opening loads the window afresh, whole, and closing unloads it.
TEST_F(AboutWindowTest, LoadsAfreshEachTimeItOpens) {
    // The second round repeats every check, so a text or layout altered by the first opening or
    // closing would show.
    for (int opening = 1; opening <= 2; ++opening) {
        withAbout([this] { window->findChild<QAction*>("help_about")->trigger(); }, checkAbout);
        // Looked up with no wait after withAbout returns, so the window must be destroyed by then
        // and not merely hidden.
        EXPECT_EQ(window->findChild<QWidget*>("Aboutbox"), nullptr)
            << "opening " << opening << " left its window behind";
    }
}

} // namespace
