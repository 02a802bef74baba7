// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/calculation_source.hpp"
#include "ui/design/board_reading.hpp"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ui {

class BoardInputsPanel;
class FlowLayout;

// The Design window's own crossover: the number of ways, the frequency, the typed resistance or
// capacitance and the alignment, and for three or four ways the board's points and bands. A
// 2-way starts from the main window's inputs, and follows them while "Follow the main window"
// is ticked; typing here, or choosing more ways, unticks it, and ticking it again takes the
// main window's anew. The texts are read by the same rules as the main window's Calculate. The
// inputs wrap onto as many rows as the window's width needs.
class DesignInputsPanel : public QWidget {
    Q_OBJECT
public:
    DesignInputsPanel(CalculationSource& mainWindow, QWidget* parent);

    CalculationInputs inputs() const;
    bool following() const;
    // 2, 3 or 4; from 3 on, the board's entries give the points.
    int ways() const;
    BoardEntries boardEntries() const;
    // Ticks "Follow the main window" and takes its values, as after a design file put them
    // there.
    void followMainWindow();
    // Shows a 2-way of the window's own, not following the main window, as a design file at an
    // alignment the main window does not have holds it, its section type included.
    void showTwoWay(const CalculationInputs& inputs);
    // Shows a board of three or four ways with the typed part's texts and the section type,
    // not following the main window, as a design file holds it.
    void showBoard(const calc::BoardInputs& board, const QByteArray& resistance,
                   const QByteArray& capacitance, calc::Section section);
    // Chooses the listed build of a board's point, both from 0, as if typed.
    void chooseBuild(int point, int build);
    // Puts a captioned control of the window's own in the inputs' rows, after the others.
    void addChoice(QWidget* caption, QWidget* control);
    // The controls in the order Tab reaches them.
    QList<QWidget*> controls() const;

signals:
    void inputsChanged();

private:
    void takeMainWindows();
    void showEntries(const CalculationInputs& inputs);
    void editedHere();
    void showWays();
    QWidget* unitOf(QWidget* caption, QWidget* control);

    CalculationSource& mainWindow_;
    FlowLayout* flow_;
    QComboBox* ways_;
    QLineEdit* frequency_;
    QLineEdit* resistance_;
    QLineEdit* capacitance_;
    QComboBox* alignment_;
    QCheckBox* follow_;
    BoardInputsPanel* board_;
    QWidget* frequencyUnit_ = nullptr;
    QWidget* alignmentUnit_ = nullptr;
    bool taking_ = false; // while the main window's values are put in
    // The section type of the window's own design, which the main window's choice changes only
    // while it is followed.
    calc::Section section_ = calc::Section::LowPass;
};

} // namespace ui
