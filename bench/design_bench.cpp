// SPDX-License-Identifier: GPL-3.0-or-later
// The design aids' hardest case, E192 with 1 % parts for one target, beside their floor: the
// bare evaluation of the same crossovers, made beforehand.
#include "bench/bare_evaluation.hpp"
#include "calc/build_metrics.hpp"
#include "calc/candidates.hpp"
#include "calc/crossover_design.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

const calc::Alignment alignment = calc::Alignment::TwentyFourDb;

calc::DesignRequest request() {
    const calc::Quantities target = calc::calculate({"1000", "10", ""}, alignment).value();
    return {target,    calc::Box::Capacitance, {calc::Series::E192, calc::Series::E192},
            alignment, calc::Tolerances{1, 1}, 5};
}

void BM_DesignE192Tolerance(benchmark::State& state) {
    const calc::DesignRequest design = request();
    for (auto _ : state) {
        auto ranked = calc::designCrossovers(design);
        benchmark::DoNotOptimize(ranked);
    }
}

double nudged(double value, std::mt19937_64& random) {
    return value * (1 + 0.01 * (2 * std::uniform_real_distribution<>(0, 1)(random) - 1));
}

// The design's work: both -6 dB points of every candidate, by which it is screened, and for
// each listed build its drawn crossovers' -6 dB points and ripple, drawn here. The ripples of
// the few candidates the ranking looks at are left out, which counts against the design.
struct Work {
    std::vector<calc::Crossover> candidates;
    std::vector<calc::Crossover> drawn;
};

Work sameWork() {
    calc::DesignRequest listed = request();
    Work work;
    for (const calc::BuildParts& parts : calc::candidateBuilds(listed)) {
        work.candidates.push_back(calc::crossoverOf(parts, alignment));
    }
    listed.tolerances.reset();
    std::mt19937_64 random(1);
    const calc::Design design = calc::designCrossovers(listed).value();
    for (const calc::CrossoverBuild& build : design.builds) {
        const calc::Crossover nominal = calc::crossoverOf(build, alignment);
        for (int i = 0; i < calc::toleranceDraws; ++i) {
            calc::Crossover drawn = nominal;
            for (std::vector<calc::Stage>* section : {&drawn.lowPass, &drawn.highPass}) {
                for (calc::Stage& s : *section) {
                    s = {nudged(s.r1, random), nudged(s.r2, random), nudged(s.c1, random),
                         nudged(s.c2, random)};
                }
            }
            work.drawn.push_back(std::move(drawn));
        }
    }
    return work;
}

void BM_BareEvaluation(benchmark::State& state) {
    const Work work = sameWork();
    bench::bareEvaluation(state, work.candidates, work.drawn, [](const calc::Crossover& drawn) {
        bench::evaluateMinus6(drawn);
        benchmark::DoNotOptimize(calc::sumRippleDb(drawn, alignment, 1000));
    });
}

// The ranking alone: E192 parts, no tolerances.
void BM_RankingE192(benchmark::State& state) {
    calc::DesignRequest design = request();
    design.tolerances.reset();
    for (auto _ : state) {
        auto ranked = calc::designCrossovers(design);
        benchmark::DoNotOptimize(ranked);
    }
}

// Where a section of two alike unity-gain Sallen-Key stages is down 6.0206 dB, from the stage's
// parts: each stage is down 3.0103 dB, |H|² = 1/2, where y = x² (low pass) or 1/x² (high pass)
// solves y² + (1/Q² − 2) y − 1 = 0.
double closedFormMinus6(double r1, double r2, double c1, double c2, bool low) {
    const double root = std::sqrt(r1 * r2 * c1 * c2);
    const double f0 = 1 / (2 * std::numbers::pi * root);
    const double q = low ? root / (c2 * (r1 + r2)) : root / (r1 * (c1 + c2));
    const double b = 2 - 1 / (q * q);
    const double x = std::sqrt((b + std::sqrt(b * b + 4)) / 2);
    return low ? f0 * x : f0 / x;
}

// The floor of the ranking: both -6 dB points of every candidate it weighs, in closed form and
// apart from the program's own evaluator; nothing is ranked or kept.
void BM_RankingFloor(benchmark::State& state) {
    const std::vector<calc::BuildParts> candidates = calc::candidateBuilds(request());
    for (auto _ : state) {
        for (const calc::BuildParts& b : candidates) {
            benchmark::DoNotOptimize(
                closedFormMinus6(b.ohms, b.ohms, b.doubleC->value, b.farads, true));
            benchmark::DoNotOptimize(
                closedFormMinus6(b.ohms, b.doubleR->value, b.farads, b.farads, false));
        }
    }
    state.counters["candidates"] = double(candidates.size());
}

BENCHMARK(BM_DesignE192Tolerance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankingE192)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankingFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEvaluation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
