// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told about the controls, through the accessibility interfaces.
#include "main_window_fixture.hpp"

#include <QAccessible>

namespace {

// Asks Qt's accessibility interfaces for what they report about the main window's controls and
// compares it with fixed names, roles and states. The tests find a widget through the fixture, or
// take the one with the focus, and pass it through one short helper to get its interface. They
// cover the controls at start, the schematic after a change of options, the order in which Tab
// moves, and the text of the error box.
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

struct Spoken {
    const char* control;
    const char* name;
    QAccessible::Role role;
};

// Text4 and Text5, which hold output, are held to a name and a role just as the three entry boxes
// are.
const Spoken spoken[] = {
    {"Text1", "X'over Frequency (Hz)", QAccessible::EditableText},
    {"Text2", "Preferred Resistance (kOhms)", QAccessible::EditableText},
    {"Text3", "Preferred Capacitance (nF)", QAccessible::EditableText},
    {"Text4", "Component Values", QAccessible::EditableText},
    {"Text5", "Hint", QAccessible::EditableText},
    {"Command1", "Calculate", QAccessible::Button},
    {"Command2", "Exit", QAccessible::Button},
    {"Option1", "Low Pass", QAccessible::RadioButton},
    {"Option2", "High Pass", QAccessible::RadioButton},
    {"Check1", "12 dB/Octave", QAccessible::CheckBox},
    {"lopass", "Circuit Diagram of 24dB/Octave low pass filter", QAccessible::Graphic},
};

TEST_F(MainWindowTest, EveryInputAndPictureHasANameAndRole) {
    for (const Spoken& expected : spoken) {
        QAccessibleInterface* face = accessible(child<QWidget>(expected.control));
        ASSERT_NE(face, nullptr) << expected.control;
        EXPECT_EQ(face->text(QAccessible::Name), expected.name) << expected.control;
        EXPECT_EQ(face->role(), expected.role) << expected.control;
    }
}

TEST_F(MainWindowTest, TheVisibleSchematicIsNamedByItsCaption) {
    // Ticking 12 dB/Octave and then choosing the high pass brings up hp12. The picture shown at
    // the start stays in the window but hidden, so its interface still answers and has to report
    // itself invisible.
    QTest::mouseClick(check1(), Qt::LeftButton);
    QTest::mouseClick(option(2), Qt::LeftButton);
    QAccessibleInterface* face = accessible(child<QWidget>("hp12"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), "Circuit diagram of 12dB/Octave high pass filter");
    EXPECT_FALSE(face->state().invisible);
    EXPECT_TRUE(accessible(child<QWidget>("lopass"))->state().invisible);
}

TEST_F(MainWindowTest, TheFocusOrderIsTheTabOrder) {
    const char* const order[] = {"Text1",   "Text2", "Text3", "Command1", "Command2",
                                 "Option1", "Text4", "Text5", "Check1"};
    // The first name must have the focus before any key is sent. Each Tab goes to whatever widget
    // has the focus by then, so the text boxes have to pass Tab on instead of taking it as text.
    for (const char* name : order) {
        QAccessibleInterface* face = accessible(QApplication::focusWidget());
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->object()->objectName(), name);
        EXPECT_TRUE(face->state().focused) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(MainWindowTest, TheErrorBoxIsReadOutWithItsMessage) {
    QString name;
    QString description;
    // The entry boxes are empty, so Calculate brings up the error box. Its texts are copied out
    // while it is open and compared after OK has closed it.
    watcher.expectModal([&](QWidget* box) {
        QAccessibleInterface* face = accessible(box);
        name = face->text(QAccessible::Name);
        description = face->text(QAccessible::Description);
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(command(1), Qt::LeftButton);
    EXPECT_EQ(name, "Error");
    EXPECT_EQ(description, "You must enter two values only. A frequency, plus *either* a "
                           "preferred resistance or capacitance, or a resistance and capacitance");
}

} // namespace
