// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the Design window's module.
#include "ui/design/design_factory.hpp"
#include "ui/design/design_window.hpp"
#include "ui/design/sheet_file.hpp"

#include <QObject>

namespace ui {

// Gives the program that loads this module its one DesignFactory, passing each request on to
// DesignWindow or to writeSheetOf. The plugin keeps no state of its own, so windows and sheets are
// independent of each other here.
class DesignPlugin : public QObject, public DesignFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARNWICK_DESIGN_FACTORY_IID)
    Q_INTERFACES(ui::DesignFactory)

public:
    QWidget* createWindow(QWidget* mainWindow, CalculationSource& inputs) override {
        return new DesignWindow(mainWindow, inputs);
    }
    void openDesignFile(QWidget* window, const QString& path) override {
        // A null window, or one that is not a DesignWindow, is passed over without a message.
        if (auto* design = qobject_cast<DesignWindow*>(window)) {
            design->openDesignInstead(path);
        }
    }
    QString writeSheet(const QString& designFile, const QString& pdfPath) override {
        return writeSheetOf(designFile, pdfPath);
    }
};

} // namespace ui

#include "design_plugin.moc"
