// SPDX-License-Identifier: GPL-3.0-or-later
// What the Design window's charts read off their curves and put on their axes, against values
// worked out by hand and by the transfer functions' own formulas.
#include "ui/design/curve_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

struct LabelCase {
    const char* name;
    double lowest;
    double highest;
    QList<int> mantissas;
    QStringList texts;
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.name;
}

const LabelCase labelCases[] = {
    {"AudioBand",
     20,
     20000,
     {1, 2, 5},
     {"20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"}},
    {"TwoAndAHalfKilohertz", 250, 25000, {1, 2, 5}, {"500", "1k", "2k", "5k", "10k", "20k"}},
    {"DecadesOnly", 100, 10000, {1}, {"100", "1k", "10k"}},
    {"BelowOneHertz", 0.1, 10, {1, 2, 5}, {"0.1", "0.2", "0.5", "1", "2", "5", "10"}},
    {"Megahertz", 1e5, 1e7, {1, 5}, {"100k", "500k", "1M", "5M", "10M"}},
    {"Gigahertz", 1e9, 2e10, {1, 2}, {"1G", "2G", "10G", "20G"}},
    {"Tiny", 1e-301, 1e-299, {1, 5}, {"1e-301", "5e-301", "1e-300", "5e-300", "1e-299"}},
    {"Huge", 1e299, 1e300, {1, 2}, {"1e299", "2e299", "1e300"}},
    {"OneFrequency", 1000, 1000, {1, 2, 5}, {"1k"}},
    {"NoRoundFrequencyWithin", 1100, 1900, {1, 2, 5}, {}},
    {"ZoomedIn", 1100, 4000, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {"2k", "3k", "4k"}},
    {"Nothing", 0, 1000, {1, 2, 5}, {}},
};

class FrequencyLabels : public testing::TestWithParam<LabelCase> {};

TEST_P(FrequencyLabels, AreRoundFrequenciesWithShortNames) {
    const LabelCase& c = GetParam();
    const QList<ui::FrequencyLabel> labels = ui::frequencyLabels(c.lowest, c.highest, c.mantissas);
    QStringList texts;
    for (const ui::FrequencyLabel& label : labels) {
        texts << label.text;
        // Each text names its frequency, the prefixes and exponents read back.
        QString number = label.text;
        double scale = 1;
        for (auto [prefix, factor] : {std::pair{"k", 1e3}, std::pair{"M", 1e6}, {"G", 1e9}}) {
            if (number.endsWith(prefix)) {
                number.chop(1);
                scale = factor;
            }
        }
        EXPECT_NEAR(number.toDouble() * scale / label.hertz, 1, 1e-12) << label.text.toStdString();
    }
    EXPECT_EQ(texts, c.texts);
}

