// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/calculation_source.hpp"

#include <QString>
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
    // Opens a design file in a window that createWindow made, in place of its design: where
    // that has changes not saved, the window asks first whether to save them, and Cancel keeps
    // it. An error box says why a file cannot be opened.
    virtual void openDesignFile(QWidget* window, const QString& path) = 0;
    // Writes the design sheet of a design file as a PDF, with no window shown; why it could
    // not, or an empty text.
    virtual QString writeSheet(const QString& designFile, const QString& pdfPath) = 0;
};

} // namespace ui

#define TARNWICK_DESIGN_FACTORY_IID "example.tarnwick.LR.DesignFactory/3"
Q_DECLARE_INTERFACE(ui::DesignFactory, TARNWICK_DESIGN_FACTORY_IID)
