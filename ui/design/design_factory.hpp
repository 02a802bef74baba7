// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/calculation_source.hpp"

#include <QtPlugin>

class QWidget;

namespace ui {

// What the Design window module offers the main window. The module is loaded the first time
// the window is opened, so that start-up pays neither for it nor for Qt Charts.
class DesignFactory {
public:
    virtual ~DesignFactory() = default;

    // A new Design window that follows `inputs`, the main window's, whenever one of them
    // changes. It has no parent and deletes itself when closed; `inputs` outlives it.
    virtual QWidget* createWindow(QWidget* mainWindow, CalculationSource& inputs) = 0;
};

} // namespace ui

#define TARNWICK_DESIGN_FACTORY_IID "example.tarnwick.LR.DesignFactory/3"
Q_DECLARE_INTERFACE(ui::DesignFactory, TARNWICK_DESIGN_FACTORY_IID)
