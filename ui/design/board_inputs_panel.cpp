// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/board_inputs_panel.hpp"

#include "ui/design/flow_layout.hpp"

#include "calc/board_request.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace ui {

namespace {

// One band more than there are crossover points. The constructor makes controls for this many
// bands and setWays shows some of them. It also reads startingPoints by point index, so a larger
// calc::maxBoardPoints needs more starting points there.
constexpr int mostBands = int(calc::maxBoardPoints) + 1;
// Where a board starts: points a few octaves apart, as a 3-way and a 4-way are often split.
const char* const startingPoints[] = {"300", "1500", "6000"};
// The builds a point lists: the five best and the one keeping the typed part.
constexpr int listedBuilds = 6;

// One row holding all the controls of a point or band, so that the flow layout wraps them together
// and setWays hides them together. The layout has to stay a QHBoxLayout, since put casts to it.
QWidget* unitOf(QWidget* parent, const QString& accessibleName) {
    auto* unit = new QWidget(parent);
    unit->setAccessibleName(accessibleName);
    auto* row = new QHBoxLayout(unit);
    row->setContentsMargins(0, 0, 0, 0);
    return unit;
}

// The cast is unchecked, so `unit` must come from unitOf. Controls stand left to right in the
// order of the calls.
void put(QWidget* unit, QWidget* control) {
    static_cast<QHBoxLayout*>(unit->layout())->addWidget(control);
}

// Puts only the label in the row; the caller puts `buddy` in afterwards, which is what leaves the
// caption to its left.
QLabel* caption(QWidget* unit, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, unit);
    label->setBuddy(buddy);
    put(unit, label);
    return label;
}

// The width comes from `sample` in the box's own font plus 16 pixels for the frame and margins. It
// limits what is seen, not how much can be typed.
QLineEdit* numberBox(QWidget* unit, const QString& name, const char* sample) {
    auto* box = new QLineEdit(unit);
    box->setAccessibleName(name);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(sample) + 16);
    return box;
}

} // namespace

BoardInputsPanel::BoardInputsPanel(QWidget* parent)
    : QWidget(parent)
    , compensated_(new QCheckBox("All-pass compensation", this)) {
    auto* flow = new FlowLayout(this, 12);
    for (int p = 0; p < mostBands - 1; ++p) {
        const QString name = QString("Point %1").arg(p + 1);
        QWidget* unit = unitOf(this, name);
        // The struct holds plain pointers and is copied into points_; the widgets belong to `unit`
        // through Qt's parent ownership.
        Point point{unit, numberBox(unit, name + " frequency (Hz)", "000000.00"),
                    new QComboBox(unit), new QSpinBox(unit)};
        point.frequency->setObjectName(QString("boardPoint%1").arg(p + 1));
        point.frequency->setText(startingPoints[p]);
        caption(unit, name, point.frequency);
        put(unit, point.frequency);
        put(unit, new QLabel("Hz", unit));
        for (const calc::Alignment alignment :
             {calc::Alignment::TwelveDb, calc::Alignment::TwentyFourDb,
              calc::Alignment::FortyEightDb}) {
            // The alignment goes in as the item's data, so entries and setEntries match by value
            // and do not depend on the order or wording of the list.
            point.alignment->addItem(QString("%1 dB/octave").arg(calc::dbPerOctave(alignment)),
                                     int(alignment));
        }
        point.alignment->setObjectName(QString("boardAlignment%1").arg(p + 1));
        point.alignment->setAccessibleName(name + " alignment");
        // The second item, 24 dB/octave. The signals are connected further down, so these starting
        // values emit no edited.
        point.alignment->setCurrentIndex(1);
        put(unit, point.alignment);
        point.build->setObjectName(QString("boardBuild%1").arg(p + 1));
        point.build->setRange(1, listedBuilds);
        point.build->setAccessibleName(name + " build");
        caption(unit, "build", point.build);
        put(unit, point.build);
        flow->addWidget(unit);
        // textEdited and activated come only from the user, but valueChanged also follows
        // setValue. That is why setEntries blocks the build box's signals, and how chooseBuild
        // gets reported as an edit.
        connect(point.frequency, &QLineEdit::textEdited, this, &BoardInputsPanel::edited);
        connect(point.alignment, &QComboBox::activated, this, &BoardInputsPanel::edited);
        connect(point.build, &QSpinBox::valueChanged, this, &BoardInputsPanel::edited);
        points_.push_back(point);
    }
    for (int b = 0; b < mostBands; ++b) {
        const QString name = QString("Band %1").arg(b + 1);
        QWidget* unit = unitOf(this, name);
        Band band{unit, numberBox(unit, name + " level (dB)", "-00.00"),
                  new QCheckBox("inverted", unit)};
        band.level->setObjectName(QString("boardLevel%1").arg(b + 1));
        band.level->setText("0");
        band.inverted->setObjectName(QString("boardInverted%1").arg(b + 1));
        band.inverted->setAccessibleName(name + " inverted");
        caption(unit, name, band.level);
        put(unit, band.level);
        put(unit, new QLabel("dB", unit));
        put(unit, band.inverted);
        flow->addWidget(unit);
        connect(band.level, &QLineEdit::textEdited, this, &BoardInputsPanel::edited);
        connect(band.inverted, &QCheckBox::clicked, this, &BoardInputsPanel::edited);
        bands_.push_back(band);
    }
    compensated_->setObjectName("boardCompensated");
    compensated_->setChecked(true);
    connect(compensated_, &QCheckBox::clicked, this, &BoardInputsPanel::edited);
    flow->addWidget(compensated_);
    // Comes last because it shows and hides units already in points_ and bands_.
    setWays(ways_);
}

