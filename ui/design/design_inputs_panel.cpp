// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_inputs_panel.hpp"

#include "ui/design/board_inputs_panel.hpp"
#include "ui/design/flow_layout.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {

namespace {

// A box as wide as a frequency such as "12345.678", and no wider, so that the inputs take as
// few rows as they can.
QLineEdit* entryBox(QWidget* parent, const char* name) {
    // Ten digits in the box's own font plus 12 pixels. The width is measured once, here, so a font
    // set later does not change it, and longer texts scroll inside the box.
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance("0000000000") + 12);
    return box;
}

} // namespace

// Builds the controls, wires them and finishes with takeMainWindows(), so a new panel is a 2-way
// showing the main window's values. That call must stay last: it reaches showWays(), which uses
// frequencyUnit_ and alignmentUnit_, and those are set only in the loop over the captioned
// controls. The panel keeps a reference to `mainWindow`, which therefore has to outlive it.
DesignInputsPanel::DesignInputsPanel(CalculationSource& mainWindow, QWidget* parent)
    : QWidget(parent)
    , mainWindow_(mainWindow)
    , flow_(new FlowLayout(nullptr, 8))
    , ways_(new QComboBox(this))
    , frequency_(entryBox(this, "designFrequency"))
    , resistance_(entryBox(this, "designResistance"))
    , capacitance_(entryBox(this, "designCapacitance"))
    , alignment_(new QComboBox(this))
    , follow_(new QCheckBox("Follow the main &window", this))
    , board_(new BoardInputsPanel(this)) {
    ways_->setObjectName("designWays");
    // Each item carries its number of ways as data, which ways() reads back. The 2-way item has to
    // stay first, because showEntries() selects it by index 0.
    for (int ways = 2; ways <= 4; ++ways) {
        ways_->addItem(QString("%1 ways").arg(ways), ways);
    }
    alignment_->setObjectName("designAlignment");
    alignment_->addItem("12 dB/octave", int(calc::Alignment::TwelveDb));
    alignment_->addItem("24 dB/octave", int(calc::Alignment::TwentyFourDb));
    alignment_->addItem("48 dB/octave", int(calc::Alignment::FortyEightDb));
    follow_->setObjectName("followMainWindow");
    // Ticked before the toggled signal is connected, so the values are not taken here, while the
    // units are still missing.
    follow_->setChecked(true);
    board_->setObjectName("boardInputs");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(flow_);
    column->addWidget(board_);
    const std::pair<QWidget*, const char*> captioned[] = {{ways_, "Wa&ys"},
                                                          {frequency_, "Fre&quency (Hz)"},
                                                          {resistance_, "Res&istance (kOhms)"},
                                                          {capacitance_, "Capacitanc&e (nF)"},
                                                          {alignment_, "Align&ment"}};
    for (auto [control, caption] : captioned) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        // The caption without its shortcut mark: "Fre&quency (Hz)" is announced as "Frequency
        // (Hz)".
        control->setAccessibleName(QString(caption).remove('&'));
        QWidget* unit = unitOf(label, control);
        // Only these two units are remembered, since a board hides both; the unit is hidden whole
        // so that the caption goes with its control.
        if (control == frequency_) {
            frequencyUnit_ = unit;
        } else if (control == alignment_) {
            alignmentUnit_ = unit;
        }
    }
    flow_->addWidget(follow_);
    // textEdited comes from the user's typing and not from setText(), so values put in by
    // showEntries() or showBoard() do not count as edits. The same holds for activated on the
    // combo boxes below, which is sent for a user's choice and not for setCurrentIndex().
    for (QLineEdit* box : {frequency_, resistance_, capacitance_}) {
        connect(box, &QLineEdit::textEdited, this, &DesignInputsPanel::editedHere);
    }
    connect(alignment_, &QComboBox::activated, this, &DesignInputsPanel::editedHere);
    connect(ways_, &QComboBox::activated, this, [this] {
        // The board is shown and given its number of ways first, so that whoever hears
        // inputsChanged from editedHere() reads a panel that already matches the choice.
        showWays();
        editedHere();
    });
    connect(board_, &BoardInputsPanel::edited, this, &DesignInputsPanel::editedHere);
    connect(follow_, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking by hand changes no value: the panel keeps what it last took, section type
        // included, and sends no inputsChanged.
        if (on) {
            takeMainWindows();
        }
    });
    mainWindow_.whenInputsChange(this, [this] {
        if (follow_->isChecked()) {
            takeMainWindows();
        }
    });
    takeMainWindows();
}

QWidget* DesignInputsPanel::unitOf(QWidget* caption, QWidget* control) {
    // A caption and its control stay together on one row.
    auto* unit = new QWidget(this);
    auto* row = new QHBoxLayout(unit);
    row->setContentsMargins(0, 0, 0, 0);
    caption->setParent(unit);
    control->setParent(unit);
    row->addWidget(caption);
    row->addWidget(control);
    flow_->addWidget(unit);
    return unit;
}

