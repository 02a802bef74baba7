// SPDX-License-Identifier: GPL-3.0-or-later
// The Design window on the screens people have: its first size within the screen's available
// area, and every control, label and axis label whole at that size. Each screen is an
// offscreen screen of its own size and scale, in a run of this test program of its own.
#include "main_window_fixture.hpp"

#include <QAbstractButton>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Where the Design window goes against the main window: beside it on either side where the
// screen has room for it, anywhere whole on the screen where it has not.
enum class Side { Right, Left, Anywhere };

struct Screen {
    const char* name;
    int width;
    int height;
    const char* scale;
    const char* frequency = "1000";
    const char* resistance = "10";
    bool mainAtRightEdge = false;
    Side side = Side::Anywhere;
    int ways = 2;         // a board of its points from 300 Hz, chosen in the Design window
    int dbPerOctave = 24; // 48: chosen in the Design window, whose table then has the pairs
};

const Screen screens[] = {
    {"FullHdScale1", 1920, 1080, "1", "1000", "10", false, Side::Right},
    {"FullHdScale1MainWindowRight", 1920, 1080, "1", "1000", "10", true, Side::Left},
    {"FullHdScale1_5", 1920, 1080, "1.5"},
    {"FullHdScale1_5MainWindowRight", 1920, 1080, "1.5", "1000", "10", true},
    {"FullHdScale2", 1920, 1080, "2"},
    {"Laptop1366x768", 1366, 768, "1"},
    {"Laptop1366x768Scale1_5", 1366, 768, "1.5"},
    // Numbers of three hundred digits in fixed form, and a frequency too small for it.
    {"Laptop1366x768HugeFrequency", 1366, 768, "1", "1e300", "3.3e-300"},
    {"Laptop1366x768TinyFrequency", 1366, 768, "1", "1e-308", "3.3e5"},
    // Both series at E192: the longest part values.
    {"FullHdScale1E192", 1920, 1080, "1", "1234.5", "10"},
    // At 12 dB, the status line's two sentences.
    {"Laptop1366x768TwelveDb", 1366, 768, "1", "2500", "4.7"},
    // Boards, whose inputs take more rows.
    {"FullHdScale1FourWays", 1920, 1080, "1", "1000", "10", false, Side::Right, 4},
    {"FullHdScale2FourWays", 1920, 1080, "2", "1000", "10", false, Side::Anywhere, 4},
    {"Laptop1366x768ThreeWays", 1366, 768, "1", "1000", "10", false, Side::Anywhere, 3},
    {"Laptop1366x768Scale1_5FourWays", 1366, 768, "1.5", "1000", "10", false, Side::Anywhere, 4},
    // At 48 dB/octave, the table's pair columns and four Qs a section.
    {"FullHdScale1FortyEightDb", 1920, 1080, "1", "1000", "10", false, Side::Right, 2, 48},
    {"FullHdScale1_5FortyEightDb", 1920, 1080, "1.5", "1000", "10", false, Side::Anywhere, 2, 48},
    {"FullHdScale2FortyEightDb", 1920, 1080, "2", "1000", "10", false, Side::Anywhere, 2, 48},
    {"Laptop1366x768FortyEightDb", 1366, 768, "1", "2500", "4.7", false, Side::Anywhere, 2, 48},
};

// GoogleTest finds this by argument type and prints the case's name in place of the bytes of the
// struct.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

// Set to "1" for the second run. Without it the second run would start a third, and so on.
const char* const onScreenVariable = "TARNWICK_DESIGN_ON_SCREEN";

// The texts a chart draws, its axis labels and legend entries among them.
QStringList chartTexts(QChartView* view) {
    // Hidden items are left out, so a label that the chart has put away does not count towards the
    // number of texts.
    QStringList texts;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            text != nullptr && text->isVisible()) {
            texts << text->toPlainText();
        }
    }
    return texts;
}

// Looks for three full stops as well as the single ellipsis character U+2026, since a text can be
// shortened with either.
bool elided(const QString& text) {
    return text.contains("...") || text.contains(QChar(0x2026));
}

class DesignOnScreen : public MainWindowTest, public testing::WithParamInterface<Screen> {};

