// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modal_watcher.hpp"
#include "ui/main/main_window.hpp"
#include "waiting.hpp"
#include <QLineEdit>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

// A named way of acting on a target, as the parameter of a test that runs once for each way.
template <typename Target> struct NamedAction {
    const char* name;
    void (*act)(Target);
};

// Names each case of a parameterised test by its parameter's `name`, so that test names stay
// the same from build to build.
inline constexpr auto byName = [](const auto& info) { return std::string(info.param.name); };

// Readable failure messages for Qt strings.
// The Design windows on screen: one once it has opened, none once it has closed.
inline QList<QWidget*> designWindows() {
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "design" && widget->isVisible()) {
            found << widget;
        }
    }
    return found;
}

inline QWidget* shownDesignWindow() {
    const QList<QWidget*> found = designWindows();
    return found.size() == 1 ? found.front() : nullptr;
}

// What the Design window's status line says of the design shown, with where its spread is: the
// first line of the line's tooltip, which stays the design's while a command's message holds
// the line.
inline QString designStatus() {
    const QWidget* design = shownDesignWindow();
    const auto* status = design != nullptr ? design->findChild<QLabel*>("status") : nullptr;
    return status != nullptr ? status->toolTip().section('\n', 0, 0) : QString();
}

// The two-way's final spread is in: the design's status no longer says it is worked out, even
// while the status line tells what a command did, and no cell of the table holds the
// placeholder for a figure still to come.
inline bool twoWaySpreadFinal() {
    const QWidget* design = shownDesignWindow();
    const auto* table =
        design != nullptr ? design->findChild<QAbstractItemView*>("builds") : nullptr;
    if (table == nullptr || designStatus().contains("working")) {
        return false;
    }
    const QAbstractItemModel* model = table->model();
    bool spread = false;
    for (int column = 0; column < model->columnCount(); ++column) {
        spread = spread ||
                 model->headerData(column, Qt::Horizontal).toString().startsWith("ripple 5/50/95");
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, column).data().toString() == "…") {
                return false;
            }
        }
    }
    return spread;
}

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// The real main window, shown and active, with a watcher that fails the test when a modal
// window opens that the test did not expect.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test starts from the windows' first choices, whatever an earlier one left.
        QSettings().clear();
        window = std::make_unique<ui::MainWindow>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(waitUntilActive(window.get()));
    }

    void TearDown() override {
        for (const QString& text : watcher.unexpected()) {
            ADD_FAILURE() << "unexpected modal window: " << text.toStdString();
        }
        EXPECT_EQ(watcher.pending(), 0u) << "an expected modal window did not open";
        QApplication::closeAllWindows();
        window.reset();
        QTest::qWait(0);
    }

    template <typename Widget> Widget* child(const char* name) const {
        auto* widget = window->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << "no control " << name;
        return widget;
    }

    QLineEdit* text(int number) const {
        return child<QLineEdit>(QString("Text%1").arg(number).toUtf8().constData());
    }
    QLineEdit* hintLine() const { return child<QLineEdit>("Text5"); }
    QPlainTextEdit* results() const { return child<QPlainTextEdit>("Text4"); }
    QLabel* label(const char* name) const { return child<QLabel>(name); }
    QCheckBox* check1() const { return child<QCheckBox>("Check1"); }
    QRadioButton* option(int number) const {
        return child<QRadioButton>(number == 1 ? "Option1" : "Option2");
    }
    QPushButton* command(int number) const {
        return child<QPushButton>(number == 1 ? "Command1" : "Command2");
    }

    // The one visible picture box, by name; empty when none or more than one is visible.
    QString visibleSchematic() const {
        QString visible;
        for (const char* name : {"lopass", "hipass", "lp12", "hp12"}) {
            if (child<QWidget>(name)->isVisible()) {
                if (!visible.isEmpty()) {
                    return {};
                }
                visible = name;
            }
        }
        return visible;
    }

    // Moves the mouse onto a control from the bare background, so that it is a real move even
    // when the pointer already stood there.
    void hover(QWidget* control, QPoint at = {}) const {
        QTest::mouseMove(window->centralWidget(), QPoint(415, 100));
        QTest::mouseMove(control, at.isNull() ? control->rect().center() : at);
    }

    // Runs the program's event loop, calling `start` from within it, until something ends the
    // loop or the patient limit passes. Returns the loop's exit status, or nothing when it timed
    // out.
    static std::optional<int> runEventLoop(const std::function<void()>& start) {
        QTimer starter;
        starter.setSingleShot(true);
        QObject::connect(&starter, &QTimer::timeout, start);
        starter.start(0);
        bool timedOut = false;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        limit.start(support::patientWaitMs);
        const int status = QApplication::exec();
        // Closing the last window also posts a quit of its own; it must not end a later loop.
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
        return timedOut ? std::nullopt : std::optional<int>(status);
    }

    // Closes the Design window by the program's Exit or by the window's own close key, its
    // design never saved: the question is answered at once with Discard.
    void closeDiscarding(QWidget* design, bool quit) {
        watcher.expectMessageBox(QMessageBox::Discard);
        if (quit) {
            EXPECT_EQ(runEventLoop([this] { QTest::mouseClick(command(2), Qt::LeftButton); }), 0);
        } else {
            QTest::keyClick(design, Qt::Key_W, Qt::ControlModifier);
        }
    }

    // Types text into a box as a user would, one key at a time.
    static void type(QWidget* box, const QString& typed) { QTest::keyClicks(box, typed); }

    ModalWatcher watcher;
    std::unique_ptr<ui::MainWindow> window;
};
