// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_level.hpp"

#include <cmath>

namespace calc {

namespace {

// The series' values within the practical range of resistors, rising.
std::vector<double> practicalResistors(Series series) {
    std::vector<double> values;
    for (int exponent = 1; exponent <= 3; ++exponent) {
        for (const int digits : seriesValues(series)) {
            const double value = scaledValue(digits, exponent);
            // Both limits count as practical. The values stay rising because the decades are taken
            // in order.
            if (value >= practicalOhms.lowest && value <= practicalOhms.highest) {
                values.push_back(value);
            }
        }
    }
    return values;
}

} // namespace

LevelStage levelStage(double db, double ohms, const BoardRequest& request) {
    const double gain = std::pow(10.0, db / 20);
    if (!request.standardParts) {
        // Solves gain = bottom / (top + bottom) for the bottom with `ohms` on top. At -20 dB the
        // gain is 0.1, so 10 kOhms needs 10000 * 0.1 / 0.9, about 1111 ohms.
        return {{ohms}, {ohms * gain / (1 - gain)}, db};
    }
    const std::vector<double> values =
        practicalResistors(request.points.front().design.series.resistors);
    LevelStage best{{values.front()}, {values.front()}, db};
    // Infinite errors make the first pair win outright, so the starting `best` never competes.
    double bestError = INFINITY;
    double bestDistance = INFINITY;
    for (const double top : values) {
        for (const double bottom : values) {
            const LevelStage stage{{top}, {bottom}, db};
            const double error = std::fabs(achievedDb(stage) - db);
            // The logarithm measures ratios: 5 and 20 kOhms are equally far from 10 kOhms. For a
            // half, 1k over 1k ties with 10k over 10k, and the latter wins for an `ohms` of 10
            // kOhms.
            const double distance = std::fabs(std::log(top / ohms));
            // Levels equal to rounding are a tie, which the top nearer to `ohms` wins.
            const bool tie = std::fabs(error - bestError) <= 1e-9;
            if ((!tie && error < bestError) || (tie && distance < bestDistance)) {
                best = stage;
                bestError = error;
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace calc
