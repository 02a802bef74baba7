// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/reference/about_window.hpp"

#include "ui/common/fonts.hpp"
#include "ui/common/icons.hpp"
#include "ui/common/maker.hpp"
#include "ui/common/twips.hpp"
#include "ui/common/vector_picture.hpp"
#include "ui/common/window_style.hpp"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace ui {

namespace {

// Adjacent literals join with nothing between them, so each piece but the last ends in its own
// space. The same holds for the four texts below.
const char* const credits =
    "Tarnwick LR is written and given away by Tarnwick for everyone who builds loudspeakers.  "
    "It works out the parts of active Linkwitz-Riley crossovers made of unity-gain Sallen-Key "
    "sections.  Copyright (c) 2007 Tarnwick.";
// At -6 dB each section passes about half the amplitude, so two outputs in phase add up to 0.5 +
// 0.5 = 1, the level of the passband.
const char* const alignment =
    "Linkwitz and Riley gave designers a real alternative to the standard crossover network.  "
    "This filter alignment is quite different from most of the commonly available filter types, "
    "in that the crossover frequency is at -6dB, rather than -3dB for \"conventional\" networks.  "
    "This provides two major benefits to the listener and music lover :";
const char* const firstBenefit =
    "Firstly, there is almost complete phase coherency between a high and low pass filter, for "
    "several octaves either side of the crossover frequency.  This provides better imaging from "
    "loudspeakers, and ensures that phase induced peaks and dips are reduced.";
const char* const secondBenefit =
    "Secondly, the \"normal\" 3dB peak in summed output from a conventional Butterworth or "
    "similar filter is completely missing.  The summed output of a high and low pass section is "
    "ruler flat from the lowest frequency right through the audio band.";
// Second-order sections stand 180 degrees apart, so without the reversal their equal outputs would
// cancel at the crossover frequency.
const char* const twelveDbNote =
    "The 12dB/octave variant is also available from V1.2.  This uses a sub-Bessel filter, and "
    "provides the same flat summed response as the 24dB version.  One section has its polarity "
    "reversed, and this must be accounted for by reversing a driver, or providing an inverting "
    "stage for one output (but not both!).  The inverter stage is best done on the low-pass "
    "section as this will give the lowest noise levels. (Inverter not shown in program)";
// Built at run time, before `labels` copies it: within one source file such objects are
// initialised in the order they are defined, so this must stay above the table.
const QString invitation = QString("Visit the TWK web page at %1 for informational articles, "
                                   "projects, and all manner of other audio related topics, "
                                   "including audio links and amplifier design information.")
                               .arg(makerAddress);

// One text label of the window. The QString member lets the table mix plain literals with text put
// together at run time, which is why `labels` is const and not constexpr.
struct LabelRow {
    const char* name;
    TwipsRect place;
    FontSpec font;
    QString text;
};

// The window's layout, in twips from the top left of the client area.
constexpr TwipsSize clientArea{6330, 6165};
// clang-format off
const std::array<LabelRow, 9> labels{{
    // name       left   top  width height  font
    {"Label1", {  90,    0, 3210,  420}, {13.5, true, false}, makerName},
    {"Label3", {4365,  120, 1965,  240}, windowFont,          "Version 1.3 - 30 May 2007"},
    {"Label2", { 120,  480, 6090,  915}, windowFont,          credits},
    {"Label6", { 120, 1440, 5295,  240}, {9.75, true, false}, "About The Linkwitz-Riley Filter Alignment ..."},
    {"Label5", { 120, 1680, 6090,  780}, windowFont,          alignment}, // 765 leaves the last descenders cut
    {"Label7", { 120, 2520, 6090,  645}, windowFont,          firstBenefit},
    {"Label8", { 120, 3240, 6090,  645}, windowFont,          secondBenefit},
    {"Label9", { 120, 3960, 6090, 1095}, windowFont,          twelveDbNote},
    {"Label4", { 720, 5280, 4350,  825}, {8.25, true, false}, invitation},
}};
// clang-format on
// Three rules, Line1(0) to Line1(2), from x 0 to 6345 so that they reach the right edge.
constexpr std::array<int, 3> ruleHeights{360, 1320, 5160};
// At 15 twips to the pixel this is 423 pixels, one more than the 422 of the client area; the
// window clips the excess.
constexpr int ruleEnd = 6345;
constexpr TwipsRect iconPlace{45, 5280, 480, 480};
constexpr TwipsRect closeButtonPlace{5160, 5760, 1140, 375};

} // namespace

// With CustomizeWindowHint the title bar gets just the parts listed here, so there are no minimise
// or maximise buttons. Every child widget is parented to the window and is destroyed with it.
AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("Aboutbox");
    setWindowTitle("About TWK - LR");
    setWindowIcon(programIcon());
    // Children have absolute places and no layout manager moves them, so the size must not change.
    setFixedSize(toPixels(clientArea));
    paintWhite(this);

    for (const LabelRow& row : labels) {
        auto* label = new QLabel(row.text, this);
        label->setObjectName(row.name);
        label->setGeometry(toPixels(row.place));
        label->setFont(sansFont(row.font));
        // Text wraps to the row's width, but the height stays as given: a longer text or larger
        // font needs a taller row, or its last lines are cut.
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // Made after the labels, the rules stack above them. This matters at 360 and 1320, which fall
    // inside Label1 (0 to 420) and Label2 (480 to 1395).
    for (std::size_t i = 0; i < ruleHeights.size(); ++i) {
        auto* rule = new QFrame(this);
        rule->setObjectName(QString("Line1(%1)").arg(i));
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Plain);
        // The thickness is already in pixels, unlike the other measures, so it isn't converted.
        rule->setGeometry(0, toPixels(ruleHeights[i]), toPixels(ruleEnd), 1);
    }

    auto* icon = new VectorPicture(programIconResource, Qt::transparent, this);
    icon->setObjectName("Image1");
    icon->setGeometry(toPixels(iconPlace));
    icon->setAccessibleName("Tarnwick LR program icon");

    QPushButton* button = closeButton(this, closeButtonPlace);
    // Accepting hides the dialog and ends a modal exec() with the result Accepted; it doesn't
    // delete the window, which stays with its owner.
    connect(button, &QPushButton::clicked, this, &AboutWindow::accept);
    // Focus asked for before the window is shown takes effect once it becomes active.
    button->setFocus();
}

} // namespace ui
