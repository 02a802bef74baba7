// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_response.hpp"

#include "calc/number_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace calc {

namespace {

// Works out a board's response from its filters: each band as the product of its filters' values,
// and the sum of the bands. BoardEvaluator turns the stages into poles once, then evaluate fills
// the filter, band and sum values that the accessors and sumRadians read, so a call for the right
// frequency has to come first. On top of it stand the ripple, read from a logarithmic grid around
// the crossover points, and the sampled rows with level, unwrapped phase and group delay, which
// end up as CSV.
constexpr double pi = std::numbers::pi;
// The grid has to be fine enough for a parabola through three neighbouring samples to follow the
// sum near its extremes.
constexpr int rippleStepsPerDecade = 48;
// The relative step of the frequency either side for the group delay.
constexpr double delayStep = 1e-6;
// Where that step stays a normal double with room to spare.
constexpr double lowestDelayHertz = 1e-290;

ResponseValue fromComplex(std::complex<double> value) {
    return {value.real(), value.imag(), 0};
}

// The extreme of a parabola through three equally spaced values around the middle one.
double vertex(double before, double middle, double after) {
    // With 0, 1 and 0.5 the curvature is -1.5 and the result 1 + 0.25 / 12 = 1.0208. Three values
    // on a straight line have curvature 0 and no extreme, so the middle one is returned instead of
    // dividing by 0.
    const double curvature = before - 2 * middle + after;
    return curvature == 0 ? middle : middle - (after - before) * (after - before) / (8 * curvature);
}

// Adds up phase section by section instead of taking the angle of a finished complex value, so the
// result can run past half a turn without wrapping. `poles` must be those of this very filter;
// they are read for low and high passes only.
double filterRadians(const Filter& filter, const std::vector<Pole>& poles, double hertz) {
    switch (filter.kind) {
    case FilterKind::LowPass:
        return sectionRadians(poles, Section::LowPass, hertz);
    case FilterKind::HighPass:
        return sectionRadians(poles, Section::HighPass, hertz);
    case FilterKind::AllPass: {
        double total = 0;
        for (const AllPassStage& stage : filter.allPasses) {
            total += allPassRadians(stage, hertz);
        }
        return total;
    }
    case FilterKind::Level:
        return 0;
    case FilterKind::Inverter:
        // A change of sign counts as plus half a turn at each frequency.
        return pi;
    }
    return 0;
}

// The ripple's grid: from the lowest point / 10 to the highest × 10, rippleStepsPerDecade steps
// a decade, its kth frequency as `at` gives it.
struct RippleGrid {
    double logFrom;
    double decades;
    int steps;
    // k runs from 0 to `steps` inclusive, so the grid has steps + 1 frequencies. The power of ten
    // is taken last, which keeps the spacing even in logarithms.
    double at(int k) const { return std::pow(10.0, logFrom + decades * k / steps); }
};

// Needs at least one point, and the points rising, since the first and last are taken as the
// lowest and highest. One point at 1000 Hz gives 100 Hz to 10000 Hz, 2 decades and 96 steps.
RippleGrid rippleGridOf(const Board& board) {
    const double from = board.points.front().request.target.frequencyHz / 10;
    const double to = board.points.back().request.target.frequencyHz * 10;
    // In logarithms: the ratio alone may overflow for points far apart.
    const double decades = std::log10(to) - std::log10(from);
    return {std::log10(from), decades, std::max(2, int(std::ceil(decades * rippleStepsPerDecade)))};
}

} // namespace

// A value stands for (re + i·im) · 10^(db / 20). The complex parts multiply while the levels add,
// so a very small factor held in `db` does not underflow.
ResponseValue times(const ResponseValue& a, const ResponseValue& b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re, a.db + b.db};
}

ResponseValue added(const ResponseValue& a, const ResponseValue& b) {
    const bool aLarger = a.db >= b.db;
    const ResponseValue& large = aLarger ? a : b;
    const ResponseValue& small = aLarger ? b : a;
    // Brings the smaller value to the larger one's scale: at 0 dB and -20 dB the second is
    // multiplied by 0.1 and the result stays at 0 dB. Equal levels skip the subtraction, which for
    // two infinite levels would give NaN.
    const double factor = large.db == small.db ? 1 : std::pow(10.0, (small.db - large.db) / 20);
    return {large.re + factor * small.re, large.im + factor * small.im, large.db};
}