INSTANTIATE_TEST_SUITE_P(Ranges, FrequencyLabels, testing::ValuesIn(labelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A curve straight in log frequency between samples reads its straight line; beyond its ends
// it reads nothing.
struct ReadingCase {
    const char* name;
    QList<QPointF> curve;
    double hertz;
    double expected; // NaN: no value
};

void PrintTo(const ReadingCase& c, std::ostream* out) {
    *out << c.name;
}

const double nothing = std::nan("");

const ReadingCase readingCases[] = {
    // Half-way in log frequency between 1 and 100 Hz is 10 Hz.
    {"GeometricMiddle", {{1, 0}, {100, -40}}, 10, -20},
    {"AtASample", {{1, 0}, {10, -3}, {100, -40}}, 10, -3},
    {"FirstSample", {{1, 5}, {100, -40}}, 1, 5},
    {"LastSample", {{1, 5}, {100, -40}}, 100, -40},
    // The −6.02 dB line has two points: flat between them, wherever the pointer is.
    {"FlatLineOfTwoPoints", {{112.5, -6.0206}, {11250, -6.0206}}, 11250 * 0.999, -6.0206},
    {"ABitBeyondTheEnd", {{1, 0}, {100, -40}}, 101, nothing},
    {"BeforeTheStart", {{1, 0}, {100, -40}}, 0.5, nothing},
    {"EmptyCurve", {}, 10, nothing},
    {"TinyFrequencies", {{1e-301, 1}, {1e-299, 3}}, 1e-300, 2},
};

class CurveReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(CurveReading, IsStraightInLogFrequencyBetweenSamples) {
    const ReadingCase& c = GetParam();
    const double value = ui::valueAt(c.curve, c.hertz);
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else {
        EXPECT_NEAR(value, c.expected, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, CurveReading, testing::ValuesIn(readingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The Linkwitz-Riley sums are all-passes: the 24 dB one of second order with Q = 1/√2, the
// 12 dB one (high pass inverted) of first order. Their phase and group delay in closed form,
// at x = f / f0.
double lr4Degrees(double x) {
    return -2 * std::atan2(std::sqrt(2) * x, 1 - x * x) * 180 / std::numbers::pi;
}
double lr4Delay(double x, double f0) {
    const double w0 = 2 * std::numbers::pi * f0;
    const double w = x * w0;
    const double q = 1 / std::sqrt(2);
    return 2 * (w0 / q) * (w0 * w0 + w * w) /
           (std::pow(w0 * w0 - w * w, 2) + std::pow(w * w0 / q, 2));
}
double lr2Degrees(double x) {
    return -2 * std::atan(x) * 180 / std::numbers::pi;
}
double lr2Delay(double x, double f0) {
    return 2 / (2 * std::numbers::pi * f0) / (1 + x * x);
}

struct AllPassCase {
    const char* name;
    double f0;
    std::function<double(double)> degrees;
    std::function<double(double, double)> delay;
};

void PrintTo(const AllPassCase& c, std::ostream* out) {
    *out << c.name;
}

const AllPassCase allPassCases[] = {
    {"Lr4At1kHz", 1000, lr4Degrees, lr4Delay},
    {"Lr4At20Hz", 20, lr4Degrees, lr4Delay},
    {"Lr2At1kHz", 1000, lr2Degrees, lr2Delay},
    {"Lr4AtOneMillihertz", 1e-3, lr4Degrees, lr4Delay},
};

class AllPass : public testing::TestWithParam<AllPassCase> {};

// Sampled as the charts are, 48 points an octave over two decades, and wrapped into half a
// turn either side of 0 as a phase meter shows it.
TEST_P(AllPass, UnwrappedPhaseAndGroupDelayMatchTheClosedForms) {
    const AllPassCase& c = GetParam();
    QList<QPointF> wrapped;
    for (int k = -160; k <= 160; ++k) {
        const double x = std::exp2(k / 48.0);
        wrapped << QPointF(x * c.f0, std::remainder(c.degrees(x), 360));
    }
    QList<QPointF> phase = wrapped;
    ui::unwrap(phase);
    ui::turnNear(phase, c.f0, c.degrees(1) + 170);
    const QList<QPointF> delay = ui::groupDelayOf(phase);
    ASSERT_EQ(phase.size(), wrapped.size());
    ASSERT_EQ(delay.size(), wrapped.size());
    for (qsizetype i = 0; i < phase.size(); ++i) {
        const double x = phase[i].x() / c.f0;
        EXPECT_NEAR(phase[i].y(), c.degrees(x), 1e-9) << "at x = " << x;
        // Away from the ends, where the slope is taken one-sided.
        if (i > 0 && i + 1 < phase.size()) {
            EXPECT_NEAR(delay[i].y() / c.delay(x, c.f0), 1, 2e-4) << "at x = " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sums, AllPass, testing::ValuesIn(allPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhaseTurn, MovesByWholeTurnsToWithinHalfATurnOfTheReference) {
    const struct {
        double at;
        double reference;
        double expected;
    } rows[] = {{180, -180, -180}, {-170, 180, 190}, {90, 90, 90}, {530, 0, 170}, {-1000, 0, 80}};
    for (const auto& row : rows) {
        QList<QPointF> phase{{10, row.at}, {100, row.at - 90}};
        ui::turnNear(phase, 10, row.reference);
        ASSERT_EQ(phase.size(), 2);
        EXPECT_NEAR(phase[0].y(), row.expected, 1e-9) << row.at << " near " << row.reference;
        EXPECT_NEAR(phase[1].y() - phase[0].y(), -90, 1e-9);
    }
}

} // namespace
