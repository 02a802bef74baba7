// SPDX-License-Identifier: GPL-3.0-or-later
// Ticking the alignment box or choosing the section switches the schematic and its caption, and
// recalculates when exactly two entry boxes are filled.
#include "main_window_fixture.hpp"

namespace {

// The three clicks that can change the filter. Both parameterised suites combine them with their
// own rows, and the expected picture, caption and results are worked out from the action, not
// listed for each combination.
enum class Action { ClickCheck1, ClickOption1, ClickOption2 };

// The filter shown: twelve picks 12 over 24 dB/Octave, and low picks low-pass over high-pass. The
// window starts as {false, true}.
struct Choice {
    bool twelve;
    bool low;
};

// Gives the name that visibleSchematic() must report for a choice; the four names are all
// different, so a wrong picture cannot pass as the right one.
const char* pictureFor(Choice choice) {
    if (choice.twelve) {
        return choice.low ? "lp12" : "hp12";
    }
    return choice.low ? "lopass" : "hipass";
}

QString captionFor(Choice choice) {
    return QString("Circuit diagram of %1dB/Octave %2 pass filter")
        .arg(choice.twelve ? "12" : "24")
        .arg(choice.low ? "low" : "high");
}

// Readable test names: "From24LowByClickCheck1".
std::string nameOf(Action action) {
    switch (action) {
    case Action::ClickCheck1:
        return "ClickCheck1";
    case Action::ClickOption1:
        return "ClickOption1";
    case Action::ClickOption2:
        return "ClickOption2";
    }
    // Reached by no enumerator, but without it the function would have a path that ends with no
    // return value.
    return {};
}

// Together with the action's name this makes each of the generated test names unique, as
// GoogleTest requires within a suite.
std::string nameOf(Choice choice) {
    return std::string(choice.twelve ? "12" : "24") + (choice.low ? "Low" : "High");
}

class FilterChoice : public MainWindowTest {
protected:
    // Sends real mouse clicks instead of setting the state, so that the window's own handlers run
    // as they do for a user.
    void act(Action action) {
        switch (action) {
        case Action::ClickCheck1:
            QTest::mouseClick(check1(), Qt::LeftButton);
            break;
        case Action::ClickOption1:
            QTest::mouseClick(option(1), Qt::LeftButton);
            break;
        case Action::ClickOption2:
            QTest::mouseClick(option(2), Qt::LeftButton);
            break;
        }
    }

    // Works only from the start state, 24dB low-pass, since it clicks just what differs from that.
    // The check box toggles, so a second call for a 12dB choice would switch back to 24.
    void reach(Choice choice) {
        if (choice.twelve) {
            act(Action::ClickCheck1);
        }
        if (!choice.low) {
            act(Action::ClickOption2);
        }
    }
};

class Transitions : public FilterChoice,
                    public testing::WithParamInterface<std::tuple<Choice, Action>> {};

TEST_P(Transitions, ShowOnlyThePictureAndCaptionOfTheNewChoice) {
    const auto [from, action] = GetParam();
    reach(from);
    act(action);
    // The check box flips the alignment and keeps the section; an option button sets the section
    // and keeps the alignment. From 24dB low, ClickOption2 gives {false, false}, which is
    // "hipass", and ClickOption1 changes nothing.
    const Choice to{action == Action::ClickCheck1 ? !from.twelve : from.twelve,
                    action == Action::ClickCheck1 ? from.low : action == Action::ClickOption1};
    EXPECT_EQ(check1()->isChecked(), to.twelve);
    EXPECT_EQ(option(1)->isChecked(), to.low);
    EXPECT_EQ(option(2)->isChecked(), !to.low);
    EXPECT_EQ(visibleSchematic(), pictureFor(to));
    EXPECT_EQ(label("Label7")->text(), captionFor(to));
    EXPECT_EQ(results()->toPlainText(), "") << "no boxes filled: nothing is calculated";
}

// Four choices by three actions make 12 tests, among them clicks on an option that is already
// chosen.
INSTANTIATE_TEST_SUITE_P(AllChoices, Transitions,
                         testing::Combine(testing::Values(Choice{false, true}, Choice{false, false},
                                                          Choice{true, true}, Choice{true, false}),
                                          testing::Values(Action::ClickCheck1, Action::ClickOption1,
                                                          Action::ClickOption2)),
                         [](const auto& info) {
                             return "From" + nameOf(std::get<0>(info.param)) + "By" +
                                    nameOf(std::get<1>(info.param));
                         });

// Two toggles lead back to the starting choice, but the caption must be the one written by a
// change. Clicking the option that is already chosen must leave that wording alone.
TEST_F(FilterChoice, TheCapitalDStartCaptionNeverComesBack) {
    act(Action::ClickCheck1);
    act(Action::ClickCheck1);
    EXPECT_EQ(visibleSchematic(), "lopass");
    EXPECT_EQ(label("Label7")->text(), "Circuit diagram of 24dB/Octave low pass filter");
    act(Action::ClickOption1);
    EXPECT_EQ(label("Label7")->text(), "Circuit diagram of 24dB/Octave low pass filter");
}

// Two boxes are filled beforehand, so the switch by Space also has to recalculate. 1 / (2 pi *
// 1000 Hz * 10 kOhms) is 15.915 nF, shown as 15.92.
TEST_F(FilterChoice, TheKeyboardChangesTheChoiceLikeAClick) {
    text(1)->setText("1000");
    text(2)->setText("10");
    check1()->setFocus();
    QTest::keyClick(check1(), Qt::Key_Space);
    EXPECT_TRUE(check1()->isChecked());
    EXPECT_EQ(visibleSchematic(), "lp12");
    EXPECT_EQ(label("Label7")->text(), "Circuit diagram of 12dB/Octave low pass filter");
    EXPECT_EQ(results()->toPlainText(),
              "Frequency = 1000. Hz\n\n  R = 10. k Ohms\n  C = 15.92 nF\n");

    option(1)->setFocus();
    // In a group of radio buttons an arrow key moves the focus and the choice together, which is
    // why both are checked.
    QTest::keyClick(option(1), Qt::Key_Down);
    EXPECT_TRUE(option(2)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), option(2));
    EXPECT_EQ(visibleSchematic(), "hp12");
    EXPECT_EQ(label("Label7")->text(), "Circuit diagram of 12dB/Octave high pass filter");

