// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_spread.hpp"

#include "calc/build_metrics.hpp"

#include "calc/board_response.hpp"
#include "calc/tolerance_spread.hpp"

#include <algorithm>
#include <cmath>

namespace calc {

namespace {

// Estimates how part tolerances spread a board's summed ripple and the gaps between its points'
// low and high pass crossings. DrawnBoards copies the board and overwrites its parts with random
// values, visited in a fixed order; BoardSpreadDraws evaluates each drawn board and keeps its
// figures; spread sorts them into percentiles. Since the generator starts from a fixed seed and
// earlier draws are passed over, stretches of draws can be run apart and joined with append,
// provided they are joined in order.
void visitSallenKey(SallenKeyStage& stage, const std::function<void(PartKind, PartValue&)>& visit) {
    visit(PartKind::Resistor, stage.r1);
    visit(PartKind::Resistor, stage.r2);
    visit(PartKind::Capacitor, stage.c1);
    visit(PartKind::Capacitor, stage.c2);
}

// Linear between the two nearest order statistics of values that are all finite.
Percentiles percentilesOf(std::vector<double>& values) {
    // Sorts the caller's vector in place. It must not be empty, or the size minus 1 below would
    // wrap around.
    std::sort(values.begin(), values.end());
    const auto at = [&values](double fraction) {
        // For 10, 20, 30, 40, 50 the fraction 0.05 gives rank 0.2 and so 12, and 0.95 gives rank
        // 3.8 and so 48. At the last rank `above` is held to the last index, which also covers a
        // single value.
        const double rank = fraction * double(values.size() - 1);
        const std::size_t below = std::size_t(rank);
        const std::size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (rank - double(below)) * (values[above] - values[below]);
    };
    return {at(0.05), at(0.5), at(0.95)};
}

} // namespace

// The order decides which random number each part receives in DrawnBoards, so changing it changes
// the drawn boards and their percentiles although the seed stays the same.
void visitParts(Filter& filter, const std::function<void(PartKind, PartValue&)>& visit) {
    for (SallenKeyStage& stage : filter.sections) {
        visitSallenKey(stage, visit);
    }
    for (AllPassStage& stage : filter.allPasses) {
        if (auto* first = std::get_if<FirstOrderAllPass>(&stage)) {
            visit(PartKind::Resistor, first->r);
            visit(PartKind::Capacitor, first->c);
            visit(PartKind::Resistor, first->rg);
            visit(PartKind::Resistor, first->rf);
            continue;
        }
        auto& second = std::get<SecondOrderAllPass>(stage);
        visitSallenKey(second.low, visit);
        visitSallenKey(second.high, visit);
        for (PartValue* part : {&second.ra, &second.rb, &second.rg, &second.rf, &second.rx}) {
            visit(PartKind::Resistor, *part);
        }
    }
    if (filter.level) {
        visit(PartKind::Resistor, filter.level->top);
        visit(PartKind::Resistor, filter.level->bottom);
    }
    if (filter.inverter) {
        visit(PartKind::Resistor, filter.inverter->rin);
        visit(PartKind::Resistor, filter.inverter->rf);
    }
}

// Works on its own copy of the board. nominal_ keeps the values from before the first draw, and
// parts_ points at the places to overwrite, index for index; the stage vectors in board_ must
// therefore never be resized afterwards.
DrawnBoards::DrawnBoards(const Board& board, const Tolerances& tolerances)
    : tolerances_(tolerances)
    , board_(board) {
    board_.spread.reset();
    for (Filter& filter : board_.filters) {
        visitParts(filter, [this](PartKind kind, PartValue& part) {
            nominal_.emplace_back(kind, part);
            parts_.push_back(&part);
        });
    }
}

// Uses one random number for a single part and two for a pair, whose halves vary independently.
double DrawnBoards::drawn(PartKind kind, const PartValue& nominal) {
    const double percent =
        kind == PartKind::Resistor ? tolerances_.resistorPercent : tolerances_.capacitorPercent;
    const auto one = [&](double value) {
        // 53 random bits: the same numbers on every platform, unlike the standard distributions.
        const double fraction = double(random_() >> 11) * 0x1p-53;
        // Maps the fraction from [0, 1) to minus to plus the tolerance: 1000 at 1 % becomes 990
        // for 0 and 1000 for 0.5, and stays just below 1010 at the top.
        return value * (1 + percent / 100 * (2 * fraction - 1));
    };
    if (nominal.made == Made::Single) {
        return one(nominal.value);
    }
    const double half = halfValue(kind, nominal);
    const double a = one(half);
    const double b = one(half);
    // Resistors add in a row, capacitors side by side; the other way, the reciprocals add.
    const bool adds = (kind == PartKind::Resistor) == (nominal.made == Made::TwoInSeries);
    return adds ? a + b : a * b / (a + b);
}

// Starts from the nominal values each time, so deviations do not build up from draw to draw. Only
// the filters' parts change; the points keep their nominal targets.
const Board& DrawnBoards::next() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        parts_[i]->value = drawn(nominal_[i].first, nominal_[i].second);
    }
    return board_;
}

PointCrossing crossingOf(const Board& board, int point) {
    // NaN stays where the board has no such filter for the point. `point` counts from 0.
    PointCrossing crossing{NAN, NAN};
    for (const Filter& filter : board.filters) {
        if (filter.point != point) {
            continue;
        }
        if (filter.kind == FilterKind::LowPass) {
            crossing.lowHertz = minus6Hertz(valuesOf(filter.sections), Section::LowPass);
        } else if (filter.kind == FilterKind::HighPass) {
            crossing.highHertz = minus6Hertz(valuesOf(filter.sections), Section::HighPass);
        }
    }
    return crossing;
}

