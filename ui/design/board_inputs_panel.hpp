// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/board_reading.hpp"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace ui {

// The inputs of a board of three or four ways beyond the typed part: each crossover point's
// frequency, alignment and chosen build, each band's level and polarity, and whether the
// bands below a point carry its all-pass. They wrap onto as many rows as the width needs.
class BoardInputsPanel : public QWidget {
    Q_OBJECT
public:
    explicit BoardInputsPanel(QWidget* parent);

    // Shows the inputs of a board of `ways` (3 or 4); what was typed in the others is kept.
    void setWays(int ways);
    int ways() const { return ways_; }
    BoardEntries entries() const;
    // Puts `entries` in, without a word of change; their count of points sets the ways.
    void setEntries(const BoardEntries& entries);
    // Chooses the listed build of a point, both from 0, as if typed.
    void chooseBuild(int point, int build);
    // The controls in the order Tab reaches them, the hidden ones too.
    QList<QWidget*> controls() const;

signals:
    void edited();

private:
    struct Point {
        QWidget* unit;
        QLineEdit* frequency;
        QComboBox* alignment;
        QSpinBox* build;
    };
    struct Band {
        QWidget* unit;
        QLineEdit* level;
        QCheckBox* inverted;
    };

    std::vector<Point> points_;
    std::vector<Band> bands_;
    QCheckBox* compensated_;
    int ways_ = 3;
};

} // namespace ui
