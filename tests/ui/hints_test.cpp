// SPDX-License-Identifier: GPL-3.0-or-later
// The hint line follows real mouse movements over the controls.
#include "main_window_fixture.hpp"
#include "ui/common/maker.hpp"

namespace {

// Pairs a control's object name, as child() looks it up, with the exact text that the hint line
// must show after a hover.
struct HintCase {
    const char* control;
    const char* hint;
};

// The order matters: tests below use row 0 for the maker's address and row 14 for Label5, so a new
// row belongs at the end. The Check1 row holds only while the box is unticked. Neighbouring rows
// have different hints, so a control that writes nothing is caught by the text left from the row
// before.
const HintCase hints[] = {
    {"Label8", "Tarnwick.  https://tarnwick.example"},
    {"Label4", "For more info, select Help-About, or click on this label"},
    {"Label1", "Enter required x'over freq.  To work out freq. from R and C, leave blank"},
    {"Text1", "To erase the existing value, double click in the box"},
    {"Label2", "Enter required resistance.  To calculate resistance from freq. and C, leave blank"},
    {"Text2", "To erase the existing value, double click in the box"},
    {"Label3", "Enter required capacitance.  To work out C from freq. and R, leave blank"},
    {"Text3", "To erase the existing value, double click in the box"},
    {"Check1", "Select 12dB/Octave filter. Schematic is shown in box below, values are updated"},
    {"Option1", "Select low-pass filter. Schematic appears in box below, and values are updated"},
    {"Option2", "Select high-pass filter. Schematic appears in box below, and values are updated"},
    {"Command1", "Click to calculate, or press Enter"},
    {"Command2", "Exit TWK - LR Crossover Filter Design Program"},
    {"Text4", "This box is for results, so don't enter data here (you can copy to the clipboard)"},
    {"Label5", "Don't enter anything here.  Results of calculation are placed in this box"},
    {"Label6", "For info on standard component values, select Help-Preferred Values"},
    {"Label7", "This is the circuit diagram for your filter.  See box for component values"},
};

// Label9 has no hint, so moving over it must leave the line as empty as it was at the start.
TEST_F(MainWindowTest, TheHintLineIsEmptyUntilTheFirstHint) {
    hover(label("Label9"));
    EXPECT_EQ(hintLine()->text(), "");
}

TEST_F(MainWindowTest, EachControlWritesItsHint) {
    for (const HintCase& hint : hints) {
        QWidget* control = child<QWidget>(hint.control);
        hover(control, QPoint(2, 2));
        EXPECT_EQ(hintLine()->text(), hint.hint) << hint.control;
    }
    // Ties the literal in the table to the address constant; if only one of them is changed, this
    // fails.
    EXPECT_TRUE(QString(hints[0].hint).endsWith(ui::makerAddress));
}

TEST_F(MainWindowTest, AMoveWithAButtonHeldWritesTheHint) {
    // The button stays down until the release at the end, so the move in between arrives as a
    // drag.
    QTest::mousePress(label("Label5"), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(label("Label5"), QPoint(20, 5));
    EXPECT_EQ(hintLine()->text(), hints[14].hint);
    QTest::mouseRelease(label("Label5"), Qt::LeftButton, {}, QPoint(20, 5));
}

// The hint names what a click would choose, not what is chosen: with 12dB ticked it offers 24, and
// after the second click it offers 12 again.
TEST_F(MainWindowTest, TheCheckBoxHintNamesTheOtherAlignment) {
    QTest::mouseClick(check1(), Qt::LeftButton);
    hover(check1(), QPoint(4, 4));
    EXPECT_EQ(hintLine()->text(),
              "Select 24dB/Octave filter. Schematic is shown in box below, values are updated");
    QTest::mouseClick(check1(), Qt::LeftButton);
    // Another point than the earlier hover, so that the pointer really moves and the hint is
    // written anew after the click.
    QTest::mouseMove(check1(), QPoint(6, 6));
    EXPECT_EQ(hintLine()->text(),
              "Select 12dB/Octave filter. Schematic is shown in box below, values are updated");
}

TEST_F(MainWindowTest, PlacesWithoutAHintLeaveTheLastOne) {
    QWidget* client = window->centralWidget();
    // Label7 has a hint, so the line holds a known text that each of the following places must
    // leave untouched.
    hover(label("Label7"));
    const QString last = hintLine()->text();
    // The schematic, the instructions, the hint line, a rule and the bare background.
    const QPoint places[] = {{200, 300}, {250, 190}, {200, 400}, {90, 32}, {415, 100}};
    for (const QPoint& place : places) {
        // The places are in the central widget's coordinates, so they depend on the window's
        // layout; a control moved onto one of them would write its own hint and fail the check.
        QTest::mouseMove(client, place);
        EXPECT_EQ(hintLine()->text(), last) << place.x() << ", " << place.y();
    }
}

} // namespace