BoardSpreadDraws::BoardSpreadDraws(const Board& board, const Tolerances& tolerances, int firstDraw)
    : drawn_(board, tolerances)
    , next_(firstDraw)
    , gaps_(board.points.size())
    , drawGaps_(board.points.size()) {
    const std::vector<double> grid = boardRippleHertz(board);
    // Division rounded up, so that at most boardBandPoints remain: 192 steps give a stride of 2
    // and 97 points, 193 steps a stride of 3 and 65 points. In the latter case the grid's last
    // frequency is not among them.
    bandStride_ = (grid.size() - 1 + boardBandPoints - 2) / (boardBandPoints - 1);
    for (std::size_t k = 0; k < grid.size(); k += bandStride_) {
        bandHertz_.push_back(grid[k]);
    }
    bandPowers_.resize(bandHertz_.size());
    // Drawing the parts is cheap beside working out what they do.
    for (int i = 0; i < firstDraw; ++i) {
        drawn_.next();
    }
}

void BoardSpreadDraws::drawOne() {
    ++next_;
    ++draws_;
    const Board& next = drawn_.next();
    // Made anew for each draw, because an evaluator works out its poles from the parts when it is
    // constructed.
    BoardEvaluator evaluator(next);
    // The sum on the ripple's grid serves the band too.
    boardSumPowers(evaluator, next, powers_);
    const double ripple = boardRippleDbOf(powers_);
    bool finite = std::isfinite(ripple);
    for (std::size_t p = 0; p < drawGaps_.size(); ++p) {
        const PointCrossing crossing = crossingOf(next, int(p));
        const double target = next.points[p].request.target.frequencyHz;
        // In percent of the target: -6 dB points at 990 Hz and 1010 Hz around 1000 Hz give 2,
        // positive when the high pass crosses above the low pass.
        drawGaps_[p] = (crossing.highHertz - crossing.lowHertz) / target * 100;
        finite = finite && std::isfinite(drawGaps_[p]);
    }
    // A draw is kept whole or not at all, so ripples_ and each list in gaps_ stay equally long and
    // finite, as sorting and interpolating need. A draw left out still counts in draws_.
    if (!finite) {
        ++leftOut_;
        return;
    }
    ripples_.push_back(ripple);
    for (std::size_t p = 0; p < drawGaps_.size(); ++p) {
        gaps_[p].push_back(drawGaps_[p]);
    }
    for (std::size_t point = 0; point < bandPowers_.size(); ++point) {
        const double power = powers_[point * bandStride_];
        // A power of 0 has no finite level. It is skipped at this band point alone, so the lists
        // may differ in length.
        if (std::isfinite(power) && power > 0) {
            bandPowers_[point].push_back(power);
        }
    }
}

bool BoardSpreadDraws::drawUpTo(int end, const std::function<bool()>& wanted) {
    while (next_ < end) {
        // Goes by the draw's absolute number: from draw 5 up to 50 the question comes before draws
        // 20 and 40. After a false return the draws made are kept and another call can carry on.
        if (wanted && next_ % boardDrawsBetweenChecks == 0 && !wanted()) {
            return false;
        }
        drawOne();
    }
    return true;
}

// `next` must come from the same board and tolerances and start where this one ends; neither is
// checked here.
void BoardSpreadDraws::append(const BoardSpreadDraws& next) {
    draws_ += next.draws_;
    leftOut_ += next.leftOut_;
    next_ = next.next_;
    ripples_.insert(ripples_.end(), next.ripples_.begin(), next.ripples_.end());
    for (std::size_t p = 0; p < gaps_.size() && p < next.gaps_.size(); ++p) {
        gaps_[p].insert(gaps_[p].end(), next.gaps_[p].begin(), next.gaps_[p].end());
    }
    for (std::size_t point = 0; point < bandPowers_.size() && point < next.bandPowers_.size();
         ++point) {
        bandPowers_[point].insert(bandPowers_[point].end(), next.bandPowers_[point].begin(),
                                  next.bandPowers_[point].end());
    }
}

BoardSpread BoardSpreadDraws::spread() {
    BoardSpread spread{draws_, leftOut_, std::nullopt, {}};
    // Without a kept draw `figures` stays unset. With one, each gap list has as many values as
    // ripples_, so none is empty.
    if (!ripples_.empty()) {
        BoardSpreadFigures figures{percentilesOf(ripples_), {}};
        for (std::vector<double>& gap : gaps_) {
            figures.gapPercent.push_back(percentilesOf(gap));
        }
        spread.figures = std::move(figures);
    }
    for (std::size_t point = 0; point < bandPowers_.size(); ++point) {
        // A band point that has no usable power is dropped, so sumBand may hold fewer entries than
        // bandHertz_.
        if (!bandPowers_[point].empty()) {
            spread.sumBand.push_back(levelBandOf(bandHertz_[point], bandPowers_[point]));
        }
    }
    return spread;
}

BoardSpread boardSpread(const Board& board, const Tolerances& tolerances, int draws) {
    BoardSpreadDraws drawn(board, tolerances);
    drawn.drawUpTo(draws);
    return drawn.spread();
}

} // namespace calc
