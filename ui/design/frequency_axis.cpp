// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/frequency_axis.hpp"

#include "ui/design/curve_math.hpp"

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QLogValueAxis>

#include <cmath>

namespace ui {

namespace {

// The space between two labels, in the axis font's average character widths.
constexpr double gapInCharacters = 1.5;
// Zoomed in to less than this ratio, the other mantissas are labelled too.
constexpr double narrowRange = 5;

} // namespace

FrequencyAxisLabels::FrequencyAxisLabels(QChart* chart, QLogValueAxis* axis)
    : QObject(chart)
    , chart_(chart)
    , axis_(axis)
    , colour_(axis->labelsBrush().color()) {
    axis_->setLabelsBrush(Qt::transparent);
    connect(chart_, &QChart::plotAreaChanged, this, &FrequencyAxisLabels::relabel);
    connect(axis_, &QLogValueAxis::rangeChanged, this, &FrequencyAxisLabels::relabel);
}

QStringList FrequencyAxisLabels::texts() const {
    QStringList texts;
    for (const QGraphicsTextItem* label : labels_) {
        texts << label->toPlainText();
    }
    return texts;
}

void FrequencyAxisLabels::relabel() {
    const QRectF plot = chart_->plotArea();
    const double low = axis_->min();
    const double high = axis_->max();
    if (plot.width() <= 0 || !(low > 0) || !(high > low) || !std::isfinite(high)) {
        qDeleteAll(labels_);
        labels_.clear();
        return;
    }
    if (axis_->labelsFont() != widthsFont_) {
        widthsFont_ = axis_->labelsFont();
        widths_.clear();
    }
    const QFontMetricsF metrics(widthsFont_);
    // The labels come from a few texts, each measured once: laying a text out to measure it
    // costs as much as drawing it.
    const auto widthOf = [this, &metrics](const QString& text) {
        auto known = widths_.constFind(text);
        if (known == widths_.cend()) {
            known = widths_.insert(text, metrics.horizontalAdvance(text));
        }
        return *known;
    };
    const auto xOf = [&](double hertz) {
        return plot.left() + plot.width() * std::log(hertz / low) / std::log(high / low);
    };
    // The finest steps whose labels stand apart.
    QList<QList<int>> choices = {{1, 2, 5}, {1}};
    if (high / low < narrowRange) {
        choices.prepend({1, 2, 3, 4, 5, 6, 7, 8, 9});
    }
    QList<FrequencyLabel> chosen;
    for (const QList<int>& mantissas : std::as_const(choices)) {
        chosen = frequencyLabels(low, high, mantissas);
        bool apart = true;
        for (qsizetype i = 1; i < chosen.size() && apart; ++i) {
            const double room = xOf(chosen[i].hertz) - xOf(chosen[i - 1].hertz);
            const double needed = (widthOf(chosen[i].text) + widthOf(chosen[i - 1].text)) / 2 +
                                  gapInCharacters * metrics.averageCharWidth();
            apart = room >= needed;
        }
        if (apart) {
            break;
        }
    }
    // The items already there take the new texts: a new item lays out a document of its own.
    while (labels_.size() > chosen.size()) {
        delete labels_.takeLast();
    }
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        if (i == labels_.size()) {
            auto* item = new QGraphicsTextItem(chart_);
            item->setDefaultTextColor(colour_);
            item->setZValue(10);
            labels_ << item;
        }
        QGraphicsTextItem* item = labels_[i];
        if (item->font() != axis_->labelsFont()) {
            item->setFont(axis_->labelsFont());
        }
        if (item->toPlainText() != chosen[i].text) {
            item->setPlainText(chosen[i].text);
        }
        const QRectF box = item->boundingRect();
        item->setPos(xOf(chosen[i].hertz) - box.width() / 2, plot.bottom());
    }
}

} // namespace ui
