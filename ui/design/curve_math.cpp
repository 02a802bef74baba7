// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/curve_math.hpp"

#include "calc/number_text.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Reads and prepares curves held as points of frequency and value, and words frequencies for axis
// and reader. Interpolation runs along the logarithm of frequency, so the points need positive,
// rising frequencies. Phase goes through unwrap first, since turnNear shifts a whole curve by one
// amount and groupDelayOf would take a wrap for a steep slope. Nothing is kept between calls, and
// a reading that cannot be made comes back as NaN.
constexpr double turn = 360;
// Round frequencies at the ends of a range count as within it.
constexpr double edgeSlack = 1e-9;

// Two samples at one frequency would divide by log 1 = 0, so the first one's value stands. From 0
// at 100 Hz to −20 at 10000 Hz, 1000 Hz gives t = 0.5 and −10.
double between(QPointF a, QPointF b, double hertz) {
    if (a.x() == b.x()) {
        return a.y();
    }
    const double t = std::log(hertz / a.x()) / std::log(b.x() / a.x());
    return a.y() + t * (b.y() - a.y());
}

// The text of m × 10^e: plain up to hundreds, then with k, M and G, in exponent form beyond.
QString labelText(int mantissa, int exponent) {
    static const char* const prefixes[] = {"k", "M", "G"};
    if (exponent >= -3 && exponent < 3) {
        return QString::number(mantissa * std::pow(10.0, exponent), 'g', 3);
    }
    if (exponent >= 3 && exponent < 12) {
        // 2 × 10^4 has one group of thousands and scale 10, giving "20k". The limit of 12 on the
        // exponent keeps the index within the three prefixes.
        const int thousands = exponent / 3;
        const int scale = int(std::lround(std::pow(10.0, exponent - 3 * thousands)));
        return QString::number(mantissa * scale) + prefixes[thousands - 1];
    }
    return QString("%1e%2").arg(mantissa).arg(exponent);
}

} // namespace

double valueAt(const QList<QPointF>& curve, double hertz) {
    // Written as a negation so that a NaN frequency is refused too.
    if (curve.isEmpty() || !(hertz > 0)) {
        return std::nan("");
    }
    const auto after = std::lower_bound(curve.begin(), curve.end(), hertz,
                                        [](QPointF p, double f) { return p.x() < f; });
    if (after == curve.end()) {
        return curve.back().x() * (1 + edgeSlack) >= hertz ? curve.back().y() : std::nan("");
    }
    if (after == curve.begin()) {
        return after->x() * (1 - edgeSlack) <= hertz ? after->y() : std::nan("");
    }
    return between(*(after - 1), *after, hertz);
}

double crossingOf(const QList<QPointF>& curve, double level) {
    for (qsizetype i = 1; i < curve.size(); ++i) {
        const QPointF a = curve[i - 1];
        const QPointF b = curve[i];
        // The product is also zero when a sample lies right on the level. A flat stretch is passed
        // over, as its slope of zero would be divided by. From 0 at 1000 Hz to −12 at 4000 Hz,
        // level −6 gives t = 0.5 and 2000 Hz.
        if ((a.y() - level) * (b.y() - level) <= 0 && a.y() != b.y()) {
            const double t = (level - a.y()) / (b.y() - a.y());
            return a.x() * std::pow(b.x() / a.x(), t);
        }
    }
    return std::nan("");
}

void unwrap(QList<QPointF>& degrees) {
    double shift = 0;
    for (qsizetype i = 1; i < degrees.size(); ++i) {
        // The neighbour before is already corrected, so the running shift is added here before
        // comparing. 170 then −170 is a step of −340, which rounds to −1 turn and lifts the second
        // to 190.
        const double step = degrees[i].y() + shift - degrees[i - 1].y();
        shift -= turn * std::round(step / turn);
        degrees[i].ry() += shift;
    }
}

void turnNear(QList<QPointF>& degrees, double hertz, double reference) {
    const double here = valueAt(degrees, hertz);
    if (!std::isfinite(here) || !std::isfinite(reference)) {
        return;
    }
    // With 350 here and a reference of −20, the difference rounds to one turn and the curve drops
    // by 360, to −10.
    const double shift = -turn * std::round((here - reference) / turn);
    for (QPointF& point : degrees) {
        point.ry() += shift;
    }
}

QList<QPointF> groupDelayOf(const QList<QPointF>& degrees) {
    QList<QPointF> delay;
    if (degrees.size() < 2) {
        return delay;
    }
    for (qsizetype i = 0; i < degrees.size(); ++i) {
        // The end samples have one neighbour, so their slope is one-sided. Neighbours must differ
        // in frequency, or the logarithm below is zero.
        const QPointF before = degrees[std::max<qsizetype>(i - 1, 0)];
        const QPointF after = degrees[std::min(i + 1, degrees.size() - 1)];
        // With φ in turns, −dφ/dω is −dφ/df = −(dφ/d ln f) / f.
        const double slope = (after.y() - before.y()) / turn / std::log(after.x() / before.x());
        delay << QPointF(degrees[i].x(), -slope / degrees[i].x());
    }
    return delay;
}

QList<FrequencyLabel> frequencyLabels(double lowest, double highest, const QList<int>& mantissas) {
    QList<FrequencyLabel> labels;
    if (!(lowest > 0) || !(highest >= lowest) || !std::isfinite(highest)) {
        return labels;
    }
    // From 150 to 3000 Hz the exponents are 2 and 3; with mantissas 1, 2 and 5 the range check
    // then leaves 200, 500, 1k and 2k.
    const int first = int(std::floor(std::log10(lowest)));
    const int last = int(std::floor(std::log10(highest)));
    for (int exponent = first; exponent <= last; ++exponent) {
        for (int mantissa : mantissas) {
            const double hertz = mantissa * std::pow(10.0, exponent);
            if (std::isfinite(hertz) && hertz >= lowest * (1 - edgeSlack) &&
                hertz <= highest * (1 + edgeSlack)) {
                labels << FrequencyLabel{hertz, labelText(mantissa, exponent)};
            }
        }
    }
    return labels;
}

QString frequencyText(double hertz) {
    if (hertz >= 1e3 && hertz < 1e6) {
        const double kilo = hertz / 1e3;
        // Five significant digits: 11.25 has two before the point and so gets three decimals.
        const int decimals = std::max(0, 4 - int(std::floor(std::log10(kilo))));
        return QString::fromStdString(calc::fixedText(kilo, decimals)) + " kHz";
    }
    return QString::fromStdString(calc::readableText(hertz, 1)) + " Hz";
}

} // namespace ui
