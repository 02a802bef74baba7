// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the Design window's module.
#include "ui/design/design_factory.hpp"
#include "ui/design/design_window.hpp"

#include <QObject>

namespace ui {

class DesignPlugin : public QObject, public DesignFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARNWICK_DESIGN_FACTORY_IID)
    Q_INTERFACES(ui::DesignFactory)

public:
    QWidget* createWindow(QWidget* mainWindow, CalculationSource& inputs) override {
        return new DesignWindow(mainWindow, inputs);
    }
};

} // namespace ui

#include "design_plugin.moc"
