// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the charts of a board of three or four ways: the crosshair against the board model's
// response at the crosshair's own frequency, moved by the keys and the pointer, its readout,
// the legend that hides curves, the marks at the points, the zoom and the Sum chart's band,
// kept dimmed while a new spread is worked out.
#include "design_fixture.hpp"

#include "calc/board.hpp"
#include "calc/board_request.hpp"
#include "calc/board_response.hpp"
#include "calc/board_spread.hpp"
#include "calc/design_file.hpp"

#include <QAccessible>
#include <QApplication>
#include <QAreaSeries>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QTemporaryDir>
#include <QValueAxis>

#include <cmath>
#include <numbers>
#include <variant>

namespace {

using calc::Alignment;

const char* const readoutName = "boardReadout";

// The charts sample a board every 48th of an octave, the points among the samples, and draw
// straight lines between samples on the logarithmic axis.
const double sampleStep = std::log(2.0) / 48;
// Two decimals shown.
const double shownRounding = 0.005;

// Points three and two octaves apart, so that Page Up reaches each one exactly; parts from
// E24 and E12.
const calc::BoardInputs threeWay = [] {
    calc::BoardInputs inputs;
    inputs.pointsHertz = {250, 2000};
    inputs.alignments = {Alignment::TwentyFourDb};
    inputs.series = calc::PartSeries{calc::Series::E24, calc::Series::E12};
    return inputs;
}();
// Every alignment, levels and an inversion asked for beside the 12 dB point's own.
const calc::BoardInputs fourWay = [] {
    calc::BoardInputs inputs = threeWay;
    inputs.pointsHertz = {200, 800, 3200};
    inputs.alignments = {Alignment::TwelveDb, Alignment::TwentyFourDb, Alignment::FortyEightDb};
    inputs.levelsDb = {0, -3, 0, -6};
    inputs.invertedBands = {3};
    return inputs;
}();

// The board as the window builds it, without the spread of its real parts.
calc::Board boardOf(const calc::BoardInputs& inputs) {
    auto request = std::get<calc::BoardRequest>(calc::boardRequest(inputs));
    request.tolerances.reset();
    return std::get<calc::Board>(calc::buildBoard(request));
}

// Half a unit of the last figure of a frequency in the readout: "253.6 Hz", "3.2000 kHz",
// "32.000 kHz".
double shownHertzSlack(double hertz) {
    const double unit = hertz < 1e3 ? 0.1 : std::pow(10.0, std::floor(std::log10(hertz)) - 4);
    return unit / 2 * (1 + 1e-9);
}

QString bandName(const calc::Board& board, std::size_t band) {
    return QString("Band %1%2")
        .arg(band + 1)
        .arg(board.request.inverted[band] ? " (inverted)" : "");
}

class DesignBoardChartTest : public DesignChartTest {
protected:
    // Opens the Design window on a design file of the board, as a user opens one.
    bool openBoard(const calc::BoardInputs& inputs) {
        calc::DesignDocument document;
        document.board = inputs;
        const QString path = folder_.filePath("board.tarnwick");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        file.write(QByteArray::fromStdString(calc::designFileText(document)));
        file.close();
        window->openDesignFile(path);
        return waitUntil([] { return design() != nullptr; }) &&
               QTest::qWaitForWindowExposed(design()) &&
               waitUntil([] { return part<QLabel>("status")->text().startsWith("Opened"); });
    }

    // The Level chart (0) or the Sum chart (1), in view.
    static QChartView* boardChart(int tab) { return shownChart(tab, "boardCharts"); }

