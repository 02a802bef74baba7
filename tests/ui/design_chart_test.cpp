// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the Design window's charts: the crosshair against tarnwick-calc's response and the
// closed forms of the ideal crossover, the unwrapped phase, the frequency labels, the band
// while a new spread is worked out, the keyboard, the zoom and the legend.
#include "design_fixture.hpp"

#include <QAbstractAxis>
#include <QAccessible>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QProcess>
#include <QTabWidget>
#include <QValueAxis>

#include <cmath>
#include <numbers>

namespace {

// A case of the tables below as a failure names it: by its name.
template <typename Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The target typed, in Hz.
double hertzOf(const char* target) {
    return QString(target).toDouble();
}

// The high pass's curve: inverted at 12 dB/octave.
QString highPassName(bool twelveDb) {
    return twelveDb ? "High pass (inverted)" : "High pass";
}

QLogValueAxis* frequencyAxis(QChartView* view) {
    return static_cast<QLogValueAxis*>(view->chart()->axes(Qt::Horizontal).front());
}

// tarnwick-calc's response of build 1 at one frequency: low pass, high pass and sum in dB.
std::array<double, 3> calcLevels(const char* target, bool twelveDb, double hertz) {
    QProcess process;
    QStringList arguments = {"--frequency",
                             target,
                             "--resistance",
                             "10",
                             "--snap",
                             "E24,E12",
                             "--build",
                             "1",
                             "--response",
                             "--from",
                             QString::number(hertz, 'g', 17),
                             "--to",
                             QString::number(hertz * 1.001, 'g', 17),
                             "--points-per-octave",
                             "1"};
    if (twelveDb) {
        arguments << "--alignment"
                  << "12";
    }
    process.start(TARNWICK_CALC_PROGRAM, arguments);
    EXPECT_TRUE(process.waitForFinished(50000));
    const QStringList rows = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    EXPECT_GE(rows.size(), 2);
    const QStringList cells = rows.value(1).split(',');
    EXPECT_GE(cells.size(), 7) << rows.value(1).toStdString();
    return {cells.value(1).toDouble(), cells.value(3).toDouble(), cells.value(5).toDouble()};
}

// The ideal crossover in closed form at x = f / f0: |LP| = 1/(1 + x^n), |HP| = x^n/(1 + x^n),
// n = 2 at 12 dB and 4 at 24 dB; the sum is flat.
double idealLowDb(double x, int order) {
    return -20 * std::log10(1 + std::pow(x, order));
}

struct CrosshairCase {
    const char* name;
    const char* target;
    bool twelveDb;
    double hertz;
};

const CrosshairCase crosshairCases[] = {
    // 11.25 kHz is the top of a 1125 Hz crossover's range, and between samples of 2250 Hz's.
    {"TopEndOf1125Hz", "1125", false, 11250},   {"BetweenSamplesOf2250Hz", "2250", false, 11250},
    {"TwelveDbAt1125Hz", "1125", true, 11250},  {"BottomEndOf1000Hz", "1000", false, 100},
    {"NearTheCrossing", "1000", false, 1234.5},
};

class CrosshairReading : public DesignChartTest,
                         public testing::WithParamInterface<CrosshairCase> {};

TEST_P(CrosshairReading, ReadsEveryCurveAtThePointersFrequency) {
    const CrosshairCase& c = GetParam();
    ASSERT_TRUE(open(c.target, c.twelveDb));
    QChartView* view = shownChart(0);
    ASSERT_NE(view, nullptr);
    pointAt(view, c.hertz);
    // Within a pixel of the asked frequency, and read there, not at a sample near it.
    const double hertz = readoutHertz();
    EXPECT_NEAR(hertz / c.hertz, 1, 0.01) << readout().toStdString();
    const std::array<double, 3> build = calcLevels(c.target, c.twelveDb, hertz);
    const int order = c.twelveDb ? 2 : 4;
    const double x = hertz / hertzOf(c.target);
    const QString high = highPassName(c.twelveDb);
    const std::pair<QString, double> expected[] = {{"Low pass", build[0]},
                                                   {high, build[1]},
                                                   {"Sum", build[2]},
                                                   {"Ideal low pass", idealLowDb(x, order)},
                                                   {"Ideal high pass", idealLowDb(1 / x, order)},
                                                   {"Ideal sum", 0},
                                                   {"−6.02 dB", -20 * std::log10(2)}};
    const std::map<QString, double> values = readoutValues();
    EXPECT_EQ(values.size(), std::size(expected)) << readout().toStdString();
    for (const auto& [name, value] : expected) {
        ASSERT_EQ(values.count(name), 1u)
            << name.toStdString() << " in " << readout().toStdString();
        // Two decimals shown, and the curve straight between samples 1/48 octave apart.
        EXPECT_NEAR(values.at(name), value, 0.011) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Frequencies, CrosshairReading, testing::ValuesIn(crosshairCases), byName);

// The phase in closed form at x = f / f0, unwrapped from 0 at low frequencies: the LR4 low
// pass, high pass and sum all turn as a second-order all-pass with Q = 1/√2; the LR2 ones
// (high pass inverted) as a first-order all-pass.
double idealDegrees(double x, bool twelveDb) {
    const double turn = twelveDb ? -2 * std::atan(x) : -2 * std::atan2(std::sqrt(2) * x, 1 - x * x);
    return turn * 180 / std::numbers::pi;
}

struct PhaseCase {
    const char* name;
    const char* target;
    bool twelveDb;
};

const PhaseCase phaseCases[] = {
    {"Lr4At1000Hz", "1000", false},
    {"Lr4At2500Hz", "2500", false},
    {"Lr2At1000Hz", "1000", true},
};

class UnwrappedPhase : public DesignChartTest, public testing::WithParamInterface<PhaseCase> {};

// Sections in phase lie on one another: no curve a turn above another that is equal to it.
TEST_P(UnwrappedPhase, CurvesInPhaseCoincide) {
    const PhaseCase& c = GetParam();
    ASSERT_TRUE(open(c.target, c.twelveDb));
    QChartView* view = shownChart(1);
    const double target = hertzOf(c.target);
    const QString high = highPassName(c.twelveDb);
    for (const QString& name : {QString("Ideal low pass"), QString("Ideal high pass"),
                                QString("Ideal sum"), QString("Low pass"), high, QString("Sum")}) {
        QXYSeries* curve = series(view, name);
        ASSERT_NE(curve, nullptr);
        const QList<QPointF> points = curve->points();
        ASSERT_GT(points.size(), 100) << name.toStdString();
        // The ideal curves exactly; the build's within what its standard parts move them.
        const double slack = name.startsWith("Ideal") ? 1e-6 : 3;
        for (QPointF point : points) {
            ASSERT_NEAR(point.y(), idealDegrees(point.x() / target, c.twelveDb), slack)
                << name.toStdString() << " at " << point.x() << " Hz";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, UnwrappedPhase, testing::ValuesIn(phaseCases), byName);

struct LabelCase {
    const char* name;
    const char* target;
    QStringList labels;
};

const LabelCase labelCases[] = {
    {"At1000Hz", "1000", {"100", "200", "500", "1k", "2k", "5k", "10k"}},
    {"At2500Hz", "2500", {"500", "1k", "2k", "5k", "10k", "20k"}},
    {"At200Hz", "200", {"20", "50", "100", "200", "500", "1k", "2k"}},
};

class FrequencyAxis : public DesignChartTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(FrequencyAxis, IsLabelledAtOneTwoFiveStepsAndMarksTheTarget) {
    const LabelCase& c = GetParam();
    ASSERT_TRUE(open(c.target));
    for (int tab = 0; tab < part<QTabWidget>("charts")->count(); ++tab) {
        QChartView* view = shownChart(tab);
        EXPECT_EQ(frequencyLabels(view), c.labels) << view->objectName().toStdString();
        QXYSeries* target = series(view, "Target");
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(target->count(), 2);
        EXPECT_EQ(target->at(0).x(), hertzOf(c.target));
        EXPECT_EQ(target->at(1).x(), hertzOf(c.target));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FrequencyAxis, testing::ValuesIn(labelCases), byName);

// Whether the Design window shows the spread's final figures.
bool spreadShown() {
    return shownDesignWindow() != nullptr && !designStatus().contains("working");
}

// The Sum view's band: its first area.
QAreaSeries* bandOf(QChartView* view) {
    for (QAbstractSeries* each : view->chart()->series()) {
        if (auto* band = qobject_cast<QAreaSeries*>(each)) {
            return band;
        }
    }
    return nullptr;
}

TEST_F(DesignChartTest, TheSumsBandStaysDimmedUntilTheNewSpreadReplacesIt) {
    ASSERT_TRUE(open("1000"));
    ASSERT_TRUE(waitUntil(spreadShown));
    QChartView* view = shownChart(2);
    QAreaSeries* band = bandOf(view);
    ASSERT_NE(band, nullptr);
    const QList<QPointF> first = band->upperSeries()->points();
    ASSERT_FALSE(first.isEmpty());
    // 10 % capacitors: a wider band, worked out away from the window.
    QTest::keyClick(part<QComboBox>("capacitorTolerance"), Qt::Key_Down);
    EXPECT_EQ(band->upperSeries()->points(), first);
    EXPECT_LT(band->opacity(), 1.0);
    ASSERT_TRUE(waitUntil(spreadShown));
    EXPECT_EQ(band->opacity(), 1.0);
    EXPECT_NE(band->upperSeries()->points(), first);
}

// A change in the Sum view: a "1" typed after the target, or the next capacitor tolerance.
struct BandArrivalCase {
    const char* name;
    bool typed;
};

// The lowest and highest value of every point given, and 0 dB.
std::pair<double, double> spanOf(const QList<QList<QPointF>>& curves) {
    double lowest = 0;
    double highest = 0;
    for (const QList<QPointF>& points : curves) {
        for (const QPointF& point : points) {
            lowest = std::min(lowest, point.y());
            highest = std::max(highest, point.y());
        }
    }
    return {lowest, highest};
}

class DesignBandArrival : public DesignChartTest,
                          public testing::WithParamInterface<BandArrivalCase> {};

// While the new spread is worked out, the value axis spans the kept band too; when the spread
// comes, only the band's edges are drawn anew, in one pass with the legend's entry, the axis spans
// the new band at whole quarter dB, at least a dB either side of 0, and the target's line is
// redrawn only for a new span.
TEST_P(DesignBandArrival, RedrawsOnlyTheBand) {
    ASSERT_TRUE(open("1000"));
    ASSERT_TRUE(waitUntil(spreadShown));
    QChartView* view = shownChart(2);
    QAreaSeries* band = bandOf(view);
    ASSERT_NE(band, nullptr);
    QXYSeries* sum = series(view, "Sum");
    QXYSeries* ideal = series(view, "Ideal sum");
    QXYSeries* target = series(view, "Target");
    ASSERT_TRUE(sum != nullptr && ideal != nullptr && target != nullptr);
    const QList<QAbstractAxis*> valueAxes = view->chart()->axes(Qt::Vertical);
    ASSERT_FALSE(valueAxes.isEmpty());
    auto* axis = static_cast<QValueAxis*>(valueAxes.front());
    const auto shownSpan = [&] {
        return spanOf({sum->points(), ideal->points(), band->upperSeries()->points(),
                       band->lowerSeries()->points()});
    };
    auto* painted = new support::PaintCount(view->viewport());
    if (GetParam().typed) {
        type(text(1), "1");
    } else {
        QTest::keyClick(part<QComboBox>("capacitorTolerance"), Qt::Key_Down);
    }
    ASSERT_TRUE(part<QLabel>("status")->text().contains("working"))
        << "the spread came too soon to be watched";
    ASSERT_TRUE(waitUntil([painted] { return painted->count > 0; }));
    const int paintsOfTheChange = painted->count;
    const QList<QPointF> kept = band->upperSeries()->points();
    ASSERT_FALSE(kept.isEmpty());
    const auto [keptLowest, keptHighest] = shownSpan();
    EXPECT_LE(axis->min(), keptLowest);
    EXPECT_GE(axis->max(), keptHighest);
    const std::pair<double, double> rangeWhileWorking{axis->min(), axis->max()};
    std::map<const QXYSeries*, int> replaced;
    const QList<QXYSeries*> watched = {sum, ideal, target, band->upperSeries(),
                                       band->lowerSeries()};
    for (QXYSeries* each : watched) {
        QObject::connect(each, &QXYSeries::pointsReplaced, [&replaced, each] { ++replaced[each]; });
    }
    ASSERT_TRUE(waitUntil(spreadShown));
    // Whatever the band's arrival asked for is drawn by the next turns of the event loop.
    QTest::qWait(50);
    EXPECT_EQ(painted->count - paintsOfTheChange, 1) << "the band and its legend entry in one pass";
    EXPECT_NE(band->upperSeries()->points(), kept);
    EXPECT_EQ(replaced[sum], 0);
    EXPECT_EQ(replaced[ideal], 0);
    EXPECT_EQ(replaced[band->upperSeries()], 1);
    EXPECT_EQ(replaced[band->lowerSeries()], 1);
    const auto [lowest, highest] = shownSpan();
    EXPECT_DOUBLE_EQ(axis->min(), 0.25 * std::floor(std::min(lowest, -1.0) / 0.25));
    EXPECT_DOUBLE_EQ(axis->max(), 0.25 * std::ceil(std::max(highest, 1.0) / 0.25));
    const bool newRange = std::pair{axis->min(), axis->max()} != rangeWhileWorking;
    EXPECT_EQ(replaced[target], newRange ? 1 : 0);
    ASSERT_EQ(target->count(), 2);
    EXPECT_EQ(target->at(0).y(), axis->min());
    EXPECT_EQ(target->at(1).y(), axis->max());
}

INSTANTIATE_TEST_SUITE_P(Changes, DesignBandArrival,
                         testing::Values(BandArrivalCase{"TenTimesTheTarget", true},
                                         BandArrivalCase{"WiderCapacitorTolerance", false}),
                         [](const testing::TestParamInfo<BandArrivalCase>& info) {
                             return std::string(info.param.name);
                         });

struct PracticalCase {
    const char* name;
    const char* target;
    bool practical;
};

const PracticalCase practicalCases[] = {
    {"TinyFrequency", "1e-300", false},
    {"Gigahertz", "1e9", false},
    {"OneKilohertz", "1000", true},
};

class Practicality : public DesignChartTest, public testing::WithParamInterface<PracticalCase> {};

TEST_P(Practicality, OnlyPracticalBuildsAreHandedOnAndTheAxesFollowTheTarget) {
    const PracticalCase& c = GetParam();
    ASSERT_TRUE(open(c.target));
    const QString status = part<QLabel>("status")->text();
    EXPECT_EQ(status.startsWith("No build is practical"), !c.practical) << status.toStdString();
    for (const char* button : {"copy", "saveNetlist", "saveChart"}) {
        EXPECT_EQ(part<QPushButton>(button)->isEnabled(), c.practical) << button;
    }
    QChartView* view = shownChart(0);
    QLogValueAxis* axis = frequencyAxis(view);
    const double target = hertzOf(c.target);
    EXPECT_NEAR(axis->min() / (target / 10), 1, 1e-9);
    EXPECT_NEAR(axis->max() / (target * 10), 1, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Targets, Practicality, testing::ValuesIn(practicalCases), byName);

using Press = std::pair<Qt::Key, Qt::KeyboardModifiers>;

QList<Press> times(int count, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    return QList<Press>(count, Press{key, modifiers});
}

struct KeyCase {
    const char* name;
    QList<Press> keys;
    double hertz;
};

const KeyCase keyCases[] = {
    {"FocusShowsItAtTheTarget", {}, 1000},
    {"AnOctaveUp", times(1, Qt::Key_PageUp), 2000},
    {"UpAndDownAgain", times(1, Qt::Key_PageUp) + times(1, Qt::Key_PageDown), 1000},
    {"SixSixthsOfAnOctave", times(6, Qt::Key_Right, Qt::ShiftModifier), 2000},
    {"FortyEightFortyEighths", times(48, Qt::Key_Left), 500},
    {"HeldAtTheTop", times(5, Qt::Key_PageUp), 10000},
    {"HeldAtTheBottom", times(5, Qt::Key_PageDown), 100},
    {"HomeGoesBackToTheTarget", times(1, Qt::Key_PageUp) + times(1, Qt::Key_Home), 1000},
};

class CrosshairKeys : public DesignChartTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(CrosshairKeys, MoveItAndTheReadoutIsAnnounced) {
    ASSERT_TRUE(open("1000"));
    QChartView* view = shownChart(0);
    view->setFocus();
    ASSERT_TRUE(waitUntil([view] { return view->hasFocus(); }));
    for (auto [key, modifiers] : GetParam().keys) {
        QTest::keyClick(view, key, modifiers);
    }
    EXPECT_NEAR(readoutHertz() / GetParam().hertz, 1, 1e-4) << readout().toStdString();
    EXPECT_EQ(readoutValues().size(), 7u) << readout().toStdString();
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(part<QLabel>("readout"))->text(QAccessible::Name),
        readout());
}

INSTANTIATE_TEST_SUITE_P(Keys, CrosshairKeys, testing::ValuesIn(keyCases), byName);

TEST_F(DesignChartTest, TheWheelZoomsInAroundThePointerAndADoubleClickZoomsOut) {
    ASSERT_TRUE(open("1000"));
    QChartView* view = shownChart(0);
    QLogValueAxis* axis = frequencyAxis(view);
    const QPoint place = pointAt(view, 1000);
    QWheelEvent wheel(place, view->viewport()->mapToGlobal(place), QPoint(), QPoint(0, 240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    // Two notches: the range 0.8² as wide in log frequency, still around the pointer.
    EXPECT_NEAR(std::log(axis->max() / axis->min()), 0.64 * std::log(100), 1e-6);
    EXPECT_LT(axis->min(), readoutHertz());
    EXPECT_GT(axis->max(), readoutHertz());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, place);
    EXPECT_NEAR(axis->min(), 100, 1e-9);
    EXPECT_NEAR(axis->max(), 10000, 1e-9);
}

TEST_F(DesignChartTest, ALegendEntryHidesItsCurveAndShowsItAgain) {
    ASSERT_TRUE(open("1000"));
    QChartView* view = shownChart(0);
    QXYSeries* low = series(view, "Low pass");
    ASSERT_NE(low, nullptr);
    const auto clickEntry = [view] { return clickLegendEntry(view, "Low pass"); };
    ASSERT_TRUE(clickEntry());
    EXPECT_TRUE(waitUntil([low] { return !low->isVisible(); }));
    pointAt(view, 1000);
    EXPECT_EQ(readoutValues().count("Low pass"), 0u) << readout().toStdString();
    ASSERT_TRUE(clickEntry());
    EXPECT_TRUE(waitUntil([low] { return low->isVisible(); }));
    EXPECT_EQ(readoutValues().count("Low pass"), 1u) << readout().toStdString();
}

} // namespace
