// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/calculation_source.hpp"

#include <QString>

class QWidget;

namespace ui {

// Opens the one Design window of `mainWindow`, or brings it to the front. The first call loads
// the window's module; when that fails, an error box says why. The window closes with the main
// window.
void openDesignWindow(QWidget* mainWindow, CalculationSource& inputs,
                      const QString& designFile = {});

// Writes the design sheet of a design file as a PDF with no window shown; why it could not,
// or an empty text.
QString writeDesignSheet(const QString& designFile, const QString& pdfPath);

} // namespace ui
