// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/calculation_inputs.hpp"

#include <QMetaObject>

#include <functional>

class QObject;

namespace ui {

// What a window that follows the main window reads from it: the inputs Calculate reads, and
// word whenever one of them changes. The main window connects its own boxes and choices, by
// their types, so a renamed or replaced control cannot silently stop the following.
class CalculationSource {
public:
    virtual ~CalculationSource() = default;

    virtual CalculationInputs calculationInputs() const = 0;
    // Puts `inputs` into the boxes and choices, as typed and chosen, as when a design file is
    // opened; the decimal separator stays the user's.
    virtual void setCalculationInputs(const CalculationInputs& inputs) = 0;
    // Calls `changed` after each change of an input, until `receiver` is deleted.
    virtual QMetaObject::Connection whenInputsChange(QObject* receiver,
                                                     std::function<void()> changed) = 0;
};

} // namespace ui