void DesignInputsPanel::chooseBuild(int point, int build) {
    board_->chooseBuild(point, build);
}

void DesignInputsPanel::addChoice(QWidget* caption, QWidget* control) {
    unitOf(caption, control);
}

// Starts from the main window's current inputs, so a field this panel has no control for comes
// from there even when it is not followed. The section type is the exception: if the panel took a
// low pass and was then unticked, a later switch to high pass in the main window leaves this
// result a low pass.
CalculationInputs DesignInputsPanel::inputs() const {
    CalculationInputs inputs = mainWindow_.calculationInputs();
    inputs.frequency = frequency_->text().toUtf8();
    inputs.resistance = resistance_->text().toUtf8();
    inputs.capacitance = capacitance_->text().toUtf8();
    inputs.alignment = calc::Alignment(alignment_->currentData().toInt());
    if (!following()) {
        inputs.section = section_;
    }
    return inputs;
}

bool DesignInputsPanel::following() const {
    return follow_->isChecked();
}

int DesignInputsPanel::ways() const {
    return ways_->currentData().toInt();
}

BoardEntries DesignInputsPanel::boardEntries() const {
    return board_->entries();
}

// Takes the values once in either case: ticking an unticked box sends toggled, whose handler takes
// them, while setting a ticked box again sends nothing and needs the direct call.
void DesignInputsPanel::followMainWindow() {
    if (follow_->isChecked()) {
        takeMainWindows();
    } else {
        follow_->setChecked(true);
    }
}

void DesignInputsPanel::showBoard(const calc::BoardInputs& board, const QByteArray& resistance,
                                  const QByteArray& capacitance, calc::Section section) {
    // Holds off editedHere() while the controls are filled, so that listeners get the one
    // inputsChanged at the end and not one for a half-filled panel.
    taking_ = true;
    section_ = section;
    {
        const QSignalBlocker quiet(follow_);
        follow_->setChecked(false);
    }
    resistance_->setText(QString::fromUtf8(resistance));
    capacitance_->setText(QString::fromUtf8(capacitance));
    // The entries go in before the ways are chosen, because the number of ways is read back from
    // the board panel.
    board_->setEntries(entriesOf(board));
    ways_->setCurrentIndex(ways_->findData(board_->ways()));
    showWays();
    taking_ = false;
    emit inputsChanged();
}

QList<QWidget*> DesignInputsPanel::controls() const {
    return QList<QWidget*>{ways_, frequency_, resistance_, capacitance_, alignment_, follow_} +
           board_->controls();
}

void DesignInputsPanel::showWays() {
    const bool board = ways() > 2;
    // With 3 or 4 ways the points come from the board's entries, so the single frequency and
    // alignment give way to the board panel; resistance and capacitance stay in use for both.
    frequencyUnit_->setVisible(!board);
    alignmentUnit_->setVisible(!board);
    board_->setVisible(board);
    if (board) {
        board_->setWays(ways());
    }
}

// The box is unticked before the entries are shown. Otherwise a listener to inputsChanged would
// find following() still true, and inputs() would give the main window's section type in place of
// the one passed in.
void DesignInputsPanel::showTwoWay(const CalculationInputs& inputs) {
    {
        const QSignalBlocker quiet(follow_);
        follow_->setChecked(false);
    }
    showEntries(inputs);
}

void DesignInputsPanel::takeMainWindows() {
    showEntries(mainWindow_.calculationInputs());
}

void DesignInputsPanel::showEntries(const CalculationInputs& inputs) {
    taking_ = true;
    for (auto [box, text] :
         {std::pair{frequency_, inputs.frequency}, std::pair{resistance_, inputs.resistance},
          std::pair{capacitance_, inputs.capacitance}}) {
        // A box that already holds the text is left alone, since setText() would move the cursor
        // to the end and drop the undo history.
        if (box->text().toUtf8() != text) {
            box->setText(QString::fromUtf8(text));
        }
    }
    alignment_->setCurrentIndex(alignment_->findData(int(inputs.alignment)));
    section_ = inputs.section;
    // Index 0 is the 2-way, so taking the main window's values also leaves a board of three or
    // four ways.
    ways_->setCurrentIndex(0);
    showWays();
    taking_ = false;
    emit inputsChanged();
}

void DesignInputsPanel::editedHere() {
    if (taking_) {
        return;
    }
    // Typed here: the main window's later changes are not taken over it.
    {
        // The signal is blocked so that unticking is not announced by itself; the inputsChanged
        // below covers both the edit and the end of following.
        const QSignalBlocker quiet(follow_);
        follow_->setChecked(false);
    }
    emit inputsChanged();
}

} // namespace ui