    // Tab pressed from the board's tree until the chart in view has the keyboard.
    static bool tabToChart(QChartView* view) {
        auto* tree = part<QWidget>("boardView");
        tree->setFocus();
        if (!waitUntil([tree] { return tree->hasFocus(); })) {
            return false;
        }
        for (int presses = 0; presses < 20 && !view->hasFocus(); ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return view->hasFocus();
    }

    // Each curve the readout should name, with the model's level at `hertz`.
    static std::map<QString, double> modelReadings(const calc::Board& board, int tab,
                                                   double hertz) {
        const double at[] = {hertz};
        const std::vector<calc::BoardResponseRow> rows = calc::sampleBoard(board, at);
        std::map<QString, double> readings;
        if (rows.size() != 1) {
            ADD_FAILURE() << "no response at " << hertz << " Hz";
            return readings;
        }
        readings["Sum"] = rows[0].sumDb;
        for (std::size_t b = 0; tab == 0 && b < rows[0].bandDb.size(); ++b) {
            readings[bandName(board, b)] = rows[0].bandDb[b];
        }
        return readings;
    }

    // How far the straight line between samples h apart (in ln f) may stray from each curve
    // near `hertz`: at most h²/8 times the curve's bend |d²L/d(ln f)²|, which is taken from the
    // model at eighths of h over a sample's width either side.
    static std::map<QString, double> interpolationSlack(const calc::Board& board, int tab,
                                                        double hertz) {
        const double step = sampleStep / 8;
        std::vector<std::map<QString, double>> around;
        for (int k = -9; k <= 9; ++k) {
            around.push_back(modelReadings(board, tab, hertz * std::exp(k * step)));
        }
        std::map<QString, double> slack;
        for (const auto& [name, value] : around.front()) {
            double bend = 0;
            for (std::size_t k = 1; k + 1 < around.size(); ++k) {
                const double second =
                    around[k - 1].at(name) - 2 * around[k].at(name) + around[k + 1].at(name);
                bend = std::max(bend, std::fabs(second) / (step * step));
            }
            slack[name] = sampleStep * sampleStep / 8 * bend;
        }
        return slack;
    }

    // The readout names exactly the curves of `expected`, each at its value within `slack`
    // and the rounding of two decimals.
    static void expectReadout(const std::map<QString, double>& expected,
                              const std::map<QString, double>& slack) {
        const std::map<QString, double> values = readoutValues(readoutName);
        EXPECT_EQ(values.size(), expected.size()) << readout(readoutName).toStdString();
        for (const auto& [name, value] : expected) {
            ASSERT_EQ(values.count(name), 1u)
                << name.toStdString() << " in " << readout(readoutName).toStdString();
            ASSERT_EQ(slack.count(name), 1u) << name.toStdString();
            EXPECT_NEAR(values.at(name), value, slack.at(name) + shownRounding)
                << name.toStdString();
        }
    }

    QTemporaryDir folder_;
};

using Press = std::pair<Qt::Key, Qt::KeyboardModifiers>;

QList<Press> times(int count, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    return QList<Press>(count, Press{key, modifiers});
}

struct KeyCase {
    const char* name;
    const calc::BoardInputs* board;
    int tab; // 0 the Level chart, 1 the Sum chart
    QList<Press> keys;
    double hertz; // where the keys leave the crosshair: from the first point, held in the span
    bool betweenSamples;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

const KeyCase keyCases[] = {
    {"ThreeWayLevelsAtTheFirstPoint", &threeWay, 0, {}, 250, false},
    {"ThreeWayLevelsAFortyEighthAbove", &threeWay, 0, times(1, Qt::Key_Right),
     250 * std::exp2(1.0 / 48), true},
    {"ThreeWayLevelsAtTheSecondPoint", &threeWay, 0, times(3, Qt::Key_PageUp), 2000, false},
    {"ThreeWaySumASixthAbove", &threeWay, 1, times(1, Qt::Key_Right, Qt::ShiftModifier),
     250 * std::exp2(1.0 / 6), true},
    {"ThreeWaySumAtTheSecondPoint", &threeWay, 1, times(3, Qt::Key_PageUp), 2000, false},
    {"FourWayLevelsAtTheSecondPoint", &fourWay, 0, times(2, Qt::Key_PageUp), 800, false},
    {"FourWayLevelsAtTheThirdPoint", &fourWay, 0, times(4, Qt::Key_PageUp), 3200, false},
    {"FourWayLevelsBackFromTheThirdPoint", &fourWay, 0,
     times(4, Qt::Key_PageUp) + times(3, Qt::Key_Left), 3200 * std::exp2(-3.0 / 48), true},
    {"FourWaySumBetweenPoints", &fourWay, 1, times(1, Qt::Key_PageUp) + times(1, Qt::Key_Right),
     400 * std::exp2(1.0 / 48), true},
    {"FourWayLevelsHeldAtTheTop", &fourWay, 0, times(9, Qt::Key_PageUp), 32000, false},
    {"FourWaySumHeldAtTheBottom", &fourWay, 1, times(5, Qt::Key_PageDown), 20, false},
    {"FourWayHomeGoesBackToTheFirstPoint", &fourWay, 0,
     times(2, Qt::Key_PageUp) + times(1, Qt::Key_Home), 200, false},
};

class BoardCrosshairKeys : public DesignBoardChartTest,
                           public testing::WithParamInterface<KeyCase> {};

TEST_P(BoardCrosshairKeys, ReadEveryCurveAtTheCrosshairAsTheModelHasItThere) {
    const KeyCase& c = GetParam();
    const calc::Board board = boardOf(*c.board);
    if (c.betweenSamples) {
        // As the charts sample the board: the case is where a snap to a sample would show.
        const double lowest = board.points.front().request.target.frequencyHz / 10;
        const double highest = board.points.back().request.target.frequencyHz * 10;
        const std::vector<double> samples =
            calc::boardSweep(calc::Sweep{lowest, highest, 48}, board);
        for (const double sample : samples) {
            ASSERT_GT(std::fabs(std::log(sample / c.hertz)), sampleStep / 5) << sample << " Hz";
        }
    }
    ASSERT_TRUE(openBoard(*c.board));
    QChartView* view = boardChart(c.tab);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(tabToChart(view)) << "the chart is a stop of Tab";
    for (auto [key, modifiers] : c.keys) {
        QTest::keyClick(view, key, modifiers);
    }
    EXPECT_NEAR(readoutHertz(readoutName), c.hertz, shownHertzSlack(c.hertz))
        << readout(readoutName).toStdString();
    expectReadout(modelReadings(board, c.tab, c.hertz), interpolationSlack(board, c.tab, c.hertz));
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(part<QLabel>(readoutName))->text(QAccessible::Name),
        readout(readoutName))
        << "a screen reader reads what the window shows";
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardCrosshairKeys, testing::ValuesIn(keyCases), byName);

struct PointerCase {
    const char* name;
    const calc::BoardInputs* board;
    int tab;
    double hertz;
};

void PrintTo(const PointerCase& c, std::ostream* out) {
    *out << c.name;
}

const PointerCase pointerCases[] = {
    {"ThreeWayLevelsBetweenThePoints", &threeWay, 0, 707},
    {"ThreeWaySumNearTheSecondPoint", &threeWay, 1, 2345},
    {"FourWayLevelsOnTheSlopes", &fourWay, 0, 5000},
};

class BoardCrosshairPointer : public DesignBoardChartTest,
                              public testing::WithParamInterface<PointerCase> {};

TEST_P(BoardCrosshairPointer, FollowsThePointerAndReadsEveryCurveThere) {
    const PointerCase& c = GetParam();
    const calc::Board board = boardOf(*c.board);
    ASSERT_TRUE(openBoard(*c.board));
    QChartView* view = boardChart(c.tab);
    ASSERT_NE(view, nullptr);
    pointAt(view, c.hertz, readoutName);
    // Within a pixel of the pointer.
    const double hertz = readoutHertz(readoutName);
    auto* axis = static_cast<QLogValueAxis*>(view->chart()->axes(Qt::Horizontal).front());
    const double pixel = std::log(axis->max() / axis->min()) / view->chart()->plotArea().width();
    EXPECT_NEAR(std::log(hertz / c.hertz), 0, pixel) << readout(readoutName).toStdString();
    // The readout's frequency is rounded: the model is asked at both ends of what it may have
    // been, and the readout may lie anywhere between.
    const double rounded = shownHertzSlack(hertz);
    const std::map<QString, double> below = modelReadings(board, c.tab, hertz - rounded);
    const std::map<QString, double> above = modelReadings(board, c.tab, hertz + rounded);
    std::map<QString, double> slack = interpolationSlack(board, c.tab, hertz);
    std::map<QString, double> middle;
    for (const auto& [name, value] : below) {
        ASSERT_EQ(above.count(name), 1u) << name.toStdString();
        middle[name] = (value + above.at(name)) / 2;
        slack[name] += std::fabs(value - above.at(name)) / 2;
    }
    expectReadout(middle, slack);
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardCrosshairPointer, testing::ValuesIn(pointerCases), byName);

struct BoardCase {
    const char* name;
    const calc::BoardInputs* board;
};

void PrintTo(const BoardCase& c, std::ostream* out) {
    *out << c.name;
}

const BoardCase boardCases[] = {{"ThreeWay", &threeWay}, {"FourWay", &fourWay}};

class BoardChartMarks : public DesignBoardChartTest,
                        public testing::WithParamInterface<BoardCase> {};

// Both charts mark every point's target across the plot; the Level chart marks where the
// model puts each point's own low and high pass 6.02 dB down.
TEST_P(BoardChartMarks, MarkEveryTargetAndTheMinusSixDecibelPoints) {
    const calc::Board board = boardOf(*GetParam().board);
    ASSERT_TRUE(openBoard(*GetParam().board));
    for (int tab = 0; tab < 2; ++tab) {
        QChartView* view = boardChart(tab);
        ASSERT_NE(view, nullptr);
        for (std::size_t p = 0; p < board.points.size(); ++p) {
            QXYSeries* target = series(view, QString("Target of point %1").arg(p + 1));
            ASSERT_NE(target, nullptr);
            ASSERT_EQ(target->count(), 2);
            for (const QPointF& end : target->points()) {
                EXPECT_EQ(end.x(), board.points[p].request.target.frequencyHz);
            }
            // Across the plot.
            auto* levels = static_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).front());
            EXPECT_EQ(target->at(0).y(), levels->min());
            EXPECT_EQ(target->at(1).y(), levels->max());
        }
    }
    QXYSeries* marks = series(boardChart(0), "−6 dB points");
    ASSERT_NE(marks, nullptr);
    QList<double> expected;
    for (std::size_t p = 0; p < board.points.size(); ++p) {
        const calc::PointCrossing crossing = calc::crossingOf(board, int(p));
        for (const double hertz : {crossing.lowHertz, crossing.highHertz}) {
            if (std::isfinite(hertz)) {
                expected << hertz;
            }
        }
    }
    ASSERT_EQ(marks->count(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(marks->at(i).x() / expected[i], 1, 1e-12);
        EXPECT_NEAR(marks->at(i).y(), -20 * std::log10(2.0), 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardChartMarks, testing::ValuesIn(boardCases), byName);

TEST_F(DesignBoardChartTest, ALegendEntryHidesItsBandFromTheReadoutAndShowsItAgain) {
    ASSERT_TRUE(openBoard(threeWay));
    QChartView* view = boardChart(0);
    QXYSeries* band = series(view, "Band 2");
    ASSERT_NE(band, nullptr);
    const auto clickEntry = [view] { return clickLegendEntry(view, "Band 2"); };
    ASSERT_TRUE(clickEntry());
    EXPECT_TRUE(waitUntil([band] { return !band->isVisible(); }));
    pointAt(view, 800, readoutName);
    EXPECT_EQ(readoutValues(readoutName).count("Band 2"), 0u) << readout(readoutName).toStdString();
    EXPECT_EQ(readoutValues(readoutName).size(), 3u) << "the other bands and the sum";
    ASSERT_TRUE(clickEntry());
    EXPECT_TRUE(waitUntil([band] { return band->isVisible(); }));
    EXPECT_EQ(readoutValues(readoutName).count("Band 2"), 1u) << readout(readoutName).toStdString();
}

// A fourth way makes the curves anew: its band is read, and its legend entry answers.
TEST_F(DesignBoardChartTest, AWayMoreIsReadAndItsLegendEntryAnswers) {
    ASSERT_TRUE(openBoard(threeWay));
    auto* ways = part<QComboBox>("designWays");
    ASSERT_NE(ways, nullptr);
    ways->setFocus();
    QTest::keyClick(ways, Qt::Key_Down);
    ASSERT_TRUE(
        waitUntil([] { return part<QLabel>("status")->text().startsWith("A 4-way board"); }));
    QChartView* view = boardChart(0);
    ASSERT_TRUE(tabToChart(view));
    const auto names = [] {
        QStringList names;
        for (const auto& [name, value] : readoutValues(readoutName)) {
            names << name;
        }
        return names;
    };
    EXPECT_EQ(names(), QStringList({"Band 1", "Band 2", "Band 3", "Band 4", "Sum"}))
        << readout(readoutName).toStdString();
    QXYSeries* band = series(view, "Band 4");
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(clickLegendEntry(view, "Band 4"));
    EXPECT_TRUE(waitUntil([band] { return !band->isVisible(); }));
    EXPECT_EQ(names(), QStringList({"Band 1", "Band 2", "Band 3", "Sum"}))
        << readout(readoutName).toStdString();
}

TEST_F(DesignBoardChartTest, TheWheelZoomsInAroundThePointerAndADoubleClickZoomsOut) {
    ASSERT_TRUE(openBoard(threeWay));
    QChartView* view = boardChart(0);
    auto* axis = static_cast<QLogValueAxis*>(view->chart()->axes(Qt::Horizontal).front());
    ASSERT_NE(axis, nullptr);
    // From a tenth of the first point to ten times the last.
    EXPECT_NEAR(axis->min(), 25, 1e-9);
    EXPECT_NEAR(axis->max(), 20000, 1e-9);
    const QPoint place = pointAt(view, 700, readoutName);
    QWheelEvent wheel(place, view->viewport()->mapToGlobal(place), QPoint(), QPoint(0, 240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    // Two notches: the range 0.8² as wide in log frequency, still around the pointer.
    EXPECT_NEAR(std::log(axis->max() / axis->min()), 0.64 * std::log(800), 1e-6);
    EXPECT_LT(axis->min(), readoutHertz(readoutName));
    EXPECT_GT(axis->max(), readoutHertz(readoutName));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, place);
    EXPECT_NEAR(axis->min(), 25, 1e-9);
    EXPECT_NEAR(axis->max(), 20000, 1e-9);
}

// A chart's band: its area, if it has one.
QAreaSeries* areaOf(QChartView* view) {
    for (QAbstractSeries* each : view->chart()->series()) {
        if (auto* area = qobject_cast<QAreaSeries*>(each)) {
            return area;
        }
    }
    return nullptr;
}

calc::BoardInputs withTolerances(calc::BoardInputs inputs, calc::Tolerances tolerances) {
    inputs.tolerances = tolerances;
    return inputs;
}

// The band drawn is the board spread's, the 5th percentile its lower edge, the 95th its upper.
void expectBandOf(QAreaSeries* band, const calc::BoardInputs& inputs) {
    const calc::BoardSpread spread = calc::boardSpread(boardOf(inputs), *inputs.tolerances);
    const QList<QPointF> bottom = band->lowerSeries()->points();
    const QList<QPointF> top = band->upperSeries()->points();
    ASSERT_FALSE(spread.sumBand.empty());
    ASSERT_EQ(std::size_t(bottom.size()), spread.sumBand.size());
    ASSERT_EQ(std::size_t(top.size()), spread.sumBand.size());
    for (std::size_t k = 0; k < spread.sumBand.size(); ++k) {
        const calc::LevelBand& at = spread.sumBand[k];
        const auto i = qsizetype(k);
        EXPECT_EQ(bottom[i].x(), at.hertz);
        EXPECT_EQ(top[i].x(), at.hertz);
        EXPECT_NEAR(bottom[i].y(), at.p5Db, 1e-9) << at.hertz;
        EXPECT_NEAR(top[i].y(), at.p95Db, 1e-9) << at.hertz;
    }
}

// A change of the board in the window: a "1" typed after the last point, or the next capacitor
// tolerance; and the board it makes of the one opened.
struct BandChangeCase {
    const char* name;
    bool typed;
    calc::BoardInputs after;
};

void PrintTo(const BandChangeCase& c, std::ostream* out) {
    *out << c.name;
}

const calc::Tolerances opened{1, 5};

const BandChangeCase bandChangeCases[] = {
    {"ADigitTypedAfterTheLastPoint", true,
     [] {
         calc::BoardInputs inputs = withTolerances(threeWay, opened);
         inputs.pointsHertz[1] = 20001;
         return inputs;
     }()},
    {"WiderCapacitors", false, withTolerances(threeWay, {1, 10})},
};

class BoardSumBand : public DesignBoardChartTest,
                     public testing::WithParamInterface<BandChangeCase> {};

// The Sum chart draws the band of the board's final spread; the Level chart has none. After a
// change the old band stays, dimmed, until the new board's final spread replaces it.
TEST_P(BoardSumBand, StaysDimmedUntilTheNewSpreadReplacesIt) {
    const BandChangeCase& c = GetParam();
    const calc::BoardInputs before = withTolerances(threeWay, opened);
    ASSERT_TRUE(openBoard(before));
    EXPECT_EQ(areaOf(boardChart(0)), nullptr);
    QChartView* view = boardChart(1);
    QAreaSeries* band = areaOf(view);
    ASSERT_NE(band, nullptr);
    // Only the final spread draws a band.
    ASSERT_TRUE(waitUntil([band] { return band->upperSeries()->count() > 0; }));
    expectBandOf(band, before);
    const QList<QPointF> first = band->upperSeries()->points();
    if (c.typed) {
        auto* point = part<QLineEdit>("boardPoint2");
        ASSERT_NE(point, nullptr);
        point->setFocus();
        point->end(false);
        QTest::keyClick(point, Qt::Key_1);
    } else {
        QTest::keyClick(part<QComboBox>("capacitorTolerance"), Qt::Key_Down);
    }
    ASSERT_TRUE(part<QLabel>("status")->text().contains("working out"))
        << part<QLabel>("status")->text().toStdString();
    EXPECT_EQ(band->upperSeries()->points(), first);
    EXPECT_LT(band->opacity(), 1.0);
    ASSERT_TRUE(waitUntil([band] { return band->opacity() == 1.0; }));
    EXPECT_FALSE(part<QLabel>("status")->text().contains("working out"));
    expectBandOf(band, c.after);
    EXPECT_NE(band->upperSeries()->points(), first);
}

INSTANTIATE_TEST_SUITE_P(Changes, BoardSumBand, testing::ValuesIn(bandChangeCases), byName);

} // namespace
