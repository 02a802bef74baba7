// SPDX-License-Identifier: GPL-3.0-or-later
// The Design window opened from the main window, with the means to find its parts and read
// its charts as a user would.
#pragma once

#include "main_window_fixture.hpp"

#include "tests/support/paint_count.hpp"

#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QTabWidget>
#include <QXYSeries>

#include <algorithm>
#include <map>

class DesignChartTest : public MainWindowTest {
protected:
    static QWidget* design() { return shownDesignWindow(); }

    bool open(const char* frequency, bool twelveDb = false) {
        if (twelveDb) {
            QTest::mouseClick(check1(), Qt::LeftButton);
        }
        type(text(1), frequency);
        type(text(2), "10");
        QTest::keyClick(window.get(), Qt::Key_D, Qt::AltModifier);
        return waitUntil([] { return design() != nullptr; }) &&
               QTest::qWaitForWindowExposed(design());
    }

    template <typename Widget> static Widget* part(const char* name) {
        Widget* widget = design() != nullptr ? design()->findChild<Widget*>(name) : nullptr;
        EXPECT_NE(widget, nullptr) << "no control " << name << " in the Design window";
        return widget;
    }

    // The chart of tab `tab` of the tabs named `tabsName`, in view and painted.
    static QChartView* shownChart(int tab, const char* tabsName = "charts") {
        auto* tabs = part<QTabWidget>(tabsName);
        tabs->setCurrentIndex(tab);
        auto* view = static_cast<QChartView*>(tabs->currentWidget());
        // Until the new range has been painted, the pointer would meet the curves where they were.
        auto* painted = new support::PaintCount(view->viewport());
        // A paint asked for now, in case the view was painted before it was counted.
        view->viewport()->update();
        EXPECT_TRUE(waitUntil([painted] { return painted->count > 0; }));
        return view;
    }

    static QXYSeries* series(QChartView* view, const QString& name) {
        for (QAbstractSeries* each : view->chart()->series()) {
            if (each->name() == name) {
                return qobject_cast<QXYSeries*>(each);
            }
        }
        ADD_FAILURE() << "no curve " << name.toStdString();
        return nullptr;
    }

    // The crosshair's readout: the two-way charts' by default, or the label named `name`.
    static QString readout(const char* name = "readout") { return part<QLabel>(name)->text(); }

    // The readout's frequency, in Hz.
    static double readoutHertz(const char* name = "readout") {
        const QString head = readout(name).section(':', 0, 0);
        const double number = head.section(' ', 1, 1).toDouble();
        return head.endsWith(" kHz") ? number * 1e3 : number;
    }

    // Each curve's value as the readout gives it.
    static std::map<QString, double> readoutValues(const char* name = "readout") {
        std::map<QString, double> values;
        for (const QString& part : readout(name).section(": ", 1).split(", ")) {
            values[part.section(' ', 0, -3)] = part.section(' ', -2, -2).toDouble();
        }
        return values;
    }

    // Moves the pointer over the plot at `hertz`, and says where in the view's viewport.
    static QPoint pointAt(QChartView* view, double hertz, const char* readoutName = "readout") {
        QXYSeries* sum = series(view, "Sum");
        EXPECT_NE(sum, nullptr);
        if (sum == nullptr) {
            return {};
        }
        const double middle =
            (view->chart()->plotArea().top() + view->chart()->plotArea().bottom()) / 2;
        const QPointF place(view->chart()->mapToPosition(QPointF(hertz, 0), sum).x(), middle);
        const QPoint at = view->mapFromScene(view->chart()->mapToScene(place));
        QTest::mouseMove(view->viewport(), at);
        EXPECT_TRUE(waitUntil([readoutName] { return !readout(readoutName).isEmpty(); }));
        return at;
    }

    // Clicks the legend entry that reads `label`; false where the legend has none.
    static bool clickLegendEntry(QChartView* view, const QString& label) {
        for (QGraphicsItem* item : view->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (text != nullptr && text->toPlainText() == label) {
                const QPointF centre = text->sceneBoundingRect().center();
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  view->mapFromScene(centre));
                return true;
            }
        }
        return false;
    }

    // The frequency labels drawn under the plot: the axis's own are kept for their room but
    // not shown.
    static QStringList frequencyLabels(QChartView* view) {
        QStringList texts;
        for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder)) {
            auto* label = dynamic_cast<QGraphicsTextItem*>(item);
            if (label != nullptr && label->isVisible() && label->defaultTextColor().alpha() > 0 &&
                label->toPlainText() != "Frequency (Hz)" &&
                label->scenePos().y() >=
                    view->chart()->mapToScene(view->chart()->plotArea().bottomLeft()).y() - 1 &&
                label->sceneBoundingRect().bottom() <
                    view->chart()->mapToScene(view->chart()->plotArea().bottomLeft()).y() + 40) {
                texts << label->toPlainText();
            }
        }
        std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
            const auto hertz = [](QString t) {
                const double scale = t.endsWith('k') ? 1e3 : 1;
                t.remove('k');
                return t.toDouble() * scale;
            };
            return hertz(a) < hertz(b);
        });
        return texts;
    }
};