    QTest::keyClick(option(2), Qt::Key_Up);
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_EQ(visibleSchematic(), "lp12");
}

struct Recalculation {
    const char* name;
    const char* frequency;
    const char* resistance;
    const char* capacitance;
    // False has two causes: the number of filled boxes is not two, or it is two but an entry is
    // not a number. Only the second also sets error.
    bool calculates;
    const char* error; // the error box's text, or nothing
};

// The results of 1000 Hz and 10 kOhms for the choice that each action leads to from the start.
QString resultsAfter(Action action) {
    // Each action is taken from 24dB low-pass, so ClickOption1 stays there and still recalculates.
    switch (action) {
    case Action::ClickCheck1:
        return "Frequency = 1000. Hz\n\n  R = 10. k Ohms\n  C = 15.92 nF\n";
    case Action::ClickOption1:
        // The 24dB value is the 12dB one divided by the square root of two: 15.915 / 1.4142 =
        // 11.254 nF. The doubled part comes from the unrounded value, 22.508, and so reads 22.51,
        // not 22.50. The low-pass doubles the capacitor, the high-pass the resistor.
        return "Frequency = 1000. Hz\n\n  R = 10. k Ohms\n  C = 11.25 nF\n2C = 22.51 nF\n";
    case Action::ClickOption2:
        return "Frequency = 1000. Hz\n\n  R = 10. k Ohms\n2R = 20. k Ohms\n  C = 11.25 nF\n";
    }
    return {};
}

class Recalculate : public FilterChoice,
                    public testing::WithParamInterface<std::tuple<Recalculation, Action>> {};

TEST_P(Recalculate, OnlyWhenTwoBoxesAreFilled) {
    const auto& [entries, action] = GetParam();
    // The frequency last, so that the entry rules let three boxes be filled.
    text(2)->setText(entries.resistance);
    text(3)->setText(entries.capacitance);
    text(1)->setText(entries.frequency);
    // Stands for an earlier result. It must survive whenever nothing is calculated, also when the
    // calculation ends in an error.
    results()->setPlainText("old");
    if (entries.error != nullptr) {
        watcher.expectMessageBox();
    }
    act(action);
    EXPECT_EQ(results()->toPlainText(), entries.calculates ? resultsAfter(action) : "old");
    if (entries.error != nullptr) {
        ASSERT_EQ(watcher.seenBoxes().size(), 1u);
        EXPECT_EQ(watcher.seenBoxes()[0].text, entries.error);
    }
    // The picture and caption switch whether or not a calculation follows.
    const bool twelve = action == Action::ClickCheck1;
    // From the start state only the check box leads to 12dB and only Option2 leads to high-pass.
    EXPECT_EQ(visibleSchematic(), pictureFor({twelve, action != Action::ClickOption2}));
}

// A box holding a single space counts as filled. " ", "10", "10" is therefore three boxes and
// nothing is tried, while "10" with a blank capacitance is two: the calculation starts, rejects
// the blank with an error box and leaves the old results standing.
INSTANTIATE_TEST_SUITE_P(
    FilledBoxes, Recalculate,
    testing::Combine(
        testing::Values(Recalculation{"None", "", "", "", false, nullptr},
                        Recalculation{"Frequency", "1000", "", "", false, nullptr},
                        Recalculation{"BlankCapacitance", "", "", " ", false, nullptr},
                        Recalculation{"FrequencyAndResistance", "1000", "10", "", true, nullptr},
                        Recalculation{"All", "1000", "10", "10", false, nullptr},
                        Recalculation{"BlankFrequencyAndTheParts", " ", "10", "10", false, nullptr},
                        Recalculation{"ResistanceAndBlankCapacitance", "", "10", " ", false,
                                      "The preferred capacitance must be a number."}),
        testing::Values(Action::ClickCheck1, Action::ClickOption1, Action::ClickOption2)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "By" + nameOf(std::get<1>(info.param));
    });

} // namespace
