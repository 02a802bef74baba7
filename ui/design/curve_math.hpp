// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

namespace ui {

// The curve's value at `hertz`, linear in the logarithm of frequency between the two samples
// around it, as the chart draws it on its logarithmic axis. NaN outside the curve.
double valueAt(const QList<QPointF>& curve, double hertz);

// The first frequency where the curve passes `level`, between samples as valueAt reads them;
// NaN where it never does.
double crossingOf(const QList<QPointF>& curve, double level);

// Degrees made continuous: a step of more than half a turn between neighbours is a wrap.
void unwrap(QList<QPointF>& degrees);

// Shifted by whole turns so that at `hertz` it lies within half a turn of `reference`.
void turnNear(QList<QPointF>& degrees, double hertz, double reference);

// The group delay in seconds of a continuous phase in degrees: −dφ/dω, from the slope against
// the logarithm of frequency at each sample.
QList<QPointF> groupDelayOf(const QList<QPointF>& degrees);

// A frequency axis label: a round frequency and its short text ("200", "1k", "2e-301").
struct FrequencyLabel {
    double hertz;
    QString text;
    bool operator==(const FrequencyLabel&) const = default;
};

// The labels m × 10^e within [lowest, highest] for each of the `mantissas` (1 to 9), rising.
QList<FrequencyLabel> frequencyLabels(double lowest, double highest, const QList<int>& mantissas);

// A frequency for a reader, with its unit: "11.250 kHz", "950.0 Hz".
QString frequencyText(double hertz);

} // namespace ui
