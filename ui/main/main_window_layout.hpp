// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window as it is laid out: every control with its tab index, kind, start text, place
// and font. Places are in twips from the top left of the client area, below the menu bar. The
// window's members are named by role; `MainWindow` says which control each of them is.

#include "ui/common/fonts.hpp"
#include "ui/common/twips.hpp"

#include <array>
#include <cstddef>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class VectorPicture;
}

namespace ui::main_layout {

inline constexpr const char* windowName = "TWK_LR";
inline constexpr const char* windowTitle = "Tarnwick";
inline constexpr TwipsSize clientArea{6330, 6225};

// The controls, in rising tab index: the enumerator's value is the control's tab index and its
// row in the table below.
enum class Control {
    Text1,
    Text2,
    Label1,
    Label2,
    Label3,
    Text3,
    Command1,
    Command2,
    Option1,
    Option2,
    Label4,
    Text4,
    Label5,
    Label6,
    hipass,
    lopass,
    Text5,
    Label7,
    Check1,
    lp12,
    hp12,
    Label8,
    Label9,
};

enum class Kind { LineEdit, Label, PushButton, OptionButton, CheckBox, TextBox, Picture };

struct ControlRow {
    Control control;
    const char* name;
    Kind kind;
    const char* text;
    TwipsRect place;
    FontSpec font;
};

inline constexpr FontSpec titleFont{12.0, true, true};
inline constexpr FontSpec captionFont{8.25, true, false};
inline constexpr FontSpec logoFont{13.5, true, true};

inline constexpr const char* descriptionText =
    "The Crossover Calculator will determine the frequency, or the resistance and capacitance "
    "required for a given crossover frequency.  It is intended for Linkwitz-Riley 12dB (2nd "
    "oroder) and 24dB/octave (4th order) alignments, and will not work with other filters.";
inline constexpr const char* instructionsText =
    "Enter the required crossover frequency, and either a preferred resistance or capacitance, "
    "then select low-pass or high-pass.";

// clang-format off
inline constexpr std::array<ControlRow, 23> controls{{
    // control            name        kind               text at start                            left   top  width height  font
    {Control::Text1,    "Text1",    Kind::LineEdit,     "",                                      {2475,  630, 1005,  285}, windowFont},
    {Control::Text2,    "Text2",    Kind::LineEdit,     "",                                      {2475,  945, 1005,  285}, windowFont},
    {Control::Label1,   "Label1",   Kind::Label,        "X'over Frequency (Hz)",                 { 135,  675, 2355,  195}, windowFont},
    {Control::Label2,   "Label2",   Kind::Label,        "Preferred Resistance (kOhms)",          { 135,  990, 2355,  195}, windowFont},
    {Control::Label3,   "Label3",   Kind::Label,        "Preferred Capacitance (nF)",            { 135, 1305, 2355,  195}, windowFont},
    {Control::Text3,    "Text3",    Kind::LineEdit,     "",                                      {2475, 1260, 1005,  285}, windowFont},
    {Control::Command1, "Command1", Kind::PushButton,   "&Calculate",                            {5040,  720, 1095,  510}, windowFont},
    {Control::Command2, "Command2", Kind::PushButton,   "E&xit",                                 {5040, 1260, 1095,  255}, windowFont},
    {Control::Option1,  "Option1",  Kind::OptionButton, "Low Pass",                              {3600,  945, 1050,  285}, windowFont},
    {Control::Option2,  "Option2",  Kind::OptionButton, "High Pass",                             {3600, 1260, 1050,  285}, windowFont},
    {Control::Label4,   "Label4",   Kind::Label,        "Linkwitz-Riley Crossover Calculator",   {1560,  135, 4755,  360}, titleFont},
    {Control::Text4,    "Text4",    Kind::TextBox,      "",                                      { 135, 1680, 1950, 1365}, windowFont},
    {Control::Label5,   "Label5",   Kind::Label,        "Component Values",                      { 135, 3150, 1950,  240}, windowFont},
    {Control::Label6,   "Label6",   Kind::Label,        descriptionText,                         {2250, 1680, 3840, 1005}, windowFont},
    {Control::hipass,   "hipass",   Kind::Picture,      "",                                      { 120, 3720, 6015, 2175}, windowFont},
    {Control::lopass,   "lopass",   Kind::Picture,      "",                                      { 120, 3720, 6015, 2175}, windowFont},
    {Control::Text5,    "Text5",    Kind::LineEdit,     "",                                      { 135, 5895, 6000,  285}, windowFont},
    {Control::Label7,   "Label7",   Kind::Label,        "Circuit Diagram of 24dB/Octave low pass filter", {135, 3475, 6045, 240}, captionFont},
    {Control::Check1,   "Check1",   Kind::CheckBox,     "12 dB/Octave",                          {3600,  600, 1335,  255}, windowFont},
    {Control::lp12,     "lp12",     Kind::Picture,      "",                                      { 120, 3720, 6015, 2175}, windowFont},
    {Control::hp12,     "hp12",     Kind::Picture,      "",                                      { 120, 3720, 6015, 2175}, windowFont},
    {Control::Label8,   "Label8",   Kind::Label,        "TWK",                                   { 120,  120, 1095,  375}, logoFont},
    {Control::Label9,   "Label9",   Kind::Label,        instructionsText,                        {2280, 2760, 3855,  615}, windowFont},
}};
// clang-format on

constexpr const ControlRow& row(Control control) {
    return controls[std::size_t(control)];
}

// The widget class that makes a control of each kind.
template <Kind kind> struct WidgetOf;
template <> struct WidgetOf<Kind::LineEdit> { using type = QLineEdit; };
template <> struct WidgetOf<Kind::Label> { using type = QLabel; };
template <> struct WidgetOf<Kind::PushButton> { using type = QPushButton; };
template <> struct WidgetOf<Kind::OptionButton> { using type = QRadioButton; };
template <> struct WidgetOf<Kind::CheckBox> { using type = QCheckBox; };
template <> struct WidgetOf<Kind::TextBox> { using type = QPlainTextEdit; };
template <> struct WidgetOf<Kind::Picture> { using type = VectorPicture; };

// The widget class of a control, as its row's kind says.
template <Control control> using WidgetFor = typename WidgetOf<row(control).kind>::type;

constexpr bool rowsInTabOrder() {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (std::size_t(controls[i].control) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInTabOrder(), "each row stands at its control's tab index");

// The two rules, members of the control array Line1: one pixel, black, running 15 twips past
// the right edge so that they reach it.
struct RuleRow {
    const char* name;
    int fromX;
    int y;
    int toX;
};

inline constexpr std::array<RuleRow, 2> rules{{
    {"Line1(1)", 0, 0, 6345},
    {"Line1(0)", 0, 480, 6345},
}};

// The hint line's colours.
inline constexpr int hintBackground[3] = {224, 224, 224};
inline constexpr int hintText[3] = {0, 0, 128};

} // namespace ui::main_layout
