// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover.hpp"
#include "ui/common/calculation_inputs.hpp"
#include "ui/common/calculation_source.hpp"
#include "ui/main/main_window_layout.hpp"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <utility>

namespace ui {

class PreferredWindow;
struct Schematic;

// The calculator's main window, TWK_LR. All of its state lives in its controls: the entry
// texts, the filter choices, the results and the visible schematic. The Design window follows
// its inputs through CalculationSource.
class MainWindow : public QMainWindow, public CalculationSource {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // What Calculate reads from the controls.
    CalculationInputs calculationInputs() const override;
    void setCalculationInputs(const CalculationInputs& inputs) override;
    QMetaObject::Connection whenInputsChange(QObject* receiver,
                                             std::function<void()> changed) override;

signals:
    // After an entry text or a filter choice changed, and the entry rules have been applied.
    void inputsChanged();

private:
    using Control = main_layout::Control;

    template <Control control> main_layout::WidgetFor<control>* place();
    template <std::size_t... rows> void placeControls(std::index_sequence<rows...>);
    template <Control control> main_layout::WidgetFor<control>* widget() const;
    QWidget* widget(Control control) const { return controls_[std::size_t(control)]; }
    Control controlOf(const QWidget* widget) const;

    void buildControls();
    void buildRules();
    void buildMenus();
    void buildTabOrder();
    void connectCommands();
    void routeKeysAndMouse();

    // The window's commands.
    void calculate();
    void exitProgram();
    void openAbout();
    void openPreferredValues();
    void openDesign();
    void chooseFilter();

    // The commands' shared steps.
    calc::Alignment alignment() const;
    calc::Section section() const;
    void showSchematic(const Schematic& schematic);
    void recalculateIfTwoFilled();
    void applyEntryRule(QLineEdit* changed, const QLineEdit* other, const char* message);
    void showHint(QWidget* control);
    void showError(const QString& text);

    std::array<QWidget*, main_layout::controls.size()> controls_{};
    QLineEdit* frequencyBox_ = nullptr;
    QLineEdit* resistanceBox_ = nullptr;
    QLineEdit* capacitanceBox_ = nullptr;
    QPlainTextEdit* resultsBox_ = nullptr;
    QLineEdit* hintLine_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QRadioButton* lowPassOption_ = nullptr;
    QRadioButton* highPassOption_ = nullptr;
    QCheckBox* twelveDbBox_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* schematicCaption_ = nullptr;
    QPointer<PreferredWindow> preferredWindow_;
};

} // namespace ui