void BoardInputsPanel::setWays(int ways) {
    // A count outside the range is pulled to its nearest end, so the loops over ways_ elsewhere
    // stay within both vectors.
    ways_ = std::clamp(ways, 3, mostBands);
    for (int p = 0; p < int(points_.size()); ++p) {
        // For 3 ways, points 0 and 1 and bands 0 to 2 show. Only visibility changes, so hidden
        // boxes keep their contents.
        points_[std::size_t(p)].unit->setVisible(p < ways_ - 1);
    }
    for (int b = 0; b < int(bands_.size()); ++b) {
        bands_[std::size_t(b)].unit->setVisible(b < ways_);
    }
}

// Reads the shown units alone, so 3 ways give two points and three levels whatever the hidden
// boxes hold. Texts go out as typed; readBoard turns them into numbers.
BoardEntries BoardInputsPanel::entries() const {
    BoardEntries entries;
    for (int p = 0; p < ways_ - 1; ++p) {
        const Point& point = points_[std::size_t(p)];
        entries.points << point.frequency->text().toUtf8();
        entries.alignments << calc::Alignment(point.alignment->currentData().toInt());
        entries.builds << point.build->value();
    }
    for (int b = 0; b < ways_; ++b) {
        const Band& band = bands_[std::size_t(b)];
        entries.levels << band.level->text().toUtf8();
        entries.inverted << band.inverted->isChecked();
    }
    entries.compensated = compensated_->isChecked();
    return entries;
}

void BoardInputsPanel::setEntries(const BoardEntries& entries) {
    // Must come first, as the loops below run to the new ways_: two points make 3 ways.
    setWays(int(entries.points.size()) + 1);
    for (int p = 0; p < ways_ - 1; ++p) {
        const Point& point = points_[std::size_t(p)];
        // Without this, setValue would emit valueChanged and so edited, halfway through the
        // filling.
        const QSignalBlocker quiet(point.build);
        point.frequency->setText(QString::fromUtf8(entries.points.value(p)));
        point.alignment->setCurrentIndex(
            point.alignment->findData(int(entries.alignments.value(p))));
        // A list shorter than the points falls back to build 1, as a short list of levels falls
        // back to "0".
        point.build->setValue(entries.builds.value(p, 1));
    }
    for (int b = 0; b < ways_; ++b) {
        const Band& band = bands_[std::size_t(b)];
        band.level->setText(QString::fromUtf8(entries.levels.value(b, "0")));
        band.inverted->setChecked(entries.inverted.value(b));
    }
    compensated_->setChecked(entries.compensated);
}

// A point out of range is ignored. The box counts from 1, so build 2 shows as 3, and the spin box
// holds the value to its range. Choosing the build already shown changes nothing and emits
// nothing.
void BoardInputsPanel::chooseBuild(int point, int build) {
    if (point >= 0 && point < int(points_.size())) {
        points_[std::size_t(point)].build->setValue(build + 1);
    }
}

// The order follows the layout: compensated_ is created before the others but stands after them.
QList<QWidget*> BoardInputsPanel::controls() const {
    QList<QWidget*> order;
    for (const Point& point : points_) {
        order << point.frequency << point.alignment << point.build;
    }
    for (const Band& band : bands_) {
        order << band.level << band.inverted;
    }
    return order << compensated_;
}

} // namespace ui