// Keeps a reference, so the board must outlive the evaluator. The poles are fixed here: after a
// change to a low or high pass's parts a new evaluator is needed.
BoardEvaluator::BoardEvaluator(const Board& board)
    : board_(board) {
    for (const Filter& filter : board.filters) {
        std::vector<Stage> values;
        for (const SallenKeyStage& stage : filter.sections) {
            values.push_back(valuesOf(stage));
        }
        // One entry is pushed for each filter, also for those without sections, so that poles_ and
        // board.filters share their indexes.
        poles_.push_back(polesOf(values, filter.kind == FilterKind::HighPass ? Section::HighPass
                                                                             : Section::LowPass));
    }
    filters_.resize(board.filters.size());
    bands_.resize(board.bands.size());
}

// Runs in two passes: first each filter once, then the bands, which pick up those values by index.
// A filter shared by several bands is therefore not worked out again.
void BoardEvaluator::evaluate(double hertz) {
    for (std::size_t i = 0; i < board_.filters.size(); ++i) {
        const Filter& filter = board_.filters[i];
        ResponseValue& value = filters_[i];
        switch (filter.kind) {
        case FilterKind::LowPass:
        case FilterKind::HighPass:
            value = sectionAt(
                poles_[i],
                filter.kind == FilterKind::LowPass ? Section::LowPass : Section::HighPass, hertz);
            break;
        case FilterKind::AllPass: {
            std::complex<double> product = 1;
            for (const AllPassStage& stage : filter.allPasses) {
                product *= allPassAt(stage, hertz);
            }
            value = fromComplex(product);
            break;
        }
        case FilterKind::Level:
            // The gain goes into the real part: -6.0206 dB becomes 0.5. The level must be set on a
            // filter of this kind.
            value = {std::pow(10.0, achievedDb(*filter.level) / 20), 0, 0};
            break;
        case FilterKind::Inverter:
            value = {-filter.inverter->rf.value / filter.inverter->rin.value, 0, 0};
            break;
        }
    }
    for (std::size_t b = 0; b < board_.bands.size(); ++b) {
        ResponseValue band;
        for (const int f : board_.bands[b]) {
            band = times(band, filters_[std::size_t(f)]);
        }
        bands_[b] = band;
        // The first band replaces the sum of the previous frequency; the others are added to it.
        sum_ = b == 0 ? band : added(sum_, band);
    }
}

// Depends on `hertz` and the board alone, not on what evaluate left behind.
double BoardEvaluator::bandRadians(std::size_t b, double hertz) const {
    double total = 0;
    for (const int f : board_.bands[b]) {
        total += filterRadians(board_.filters[std::size_t(f)], poles_[std::size_t(f)], hertz);
    }
    return total;
}

// Reads sum_, so evaluate must have been called with the same `hertz`.
double BoardEvaluator::sumRadians(double hertz) const {
    // The ideal sum is the product of the points' all-passes: the nearest branch to theirs.
    double ideal = 0;
    for (const BoardPoint& point : board_.points) {
        for (const AllPassStage& stage : allPassStages(point.build, point.request.alignment)) {
            ideal += allPassRadians(stage, hertz);
        }
    }
    // The remainder moves the angle by whole turns to within half a turn of the ideal. With an
    // ideal of -7 and an angle of -0.7, the difference 6.3 leaves 0.0168, giving -6.9832, which is
    // -0.7 less one turn.
    return ideal + std::remainder(angleRadians(sum_) - ideal, 2 * pi);
}

std::vector<double> boardRippleHertz(const Board& board) {
    const RippleGrid grid = rippleGridOf(board);
    std::vector<double> hertz(std::size_t(grid.steps) + 1);
    for (int k = 0; k <= grid.steps; ++k) {
        hertz[std::size_t(k)] = grid.at(k);
    }
    return hertz;
}

// `evaluator` must have been made from `board`, whose points set the grid. It is left at the
// grid's last frequency. The caller's vector is reused, which spares an allocation when many
// boards are run.
void boardSumPowers(BoardEvaluator& evaluator, const Board& board, std::vector<double>& powers) {
    const RippleGrid grid = rippleGridOf(board);
    powers.resize(std::size_t(grid.steps) + 1);
    for (int k = 0; k <= grid.steps; ++k) {
        evaluator.evaluate(grid.at(k));
        powers[std::size_t(k)] = power(evaluator.sum());
    }
}

