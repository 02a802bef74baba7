// SPDX-License-Identifier: GPL-3.0-or-later
// The design aids' hardest case, E192 with 1 % parts for one target, beside their floor: the
// bare evaluation of the same crossovers, made beforehand.
#include "calc/build_metrics.hpp"
#include "calc/candidates.hpp"
#include "calc/crossover_design.hpp"

#include <benchmark/benchmark.h>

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
    for (auto _ : state) {
        for (const calc::Crossover& crossover : work.candidates) {
            benchmark::DoNotOptimize(calc::minus6Hertz(crossover.lowPass, calc::Section::LowPass));
            benchmark::DoNotOptimize(
                calc::minus6Hertz(crossover.highPass, calc::Section::HighPass));
        }
        for (const calc::Crossover& crossover : work.drawn) {
            benchmark::DoNotOptimize(calc::minus6Hertz(crossover.lowPass, calc::Section::LowPass));
            benchmark::DoNotOptimize(
                calc::minus6Hertz(crossover.highPass, calc::Section::HighPass));
            benchmark::DoNotOptimize(calc::sumRippleDb(crossover, alignment, 1000));
        }
    }
    state.counters["candidates"] = double(work.candidates.size());
    state.counters["drawn"] = double(work.drawn.size());
}

BENCHMARK(BM_DesignE192Tolerance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEvaluation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
