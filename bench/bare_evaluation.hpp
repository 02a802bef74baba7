// SPDX-License-Identifier: GPL-3.0-or-later
// The floor a benchmark of the design aids is weighed against: the bare evaluation of the same
// work, made beforehand, timed alone.
#pragma once

#include "calc/build_metrics.hpp"
#include "calc/crossover_response.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace bench {

// Both -6 dB points of a crossover, by which candidates are screened.
inline void evaluateMinus6(const calc::Crossover& crossover) {
    benchmark::DoNotOptimize(calc::minus6Hertz(crossover.lowPass, calc::Section::LowPass));
    benchmark::DoNotOptimize(calc::minus6Hertz(crossover.highPass, calc::Section::HighPass));
}

// Each iteration: both -6 dB points of every candidate, then `evaluateDrawn` of every drawn
// crossover or board; the counts as the benchmark's counters.
template <typename Drawn, typename EvaluateDrawn>
void bareEvaluation(benchmark::State& state, const std::vector<calc::Crossover>& candidates,
                    const std::vector<Drawn>& drawn, EvaluateDrawn evaluateDrawn) {
    for (auto _ : state) {
        for (const calc::Crossover& crossover : candidates) {
            evaluateMinus6(crossover);
        }
        for (const Drawn& each : drawn) {
            evaluateDrawn(each);
        }
    }
    state.counters["candidates"] = double(candidates.size());
    state.counters["drawn"] = double(drawn.size());
}

} // namespace bench
