// SPDX-License-Identifier: GPL-3.0-or-later
// The results text of the five worked examples, from entry texts to the finished text, beside
// the floor for any results text: the same finished numbers formatted with std::to_chars.
#include "calc/results_text.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <vector>

namespace {

struct Example {
    calc::Entries entries;
    calc::Alignment alignment;
    calc::Section section;
};

const std::array<Example, 5> examples{{
    {{"1000", "10", ""}, calc::Alignment::TwentyFourDb, calc::Section::LowPass},
    {{"1000", "10", ""}, calc::Alignment::TwentyFourDb, calc::Section::HighPass},
    {{"1000", "", "10"}, calc::Alignment::TwentyFourDb, calc::Section::HighPass},
    {{"", "10", "10"}, calc::Alignment::TwelveDb, calc::Section::LowPass},
    {{"", "2.2", "4.7"}, calc::Alignment::TwentyFourDb, calc::Section::HighPass},
}};

void BM_ResultsText(benchmark::State& state) {
    for (auto _ : state) {
        for (const Example& example : examples) {
            auto text =
                calc::calculateResultsText(example.entries, example.alignment, example.section);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(examples.size()));
}

// The numbers each results text shows, already computed: frequency, R and C in their units,
// and the doubled part where there is one.
std::vector<std::vector<double>> finishedNumbers() {
    std::vector<std::vector<double>> all;
    for (const Example& example : examples) {
        const calc::Quantities q = calc::calculate(example.entries, example.alignment).value();
        std::vector<double> numbers{q.frequencyHz, q.resistanceOhms / 1000,
                                    q.capacitanceFarads * 1e9};
        if (example.alignment == calc::Alignment::TwentyFourDb) {
            numbers.push_back(example.section == calc::Section::HighPass
                                  ? (q.resistanceOhms * 2) / 1000
                                  : (q.capacitanceFarads * 2) * 1e9);
        }
        all.push_back(std::move(numbers));
    }
    return all;
}

void BM_ToCharsBaseline(benchmark::State& state) {
    const std::vector<std::vector<double>> numbers = finishedNumbers();
    char buffer[256];
    for (auto _ : state) {
        for (const std::vector<double>& text : numbers) {
            char* end = buffer;
            for (const double value : text) {
                end = std::to_chars(end, buffer + sizeof buffer, value, std::chars_format::fixed, 2)
                          .ptr;
            }
            benchmark::DoNotOptimize(buffer);
            benchmark::DoNotOptimize(end);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(numbers.size()));
}

BENCHMARK(BM_ResultsText);
BENCHMARK(BM_ToCharsBaseline);

} // namespace

BENCHMARK_MAIN();
