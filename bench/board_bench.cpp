// SPDX-License-Identifier: GPL-3.0-or-later
// A 4-way board from E96 parts with its spread at 1 % and 5 %, beside its floor: the bare
// evaluation of the same candidates and drawn boards, made beforehand.
#include "bench/bare_evaluation.hpp"
#include "calc/board_response.hpp"
#include "calc/board_spread.hpp"
#include "calc/build_metrics.hpp"
#include "calc/candidates.hpp"

#include <benchmark/benchmark.h>

namespace {

calc::BoardRequest request(bool spread) {
    calc::BoardInputs inputs;
    inputs.pointsHertz = {80, 500, 3500};
    inputs.alignments = {calc::Alignment::TwentyFourDb};
    inputs.series = calc::PartSeries{calc::Series::E96, calc::Series::E96};
    if (spread) {
        inputs.tolerances = calc::Tolerances{1, 5};
    }
    return std::get<calc::BoardRequest>(calc::boardRequest(inputs));
}

void BM_BoardE96Tolerance(benchmark::State& state) {
    const calc::BoardRequest board = request(true);
    for (auto _ : state) {
        auto built = calc::buildBoard(board);
        benchmark::DoNotOptimize(built);
    }
}

// The board's work: both -6 dB points of every candidate of every point, by which they are
// screened, and for each drawn board its ripple and its points' crossings, the boards drawn
// here. The ripples of the candidates the ranking looks at are left out, which counts against
// the board.
struct Work {
    std::vector<calc::Crossover> candidates;
    std::vector<calc::Board> drawn;
};

Work sameWork() {
    const calc::BoardRequest plain = request(false);
    Work work;
    for (const calc::PointRequest& point : plain.points) {
        for (const calc::BuildParts& parts : calc::candidateBuilds(point.design)) {
            work.candidates.push_back(calc::crossoverOf(parts, point.design.alignment));
        }
    }
    const calc::Board nominal = std::get<calc::Board>(calc::buildBoard(plain));
    calc::DrawnBoards drawn(nominal, calc::Tolerances{1, 5});
    for (int i = 0; i < calc::toleranceDraws; ++i) {
        work.drawn.push_back(drawn.next());
    }
    return work;
}

void BM_BoardBareEvaluation(benchmark::State& state) {
    const Work work = sameWork();
    bench::bareEvaluation(state, work.candidates, work.drawn, [](const calc::Board& board) {
        calc::BoardEvaluator evaluator(board);
        benchmark::DoNotOptimize(calc::boardRippleDb(evaluator, board));
        for (std::size_t p = 0; p < board.points.size(); ++p) {
            benchmark::DoNotOptimize(calc::crossingOf(board, int(p)));
        }
    });
}

BENCHMARK(BM_BoardE96Tolerance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardBareEvaluation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
