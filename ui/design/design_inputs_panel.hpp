// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/calculation_source.hpp"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ui {

// The Design window's own crossover: the frequency, the typed resistance or capacitance and the
// alignment. It starts from the main window's, and follows them while "Follow the main window"
// is ticked; typing here unticks it, and ticking it again takes the main window's anew. The
// texts are read by the same rules as the main window's Calculate.
class DesignInputsPanel : public QWidget {
    Q_OBJECT
public:
    DesignInputsPanel(CalculationSource& mainWindow, QWidget* parent);

    CalculationInputs inputs() const;
    bool following() const;
    // Ticks "Follow the main window" and takes its values, as after a design file put them
    // there.
    void followMainWindow();
    // The controls in the order Tab reaches them.
    QList<QWidget*> controls() const;

signals:
    void inputsChanged();

private:
    void takeMainWindows();
    void editedHere();

    CalculationSource& mainWindow_;
    QLineEdit* frequency_;
    QLineEdit* resistance_;
    QLineEdit* capacitance_;
    QComboBox* alignment_;
    QCheckBox* follow_;
    bool taking_ = false; // while the main window's values are put in
};

} // namespace ui
