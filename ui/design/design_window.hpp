// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/design_data.hpp"

#include <QFutureWatcher>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace ui {

class ResponseChart;

// The Design window: standard parts for the main window's crossover, the five best builds, and
// the selected build's response beside the ideal one. It follows the main window's entries and
// choices as they change, and keeps no settings.
class DesignWindow : public QWidget {
    Q_OBJECT
public:
    DesignWindow(QWidget* mainWindow, std::function<CalculationInputs()> inputs);

private slots:
    void recompute();

private:
    void buildControls();
    void followMainWindow(QWidget* mainWindow);
    PartChoices choices() const;
    void showDesign();
    void showSelectedBuild();
    void selectBuild(int row);
    void startSpread();
    void takeSpread();
    void copyTable();
    void saveNetlist();
    void saveChart();
    QString askForFile(const QString& title, const QString& filters, const QString& suffix);

    std::function<CalculationInputs()> inputs_;
    Design design_;
    // The spread is worked out away from the window's thread, one at a time: when the inputs
    // changed meanwhile, its result is dropped and the newest inputs' spread started.
    QFutureWatcher<Design> spread_;
    int generation_ = 0;
    int spreadGeneration_ = 0;

    QComboBox* resistorSeries_ = nullptr;
    QComboBox* capacitorSeries_ = nullptr;
    QComboBox* resistorTolerance_ = nullptr;
    QComboBox* capacitorTolerance_ = nullptr;
    QStandardItemModel* builds_ = nullptr;
    QTableView* table_ = nullptr;
    QTabWidget* charts_ = nullptr;
    ResponseChart* level_ = nullptr;
    ResponseChart* phase_ = nullptr;
    QLabel* readout_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* saveNetlist_ = nullptr;
    QPushButton* saveChart_ = nullptr;
};

} // namespace ui