// `powers` must not be empty. These are squared magnitudes, hence 10 and not 20 before the
// logarithm: powers from 0.9 to 1 at the grid's ends give 0.458 dB.
double boardRippleDbOf(const std::vector<double>& powers) {
    const std::ptrdiff_t last = std::ptrdiff_t(powers.size()) - 1;
    const auto [lowest, highest] = std::minmax_element(powers.begin(), powers.end());
    const auto refined = [&powers, last](std::vector<double>::const_iterator at) {
        const std::ptrdiff_t k = at - powers.begin();
        // The first and last samples lack a neighbour on one side, so no parabola can be laid
        // through them.
        if (k == 0 || k == last) {
            return *at;
        }
        // Near a null of the sum the parabola may dip below 0; the sample itself is sound.
        const double top = vertex(powers[std::size_t(k - 1)], *at, powers[std::size_t(k + 1)]);
        return top > 0 ? top : *at;
    };
    return 10 * std::log10(refined(highest) / refined(lowest));
}

double boardRippleDb(BoardEvaluator& evaluator, const Board& board) {
    std::vector<double> powers;
    boardSumPowers(evaluator, board, powers);
    return boardRippleDbOf(powers);
}

std::vector<BoardResponseRow> sampleBoard(const Board& board, std::span<const double> hertz) {
    BoardEvaluator evaluator(board);
    std::vector<BoardResponseRow> rows;
    rows.reserve(hertz.size());
    for (const double f : hertz) {
        // The group delay from the change of phase across a narrow step. Below the step a
        // double can resolve the slope is read where it can, on the flat of the delay near DC;
        // at the top of the doubles the step ends at the frequency itself.
        const double at = std::max(f, lowestDelayHertz);
        const double high = std::isfinite(at * (1 + delayStep)) ? at * (1 + delayStep) : at;
        const double low = at * (1 - delayStep);
        evaluator.evaluate(high);
        const ResponseValue above = evaluator.sum();
        evaluator.evaluate(low);
        const ResponseValue below = evaluator.sum();
        // The angle of `above` times the conjugate of `below`: the change of phase itself, so no
        // unwrapping is needed. The two levels do not matter, as they scale both arguments alike.
        const double turn = std::atan2(above.im * below.re - above.re * below.im,
                                       above.re * below.re + above.im * below.im);
        // Delay is minus the change of phase over the change of angular frequency. At 1000 Hz the
        // step spans 0.002 Hz, so a turn of -1.2566e-5 radians gives 1 ms.
        BoardResponseRow row{f, {}, {}, 0, 0, -turn / (2 * pi * (high - low))};
        // Must follow the two evaluations for the delay: the levels and the sum's phase below are
        // read from the evaluator's current state.
        evaluator.evaluate(f);
        for (std::size_t b = 0; b < board.bands.size(); ++b) {
            row.bandDb.push_back(levelDb(evaluator.bands()[b]));
            row.bandDegrees.push_back(evaluator.bandRadians(b, f) * 180 / pi);
        }
        row.sumDb = levelDb(evaluator.sum());
        row.sumDegrees = evaluator.sumRadians(f) * 180 / pi;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<double> boardSweep(const Sweep& sweep, const Board& board) {
    std::vector<double> hertz =
        sweepFrequencies(sweep, board.points.front().request.target.frequencyHz);
    for (const BoardPoint& point : board.points) {
        const double f = point.request.target.frequencyHz;
        const auto place = std::lower_bound(hertz.begin(), hertz.end(), f);
        // Points outside the sweep or on its limits are not inserted, and the bounds are tested
        // before `place` is read. A frequency already present is not doubled. Inserting at the
        // lower bound keeps the list rising, as the next search requires.
        if (f > sweep.fromHertz && f < sweep.toHertz && *place != f) {
            hertz.insert(place, f);
        }
    }
    return hertz;
}

// `bands` shapes only the header, while each row writes as many pairs as it holds, so the two must
// agree for the columns to line up.
std::string boardResponseCsv(std::span<const BoardResponseRow> rows, std::size_t bands) {
    std::string csv = "frequency";
    for (std::size_t b = 1; b <= bands; ++b) {
        csv += ",band" + std::to_string(b) + "_db,band" + std::to_string(b) + "_deg";
    }
    csv += ",sum_db,sum_deg,sum_delay_s\n";
    for (const BoardResponseRow& row : rows) {
        csv += frequencyText(row.hertz);
        for (std::size_t b = 0; b < row.bandDb.size(); ++b) {
            csv += ',' + fixedText(row.bandDb[b], 4) + ',' + fixedText(row.bandDegrees[b], 3);
        }
        csv += ',' + fixedText(row.sumDb, 4) + ',' + fixedText(row.sumDegrees, 3) + ',' +
               significantText(row.sumDelaySeconds, 6) + '\n';
    }
    return csv;
}

} // namespace calc
