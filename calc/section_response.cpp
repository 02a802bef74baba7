// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/section_response.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calc {

namespace {

// Within this ratio of every pole's frequency, the plain product of the stages' complex values
// neither overflows nor vanishes: |x|^±8 of two stages stays inside 1e±240.
constexpr double plainRatio = 1e30;

bool plainAt(const std::vector<Pole>& poles, double hertz) {
    return std::all_of(poles.begin(), poles.end(), [hertz](const Pole& pole) {
        const double x = hertz / pole.hertz;
        return x > 1 / plainRatio && x < plainRatio;
    });
}

// value × numerator / (re + j im)
void multiplyByInverse(ResponseValue& value, double numerator, double re, double im) {
    const double scale = numerator / (re * re + im * im);
    const double r = value.re * re + value.im * im;
    const double i = value.im * re - value.re * im;
    value.re = r * scale;
    value.im = i * scale;
}

} // namespace

std::vector<Pole> polesOf(const std::vector<Stage>& stages, Section section) {
    std::vector<Pole> poles;
    poles.reserve(stages.size());
    for (const Stage& stage : stages) {
        poles.push_back({naturalFrequency(stage), quality(stage, section)});
    }
    return poles;
}

bool highPassInverted(Alignment alignment) {
    return alignment == Alignment::TwelveDb;
}

ResponseValue sectionAt(const std::vector<Pole>& poles, Section section, double hertz) {
    const bool low = section == Section::LowPass;
    ResponseValue value;
    // The fast path serves near the crossover, as for the ripple and the spread: plain complex
    // products. Far from it, as at the ends of a wide sweep, each stage is divided through by
    // the larger of 1 and x², and that factor is carried as decibels from logarithms.
    if (plainAt(poles, hertz)) {
        for (const Pole& pole : poles) {
            const double x = hertz / pole.hertz;
            multiplyByInverse(value, low ? 1 : -x * x, 1 - x * x, x / pole.q);
        }
        return value;
    }
    for (const Pole& pole : poles) {
        const double logRatio = std::log10(hertz) - std::log10(pole.hertz);
        if (logRatio <= 0) {
            // 1 / (1 − x² + jx/Q), and for the high pass −x² of it, the x² as decibels.
            const double x = std::pow(10.0, logRatio);
            multiplyByInverse(value, low ? 1 : -1, 1 - x * x, x / pole.q);
            value.db += low ? 0 : 40 * logRatio;
        } else {
            // u² / (u² − 1 + ju/Q) with u = 1/x, the u² as decibels for the low pass.
            const double u = std::pow(10.0, -logRatio);
            multiplyByInverse(value, low ? 1 : -1, u * u - 1, u / pole.q);
            value.db += low ? -40 * logRatio : 0;
        }
    }
    return value;
}

ResponseValue sumAt(const ResponseValue& low, const ResponseValue& high, Alignment alignment) {
    const double sign = highPassInverted(alignment) ? -1 : 1;
    if (low.db == high.db) {
        return {low.re + sign * high.re, low.im + sign * high.im, low.db};
    }
    // On the larger scale, the other mantissa scaled down to it.
    const bool lowLarger = low.db > high.db;
    const ResponseValue& large = lowLarger ? low : high;
    const ResponseValue& small = lowLarger ? high : low;
    const double factor = std::pow(10.0, (small.db - large.db) / 20);
    const double largeSign = lowLarger ? 1 : sign;
    const double smallSign = lowLarger ? sign : 1;
    return {largeSign * large.re + smallSign * factor * small.re,
            largeSign * large.im + smallSign * factor * small.im, large.db};
}

double power(const ResponseValue& value) {
    const double mantissa = value.re * value.re + value.im * value.im;
    return value.db == 0 ? mantissa : mantissa * std::pow(10.0, value.db / 10);
}

double levelDb(const ResponseValue& value) {
    const double magnitude = std::max(std::hypot(value.re, value.im), 0x1p-1022);
    return 20 * std::log10(magnitude) + value.db;
}

double angleRadians(const ResponseValue& value) {
    return std::atan2(value.im, value.re);
}

double sectionRadians(const std::vector<Pole>& poles, Section section, double hertz) {
    double total = 0;
    for (const Pole& pole : poles) {
        // Divided through by x² above f0, which leaves the angle as it is and overflows nowhere.
        const double x = hertz / pole.hertz;
        const double lowAngle = x <= 1 ? -std::atan2(x / pole.q, 1 - x * x)
                                       : -std::atan2(1 / (x * pole.q), 1 / (x * x) - 1);
        total += lowAngle + (section == Section::LowPass ? 0 : std::numbers::pi);
    }
    return total;
}

} // namespace calc
