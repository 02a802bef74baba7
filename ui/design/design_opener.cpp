// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_opener.hpp"

#include "ui/design/design_factory.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMessageBox>
#include <QPluginLoader>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

const char* const moduleName = "tarnwick-design";

// Beside the program in the build tree; in the library folder of the install tree.
QStringList moduleFolders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, QDir::cleanPath(programFolder + '/' + TARNWICK_DESIGN_MODULE_FOLDER)};
}

// The loaded module's factory, or the reason there is none. A module stays loaded once it is.
DesignFactory* loadFactory(QString& whyNot) {
    static DesignFactory* factory = nullptr;
    if (factory != nullptr) {
        return factory;
    }
    QStringList reasons;
    for (const QString& folder : moduleFolders()) {
        QPluginLoader loader(folder + '/' + moduleName);
        if (QObject* instance = loader.instance()) {
            factory = qobject_cast<DesignFactory*>(instance);
            if (factory != nullptr) {
                return factory;
            }
            reasons << loader.fileName() + " is not the Design window's module.";
        } else if (!loader.fileName().isEmpty()) {
            reasons << loader.errorString();
        }
    }
    whyNot = reasons.isEmpty() ? QString("Its module %1 is in none of: %2.")
                                     .arg(moduleName, moduleFolders().join(", "))
                               : reasons.join('\n');
    return nullptr;
}

// Keeps the main window's one Design window, and closes it when the main window closes.
class DesignKeeper : public QObject {
public:
    explicit DesignKeeper(QWidget* mainWindow)
        : QObject(mainWindow) {
        setObjectName("designKeeper");
        mainWindow->installEventFilter(this);
    }
    ~DesignKeeper() override { delete window_; }

    QPointer<QWidget> window_;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A Design window that keeps its unsaved design open (Cancel) keeps the main window
        // open too.
        if (event->type() == QEvent::Close && window_ != nullptr && window_->isVisible() &&
            !window_->close()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

void openDesignWindow(QWidget* mainWindow, CalculationSource& inputs, const QString& designFile) {
    // A plain QObject lookup: findChild<T> wants T to have Q_OBJECT, which the keeper needs not.
    QString whyNot;
    auto* keeper = dynamic_cast<DesignKeeper*>(
        mainWindow->findChild<QObject*>("designKeeper", Qt::FindDirectChildrenOnly));
    if (keeper != nullptr && keeper->window_ != nullptr && keeper->window_->isVisible()) {
        keeper->window_->raise();
        keeper->window_->activateWindow();
        if (!designFile.isEmpty()) {
            loadFactory(whyNot)->openDesignFile(keeper->window_, designFile);
        }
        return;
    }
    DesignFactory* factory = loadFactory(whyNot);
    if (factory == nullptr) {
        QMessageBox box(QMessageBox::Critical, "Error",
                        "The Design window cannot be opened.\n" + whyNot, QMessageBox::Ok,
                        mainWindow);
        box.setAccessibleName("Error");
        box.setAccessibleDescription(box.text());
        box.exec();
        return;
    }
    if (keeper == nullptr) {
        keeper = new DesignKeeper(mainWindow);
    }
    keeper->window_ = factory->createWindow(mainWindow, inputs);
    keeper->window_->show();
    if (!designFile.isEmpty()) {
        factory->openDesignFile(keeper->window_, designFile);
    }
}

QString writeDesignSheet(const QString& designFile, const QString& pdfPath) {
    QString whyNot;
    DesignFactory* factory = loadFactory(whyNot);
    return factory == nullptr ? "The design sheet cannot be drawn.\n" + whyNot
                              : factory->writeSheet(designFile, pdfPath);
}

} // namespace ui
