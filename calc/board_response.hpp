// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"
#include "calc/crossover_response.hpp"

#include <span>
#include <string>
#include <vector>

namespace calc {

// The board's bands and their sum at one frequency after another, each filter worked out once
// for all the bands it serves.
class BoardEvaluator {
public:
    explicit BoardEvaluator(const Board& board);

    // Every band and the sum at `hertz`; valid until the next call.
    void evaluate(double hertz);
    const std::vector<ResponseValue>& bands() const { return bands_; }
    const ResponseValue& sum() const { return sum_; }

    // The unwrapped phase of band `b` (from 0) and of the sum at the last frequency evaluated.
    double bandRadians(std::size_t b, double hertz) const;
    double sumRadians(double hertz) const;

private:
    const Board& board_;
    std::vector<std::vector<Pole>> poles_; // of each low and high pass
    std::vector<ResponseValue> filters_;
    std::vector<ResponseValue> bands_;
    ResponseValue sum_;
};

// a × b and a + b on the scale of the larger.
ResponseValue times(const ResponseValue& a, const ResponseValue& b);
ResponseValue added(const ResponseValue& a, const ResponseValue& b);

// The grid the board's ripple is sampled on: from the lowest point / 10 to the highest × 10,
// at least 48 points a decade, both ends included.
std::vector<double> boardRippleHertz(const Board& board);
// |sum|² at each frequency of that grid, into `powers` (resized to fit).
void boardSumPowers(BoardEvaluator& evaluator, const Board& board, std::vector<double>& powers);
// max − min in dB of the sum whose powers on the grid are given, the extremes refined by a
// parabola.
double boardRippleDbOf(const std::vector<double>& powers);

// max − min of the sum's level in dB from the lowest point / 10 to the highest × 10.
double boardRippleDb(BoardEvaluator& evaluator, const Board& board);

struct BoardResponseRow {
    double hertz;
    std::vector<double> bandDb;
    std::vector<double> bandDegrees;
    double sumDb;
    double sumDegrees;
    double sumDelaySeconds; // the sum's group delay
};

// The response at each frequency; the sum's phase on the branch of its ideal all-pass.
std::vector<BoardResponseRow> sampleBoard(const Board& board, std::span<const double> hertz);

// The sweep's frequencies with every crossover point among them.
std::vector<double> boardSweep(const Sweep& sweep, const Board& board);

// CSV: frequency, band1_db, band1_deg … bandN_db, bandN_deg, sum_db, sum_deg, sum_delay_s.
std::string boardResponseCsv(std::span<const BoardResponseRow> rows, std::size_t bands);

} // namespace calc