TEST_P(DesignOnScreen, FirstSizeIsWithinTheScreenAndNothingIsElided) {
    if (qEnvironmentVariableIsEmpty(onScreenVariable)) {
        // Runs this test again on an offscreen screen of the case's size and scale.
        QTemporaryDir folder;
        QFile config(folder.filePath("screen.json"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QString(R"({"windowFrameMargins": true, "screens": [{"name": "screen",
            "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,
            "dpr": 1}]})")
                         .arg(GetParam().width)
                         .arg(GetParam().height)
                         .toUtf8());
        config.close();
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
        environment.insert("QT_SCALE_FACTOR", GetParam().scale);
        environment.insert(onScreenVariable, "1");
        run.setProcessEnvironment(environment);
        run.start(QCoreApplication::applicationFilePath(),
                  {QString("--gtest_filter=Screens/"
                           "DesignOnScreen.FirstSizeIsWithinTheScreenAndNothingIsElided/") +
                   GetParam().name});
        ASSERT_TRUE(run.waitForFinished(support::childTestWaitMs));
        const QString output = QString::fromUtf8(run.readAllStandardOutput());
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }

    const QRect available = window->screen()->availableGeometry();
    ASSERT_EQ(available.width(), qRound(GetParam().width / QString(GetParam().scale).toDouble()));
    if (GetParam().mainAtRightEdge) {
        window->move(available.right() + 1 - window->frameGeometry().width(), available.top());
    }
    if (QString(GetParam().name).endsWith("TwelveDb")) {
        QTest::mouseClick(check1(), Qt::LeftButton);
    }
    type(text(1), GetParam().frequency);
    type(text(2), GetParam().resistance);
    QTest::keyClick(window.get(), Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([] { return shownDesignWindow() != nullptr; }));
    QWidget* design = shownDesignWindow();
    ASSERT_TRUE(waitUntilExposed(design));
    ASSERT_TRUE(waitUntil([] { return !designStatus().contains("working"); }));
    QTest::qWait(50);

    if (QString(GetParam().name).endsWith("E192")) {
        for (const char* name : {"resistorSeries", "capacitorSeries"}) {
            auto* series = design->findChild<QComboBox*>(name);
            ASSERT_NE(series, nullptr);
            series->setCurrentIndex(series->findText("E192"));
        }
        // The parts' cells are there at once; the spread of E192 builds is not waited for.
        QTest::qWait(50);
    }
    if (GetParam().dbPerOctave == 48) {
        auto* alignment = design->findChild<QComboBox*>("designAlignment");
        ASSERT_NE(alignment, nullptr);
        alignment->setFocus();
        QTest::keyClick(alignment, Qt::Key_End);
        const QString title =
            QString("Crossovers for %1 Hz, 48 dB/octave").arg(GetParam().frequency);
        ASSERT_TRUE(waitUntil([&title] {
            const QString status = designStatus();
            return status.startsWith(title) && !status.contains("working");
        })) << designStatus().toStdString();
        QTest::qWait(50);
    }
    const bool board = GetParam().ways > 2;
    if (board) {
        auto* ways = design->findChild<QComboBox*>("designWays");
        ASSERT_NE(ways, nullptr);
        ways->setFocus();
        for (int more = 2; more < GetParam().ways; ++more) {
            QTest::keyClick(ways, Qt::Key_Down);
        }
        ASSERT_TRUE(waitUntil(
            [design] { return design->findChild<QLabel*>("status")->text().startsWith("A "); }));
        QTest::qWait(50);
    }
    const QRect main = window->frameGeometry();
    const QRect placed = design->frameGeometry();
    if (GetParam().side == Side::Right) {
        EXPECT_GE(placed.left(), main.right()) << "not right of the main window";
    } else if (GetParam().side == Side::Left) {
        EXPECT_LE(placed.right(), main.left()) << "not left of the main window";
    }
    // Every cell of the table whole.
    auto* builds = design->findChild<QTableView*>("builds");
    ASSERT_NE(builds, nullptr);
    for (int row = 0; row < builds->model()->rowCount(); ++row) {
        for (int column = 0; column + 1 < builds->model()->columnCount(); ++column) {
            const QString cell = builds->model()->index(row, column).data().toString();
            EXPECT_LE(builds->fontMetrics().horizontalAdvance(cell) + 6,
                      builds->columnWidth(column))
                << "row " << row << " column " << column << ": " << cell.toStdString();
        }
    }
    // Sentences apart in the status line.
    const QString status = design->findChild<QLabel*>("status")->text();
    EXPECT_FALSE(status.contains(QRegularExpression("\\.[A-Za-z]"))) << status.toStdString();
    EXPECT_FALSE(status.contains(QRegularExpression("[^.)…] High pass"))) << status.toStdString();

    EXPECT_TRUE(available.contains(design->frameGeometry()))
        << "frame " << design->frameGeometry().width() << " x " << design->frameGeometry().height()
        << " at " << design->frameGeometry().x() << ", " << design->frameGeometry().y() << " on "
        << available.width() << " x " << available.height();

    // Every control in view and whole.
    for (QWidget* control : design->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(design) || control->inherits("QScrollBar") ||
            control->parentWidget()->inherits("QAbstractScrollArea") ||
            qobject_cast<QAbstractScrollArea*>(control->parentWidget()->parentWidget()) !=
                nullptr) {
            continue;
        }
        const QRect inWindow(control->mapTo(design, QPoint(0, 0)), control->size());
        EXPECT_TRUE(design->rect().contains(inWindow))
            << control->metaObject()->className() << " " << control->objectName().toStdString()
            << " reaches beyond the window";
        if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && !label->wordWrap()) {
            for (const QString& line : label->text().remove('&').split('\n')) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(line),
                          label->contentsRect().width())
                    << label->objectName().toStdString() << ": " << line.toStdString();
            }
        }
        if (qobject_cast<QAbstractButton*>(control) != nullptr ||
            qobject_cast<QComboBox*>(control) != nullptr) {
            EXPECT_GE(control->width(), control->minimumSizeHint().width())
                << control->objectName().toStdString();
        }
    }
    EXPECT_LE(design->minimumSizeHint().width(), available.width()) << "the least width";
    if (board) {
        // The board's tabs whole: the tree, the chains and the schematic.
        auto* sides = design->findChild<QTabWidget*>("boardSides");
        ASSERT_NE(sides, nullptr);
        ASSERT_EQ(sides->count(), 3);
        EXPECT_LE(sides->tabBar()->sizeHint().width(), sides->tabBar()->width());
        // The charts of every band whole, with a plot one can read off.
        auto* charts = design->findChild<QTabWidget*>("boardCharts");
        ASSERT_NE(charts, nullptr);
        for (int tab = 0; tab < charts->count(); ++tab) {
            charts->setCurrentIndex(tab);
            auto* view = static_cast<QChartView*>(charts->widget(tab));
            QTest::qWait(50);
            EXPECT_GE(view->chart()->plotArea().height(), 0.25 * design->height())
                << "plot " << view->chart()->plotArea().height() << " of " << design->height();
            const QStringList texts = chartTexts(view);
            EXPECT_GE(texts.size(), 8) << view->objectName().toStdString();
            for (const QString& text : texts) {
                EXPECT_FALSE(elided(text))
                    << view->objectName().toStdString() << ": " << text.toStdString();
            }
        }
        return;
    }
    // The five best builds in view without scrolling, and the plot at least 0.4 of the window's
    // height.
    auto* table = design->findChild<QTableView*>("builds");
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->viewport()->height(), 5 * table->verticalHeader()->defaultSectionSize())
        << "the table shows " << table->viewport()->height() << " px of rows";
    auto* level = design->findChild<QChartView*>("levelChart");
    ASSERT_NE(level, nullptr);
    EXPECT_GE(level->chart()->plotArea().height(), 0.4 * design->height())
        << "plot " << level->chart()->plotArea().height() << " of " << design->height();
    // The spread panel's every line in view, without scrolling.
    auto* spread = design->findChild<QLabel*>("spread");
    ASSERT_NE(spread, nullptr);
    auto* spreadFrame = qobject_cast<QAbstractScrollArea*>(spread->parentWidget()->parentWidget());
    ASSERT_NE(spreadFrame, nullptr);
    EXPECT_GE(spreadFrame->viewport()->height(), spread->sizeHint().height())
        << spread->text().toStdString();
    auto* tabs = design->findChild<QTabWidget*>("charts");
    EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->tabBar()->width());

    // Each chart's axis labels and legend whole, with room for a few of them.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        auto* view = static_cast<QChartView*>(tabs->widget(tab));
        QTest::qWait(50);
        const QStringList texts = chartTexts(view);
        EXPECT_GE(texts.size(), 8) << view->objectName().toStdString();
        for (const QString& text : texts) {
            EXPECT_FALSE(elided(text))
                << view->objectName().toStdString() << ": " << text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DesignOnScreen, testing::ValuesIn(screens), byName);

} // namespace
