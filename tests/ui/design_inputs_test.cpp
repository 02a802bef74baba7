// SPDX-License-Identifier: GPL-3.0-or-later
// The Design window's own crossover inputs: taken from the main window when it opens, followed
// while they are not typed here, and read by the main window's rules.
#include "design_fixture.hpp"

#include "calc/failure.hpp"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace {

// The two typing steps take their text from Action::frequency. The other three act on a control by
// click or key and never read it.
enum class Step { TypeInMain, TypeHere, TickFollow, ChooseThreeWays, ChooseFortyEightDb };

struct Action {
    Step step;
    // Null for the steps that type nothing.
    const char* frequency;
};

// One run of steps, starting from a window opened with 1000 in the main window, and the state
// expected once the last step is done.
struct FollowCase {
    const char* name;
    QList<Action> actions;
    const char* shown; // the Design window's frequency after them
    bool following;
    int dbPerOctave; // the Design window's alignment after them
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the struct's raw bytes.
void PrintTo(const FollowCase& c, std::ostream* out) {
    *out << c.name;
}

// In TypedHereStaysAgainstTheMainWindow, 1500 typed here ends the following, so 3000 typed in the
// main window leaves 1500 shown. With TickFollow added, the next case ends on 3000.
const FollowCase followCases[] = {
    {"TakesTheMainWindowsOnOpening", {}, "1000", true, 24},
    {"FollowsTheMainWindow", {{Step::TypeInMain, "2500"}}, "2500", true, 24},
    {"TypedHereStaysAgainstTheMainWindow",
     {{Step::TypeHere, "1500"}, {Step::TypeInMain, "3000"}},
     "1500",
     false,
     24},
    {"TickingFollowTakesTheMainWindowsAgain",
     {{Step::TypeHere, "1500"}, {Step::TypeInMain, "3000"}, {Step::TickFollow, nullptr}},
     "3000",
     true,
     24},
    {"ABoardStopsFollowingUntilTickedAgain",
     {{Step::ChooseThreeWays, nullptr}, {Step::TypeInMain, "3000"}, {Step::TickFollow, nullptr}},
     "3000",
     true,
     24},
    {"FortyEightDbChosenHereStopsFollowing",
     {{Step::ChooseFortyEightDb, nullptr}, {Step::TypeInMain, "3000"}},
     "1000",
     false,
     48},
    {"TickingFollowAfterFortyEightDbTakesTheMainWindows24",
     {{Step::ChooseFortyEightDb, nullptr}, {Step::TypeInMain, "3000"}, {Step::TickFollow, nullptr}},
     "3000",
     true,
     24},
};

class DesignInputs : public DesignChartTest, public testing::WithParamInterface<FollowCase> {};

TEST_P(DesignInputs, FollowTheMainWindowUntilTypedHere) {
    ASSERT_TRUE(open("1000"));
    auto* frequency = part<QLineEdit>("designFrequency");
    ASSERT_NE(frequency, nullptr);
    for (const Action& action : GetParam().actions) {
        switch (action.step) {
        case Step::TypeInMain:
            // open() has already typed 1000 here, so the field is emptied before the new frequency
            // goes in.
            text(1)->clear();
            type(text(1), action.frequency);
            break;
        case Step::TypeHere:
            // Selecting the old text makes the first key replace it.
            frequency->selectAll();
            type(frequency, action.frequency);
            break;
        case Step::TickFollow:
            // A click toggles the box, so this step ticks it only after an earlier step has
            // stopped the following. In a case still following, it would untick it.
            QTest::mouseClick(part<QCheckBox>("followMainWindow"), Qt::LeftButton);
            break;
        case Step::ChooseThreeWays:
            part<QComboBox>("designWays")->setFocus();
            QTest::keyClick(part<QComboBox>("designWays"), Qt::Key_Down);
            // Checked at once, because the final expectations see only the state after a later
            // TickFollow.
            ASSERT_FALSE(part<QCheckBox>("followMainWindow")->isChecked());
            break;
        case Step::ChooseFortyEightDb:
            // 48 dB/octave is the last alignment offered.
            part<QComboBox>("designAlignment")->setFocus();
            QTest::keyClick(part<QComboBox>("designAlignment"), Qt::Key_End);
            // Should another alignment become the last in the list, the case stops here rather
            // than at the status text.
            ASSERT_EQ(part<QComboBox>("designAlignment")->currentText(), "48 dB/octave");
            ASSERT_FALSE(part<QCheckBox>("followMainWindow")->isChecked());
            break;
        }
    }
    EXPECT_EQ(frequency->text(), GetParam().shown);
    EXPECT_EQ(part<QCheckBox>("followMainWindow")->isChecked(), GetParam().following);
    // The table is the shown frequency's.
    const QString status = part<QLabel>("status")->text();
    // Only the start of the status is compared, such as "Crossovers for 1000 Hz, 48 dB/octave", so
    // whatever follows it is free to vary.
    EXPECT_TRUE(status.startsWith(QString("Crossovers for %1 Hz, %2 dB/octave")
                                      .arg(GetParam().shown)
                                      .arg(GetParam().dbPerOctave)))
        << status.toStdString();
    // The main window keeps what was typed there.
    EXPECT_NE(text(1)->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Rules, DesignInputs, testing::ValuesIn(followCases), byName);

struct OddCase {
    const char* name;
    const char* frequency;
    const char* resistance;
    calc::Failure failure;
};

void PrintTo(const OddCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case spoils one box and leaves the other valid, so a single failure is expected. "1e"
// begins like 1e3 but lacks the exponent's digits.
const OddCase oddCases[] = {
    {"NegativeResistance", "1000", "-10", {calc::FailureKind::NotBuildable, calc::Box::Resistance}},
    {"NegativeFrequency",
     "-1000",
     "10",
     {calc::FailureKind::FrequencyNotPositive, calc::Box::Frequency}},
    {"NotANumber", "1e", "10", {calc::FailureKind::NotANumber, calc::Box::Frequency}},
};

class DesignOddInputs : public DesignChartTest, public testing::WithParamInterface<OddCase> {};

TEST_P(DesignOddInputs, MeetTheMainWindowsMessageInTheWindowAndKeepWhatWasTyped) {
    ASSERT_TRUE(open("1000"));
    // Frequency goes in before resistance, so with -1000 the valid 10 typed afterwards must not
    // clear the frequency's message.
    for (auto [name, typed] : {std::pair{"designFrequency", GetParam().frequency},
                               std::pair{"designResistance", GetParam().resistance}}) {
        auto* box = part<QLineEdit>(name);
        ASSERT_NE(box, nullptr);
        box->selectAll();
        type(box, typed);
    }
    EXPECT_EQ(part<QLabel>("status")->text(),
              QString::fromStdString(calc::message(GetParam().failure)));
    // A refused entry leaves no rows, not even those for the values the window opened with.
    EXPECT_EQ(part<QTableView>("builds")->model()->rowCount(), 0);
    EXPECT_EQ(part<QLineEdit>("designFrequency")->text(), GetParam().frequency);
    EXPECT_EQ(part<QLineEdit>("designResistance")->text(), GetParam().resistance);
    // What is typed in the Design window must not flow back to the main window.
    EXPECT_EQ(text(1)->text(), "1000");
}

INSTANTIATE_TEST_SUITE_P(Entries, DesignOddInputs, testing::ValuesIn(oddCases), byName);

} // namespace
