// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_inputs_panel.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace ui {

namespace {

// A box as wide as a frequency such as "12345.678".
QLineEdit* entryBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance("0000000000") + 12);
    box->setMaximumWidth(box->minimumWidth() * 2);
    return box;
}

} // namespace

DesignInputsPanel::DesignInputsPanel(CalculationSource& mainWindow, QWidget* parent)
    : QWidget(parent)
    , mainWindow_(mainWindow)
    , frequency_(entryBox(this, "designFrequency"))
    , resistance_(entryBox(this, "designResistance"))
    , capacitance_(entryBox(this, "designCapacitance"))
    , alignment_(new QComboBox(this))
    , follow_(new QCheckBox("Follow the main &window", this)) {
    alignment_->setObjectName("designAlignment");
    alignment_->addItem("12 dB/octave", int(calc::Alignment::TwelveDb));
    alignment_->addItem("24 dB/octave", int(calc::Alignment::TwentyFourDb));
    follow_->setObjectName("followMainWindow");
    follow_->setChecked(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<QWidget*, const char*> captioned[] = {{frequency_, "Fre&quency (Hz)"},
                                                          {resistance_, "Res&istance (kOhms)"},
                                                          {capacitance_, "Capacitanc&e (nF)"},
                                                          {alignment_, "Align&ment"}};
    for (auto [control, caption] : captioned) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        control->setAccessibleName(QString(caption).remove('&'));
        row->addWidget(label);
        row->addWidget(control);
        row->addSpacing(8);
    }
    row->addWidget(follow_);
    row->addStretch();
    for (QLineEdit* box : {frequency_, resistance_, capacitance_}) {
        connect(box, &QLineEdit::textEdited, this, &DesignInputsPanel::editedHere);
    }
    connect(alignment_, &QComboBox::activated, this, &DesignInputsPanel::editedHere);
    connect(follow_, &QCheckBox::toggled, this, [this](bool on) {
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

CalculationInputs DesignInputsPanel::inputs() const {
    CalculationInputs inputs = mainWindow_.calculationInputs();
    inputs.frequency = frequency_->text().toUtf8();
    inputs.resistance = resistance_->text().toUtf8();
    inputs.capacitance = capacitance_->text().toUtf8();
    inputs.alignment = calc::Alignment(alignment_->currentData().toInt());
    return inputs;
}

bool DesignInputsPanel::following() const {
    return follow_->isChecked();
}

void DesignInputsPanel::followMainWindow() {
    if (follow_->isChecked()) {
        takeMainWindows();
    } else {
        follow_->setChecked(true);
    }
}

QList<QWidget*> DesignInputsPanel::controls() const {
    return {frequency_, resistance_, capacitance_, alignment_, follow_};
}

void DesignInputsPanel::takeMainWindows() {
    const CalculationInputs main = mainWindow_.calculationInputs();
    taking_ = true;
    for (auto [box, text] :
         {std::pair{frequency_, main.frequency}, std::pair{resistance_, main.resistance},
          std::pair{capacitance_, main.capacitance}}) {
        if (box->text().toUtf8() != text) {
            box->setText(QString::fromUtf8(text));
        }
    }
    alignment_->setCurrentIndex(alignment_->findData(int(main.alignment)));
    taking_ = false;
    emit inputsChanged();
}

void DesignInputsPanel::editedHere() {
    if (taking_) {
        return;
    }
    // Typed here: the main window's later changes are not taken over it.
    {
        const QSignalBlocker quiet(follow_);
        follow_->setChecked(false);
    }
    emit inputsChanged();
}

} // namespace ui
