// SPDX-License-Identifier: GPL-3.0-or-later
// The design aids' hardest case, E192 with 1 % parts for one target, beside their floor: the
// bare evaluation of as many -6 dB points and sum ripples on crossovers made beforehand.
#include "calc/crossover_design.hpp"

#include <benchmark/benchmark.h>

#include <random>

namespace {

const calc::Alignment alignment = calc::Alignment::TwentyFourDb;

calc::DesignRequest request(std::size_t count) {
    const calc::Quantities target = calc::calculate({"1000", "10", ""}, alignment).value();
    return {target,    calc::Box::Capacitance, {calc::Series::E192, calc::Series::E192},
            alignment, calc::Tolerances{1, 1}, count};
}

void BM_DesignE192Tolerance(benchmark::State& state) {
    const calc::DesignRequest design = request(5);
    for (auto _ : state) {
        auto builds = calc::designCrossovers(design);
        benchmark::DoNotOptimize(builds);
    }
}

double nudged(double value, std::mt19937_64& random) {
    return value * (1 + 0.01 * (2 * std::uniform_real_distribution<>(0, 1)(random) - 1));
}

// Every candidate's nominal crossover, then each listed build's drawn ones, drawn here: the
// same count of -6 dB points and ripples that the design works out.
std::vector<calc::Crossover> sameWork() {
    calc::DesignRequest every = request(1'000'000);
    every.tolerances.reset();
    const std::vector<calc::CrossoverBuild> builds = calc::designCrossovers(every).value();
    std::vector<calc::Crossover> work;
    for (const calc::CrossoverBuild& build : builds) {
        work.push_back(calc::crossoverOf(build, alignment));
    }
    std::mt19937_64 random(1);
    for (std::size_t b = 0; b < 5; ++b) {
        const calc::Crossover nominal = calc::crossoverOf(builds[b], alignment);
        for (int i = 0; i < calc::toleranceDraws; ++i) {
            calc::Crossover drawn = nominal;
            for (calc::Stage& s : drawn.lowPass) {
                s = {nudged(s.r1, random), nudged(s.r2, random), nudged(s.c1, random),
                     nudged(s.c2, random)};
            }
            for (calc::Stage& s : drawn.highPass) {
                s = {nudged(s.r1, random), nudged(s.r2, random), nudged(s.c1, random),
                     nudged(s.c2, random)};
            }
            work.push_back(std::move(drawn));
        }
    }
    return work;
}

void BM_BareEvaluation(benchmark::State& state) {
    const std::vector<calc::Crossover> work = sameWork();
    for (auto _ : state) {
        for (const calc::Crossover& crossover : work) {
            benchmark::DoNotOptimize(calc::minus6Hertz(crossover.lowPass, calc::Section::LowPass));
            benchmark::DoNotOptimize(
                calc::minus6Hertz(crossover.highPass, calc::Section::HighPass));
            benchmark::DoNotOptimize(calc::sumRippleDb(crossover, alignment, 1000));
        }
    }
    state.counters["crossovers"] = double(work.size());
}

BENCHMARK(BM_DesignE192Tolerance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEvaluation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
