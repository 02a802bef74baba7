// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/allpass.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calc {

namespace {

// Builds the all-pass stages that match a crossover's parts, works out their response and phase at
// a frequency, and places their components into a part sink. allPassStages yields a variant per
// stage, and the other functions branch on which alternative it holds. The response comes from the
// part values themselves, not from the ideal formula, so unequal resistors show up in allPassAt
// and allPassRadians.
constexpr double twoPi = 2 * std::numbers::pi;

std::complex<double> firstOrderAt(const FirstOrderAllPass& stage, double hertz) {
    const std::complex<double> plus =
        1.0 / std::complex<double>(1, twoPi * hertz * stage.r.value * stage.c.value);
    const double k = stage.rf.value / stage.rg.value;
    // With k = 1 this is 1 at zero hertz and tends to −1 at high frequency.
    return (1 + k) * plus - k;
}

std::complex<double> secondOrderAt(const SecondOrderAllPass& stage, double hertz) {
    const std::complex<double> low = sallenKeyAt(stage.low, hertz);
    const std::complex<double> high = sallenKeyAt(stage.high, hertz);
    const double ra = stage.ra.value;
    const double rb = stage.rb.value;
    // The plus input draws no current, so each filter is weighted by the other one's resistor;
    // equal resistors give (low + high) / 2.
    const std::complex<double> plus = (low * rb + high * ra) / (ra + rb);
    // With rg = rf = R and rx = R/2 the gain is 1 + 1 + 2 = 4, which turns the halved sum into 2
    // (low + high).
    const double gain = 1 + stage.rf.value * (1 / stage.rg.value + 1 / stage.rx.value);
    return gain * plus - stage.rf.value / stage.rg.value;
}

} // namespace

std::vector<AllPassStage> allPassStages(const BuildParts& build, Alignment alignment) {
    const PartValue r{build.ohms};
    if (alignment == Alignment::TwelveDb) {
        return {FirstOrderAllPass{r, {build.farads}, r, r}};
    }
    const std::vector<SallenKeyStage> lows = sectionStages(build, alignment, Section::LowPass);
    const std::vector<SallenKeyStage> highs = sectionStages(build, alignment, Section::HighPass);
    // A section is a Butterworth filter squared: each stage stands twice, and each different one
    // gives an all-pass.
    std::vector<AllPassStage> stages;
    // Both lists are paired by index, so they must hold their stages in the same order; the search
    // looks only at earlier low stages. Lows A, A, B, B would give all-passes at 0 and 2.
    for (std::size_t i = 0; i < lows.size() && i < highs.size(); ++i) {
        if (std::find(lows.begin(), lows.begin() + std::ptrdiff_t(i), lows[i]) !=
            lows.begin() + std::ptrdiff_t(i)) {
            continue;
        }
        stages.push_back(SecondOrderAllPass{
            lows[i], highs[i], r, r, r, r, {build.ohms / 2, Made::TwoInParallel}});
    }
    return stages;
}

std::complex<double> allPassAt(const AllPassStage& stage, double hertz) {
    return std::visit(
        [hertz](const auto& s) {
            if constexpr (std::is_same_v<std::decay_t<decltype(s)>, FirstOrderAllPass>) {
                return firstOrderAt(s, hertz);
            } else {
                return secondOrderAt(s, hertz);
            }
        },
        stage);
}

double allPassRadians(const AllPassStage& stage, double hertz) {
    if (const auto* first = std::get_if<FirstOrderAllPass>(&stage)) {
        // (1 − jky) / (1 + jy): each factor's angle is continuous.
        const double y = twoPi * hertz * first->r.value * first->c.value;
        const double k = first->rf.value / first->rg.value;
        // With k = 1 and y = 1 this is −π/4 − π/4 = −π/2.
        return -std::atan(k * y) - std::atan(y);
    }
    // Nearest to the ideal stage's −2 atan2(x/Q, 1 − x²), which runs from 0 to −2π unbroken.
    const Pole pole = poleOf(std::get<SecondOrderAllPass>(stage).low);
    const double x = hertz / pole.hertz;
    // Above x = 1 both arguments are divided by x², which keeps the angle and stops them growing
    // without bound. At x = 1 the angle is π/2, so the ideal is −π.
    const double ideal = -2 * (x <= 1 ? std::atan2(x / pole.q, 1 - x * x)
                                      : std::atan2(1 / (x * pole.q), 1 / (x * x) - 1));
    // std::arg gives only −π to π. The remainder moves the difference by whole turns to within
    // half a turn: an ideal of −3.5 and an arg of 2.75 differ by 6.25, which becomes about −0.033,
    // giving −3.533. This holds while the real phase stays within π of the ideal.
    return ideal + std::remainder(std::arg(allPassAt(stage, hertz)) - ideal, twoPi);
}

int opAmpCount(const AllPassStage& stage) {
    return std::holds_alternative<FirstOrderAllPass>(stage) ? 1 : 3;
}

void placeAllPass(PartSink& sink, const AllPassStage& stage, const std::string& input,
                  const std::string& output) {
    const std::string plus = sink.node("p");
    const std::string minus = sink.node("m");
    if (const auto* first = std::get_if<FirstOrderAllPass>(&stage)) {
        place(sink, PartKind::Resistor, first->r, input, plus, "a");
        place(sink, PartKind::Capacitor, first->c, plus, "0", "g");
        place(sink, PartKind::Resistor, first->rg, input, minus, "i");
        place(sink, PartKind::Resistor, first->rf, output, minus, "f");
        sink.opAmp(plus, minus, output);
        return;
    }
    const auto& second = std::get<SecondOrderAllPass>(stage);
    const std::string low = sink.node("l");
    const std::string high = sink.node("h");
    // Both filters hang on the same input that feeds rg; their outputs meet only at the summer's
    // plus node.
    placeSallenKey(sink, second.low, input, low);
    placeSallenKey(sink, second.high, input, high);
    place(sink, PartKind::Resistor, second.ra, low, plus, "sl");
    place(sink, PartKind::Resistor, second.rb, high, plus, "sh");
    place(sink, PartKind::Resistor, second.rg, input, minus, "i");
    place(sink, PartKind::Resistor, second.rf, output, minus, "f");
    place(sink, PartKind::Resistor, second.rx, minus, "0", "x");
    sink.opAmp(plus, minus, output);
}

} // namespace calc
