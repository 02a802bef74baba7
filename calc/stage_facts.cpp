// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/stage_facts.hpp"

#include <cmath>
#include <numbers>

namespace calc {

namespace {

// Describes a filter's circuits as records that hold a kind, a frequency, a Q, the parts by role
// and an op-amp count. stageFacts lists the sections first, then the all-passes, then the level
// divider and the inverter where present, and readers get the records in that order. The
// second-order all-pass reuses the Sallen-Key listing for its two inner stages.
constexpr PartKind r = PartKind::Resistor;
constexpr PartKind c = PartKind::Capacitor;

StageFacts sallenKeyFacts(const SallenKeyStage& stage) {
    // Worked out from the parts as built, so rounded parts show their own f0 and Q.
    const Pole pole = poleOf(stage);
    const bool low = stage.section == Section::LowPass;
    return {low ? "sallen-key low pass" : "sallen-key high pass",
            pole.hertz,
            pole.q,
            {{"r1", r, stage.r1}, {"r2", r, stage.r2}, {"c1", c, stage.c1}, {"c2", c, stage.c2}},
            1};
}

StageFacts allPassFacts(const AllPassStage& stage) {
    if (const auto* first = std::get_if<FirstOrderAllPass>(&stage)) {
        // 1 / (2 pi R C): 10 kilohms with 10 nF gives about 1592 Hz. A single pole has no Q, hence
        // the NaN below.
        const double hertz = 1 / (2 * std::numbers::pi * first->r.value * first->c.value);
        return {
            "first-order all-pass",
            hertz,
            NAN,
            {{"r", r, first->r}, {"c", c, first->c}, {"rg", r, first->rg}, {"rf", r, first->rf}},
            1};
    }
    // std::get throws for a variant holding anything else, so a further kind of all-pass needs its
    // own branch above.
    const auto& second = std::get<SecondOrderAllPass>(stage);
    // The f0 and Q shown are those of the low-pass half alone; the high-pass half contributes only
    // its parts.
    const Pole pole = poleOf(second.low);
    StageFacts facts{"second-order all-pass", pole.hertz, pole.q, {}, 3};
    // The prefix keeps equal roles apart: r1 appears as lp_r1 and as hp_r1.
    for (const auto& [prefix, part] : {std::pair{"lp_", &second.low}, {"hp_", &second.high}}) {
        for (const StagePart& each : sallenKeyFacts(*part).parts) {
            facts.parts.push_back({prefix + each.role, each.kind, each.part});
        }
    }
    facts.parts.insert(facts.parts.end(), {{"ra", r, second.ra},
                                           {"rb", r, second.rb},
                                           {"rg", r, second.rg},
                                           {"rf", r, second.rf},
                                           {"rx", r, second.rx}});
    return facts;
}

} // namespace

std::vector<StageFacts> stageFacts(const Filter& filter) {
    std::vector<StageFacts> facts;
    for (const SallenKeyStage& stage : filter.sections) {
        facts.push_back(sallenKeyFacts(stage));
    }
    for (const AllPassStage& stage : filter.allPasses) {
        facts.push_back(allPassFacts(stage));
    }
    // NaN compares unequal even to itself, so readers must test these two fields with std::isnan.
    if (filter.level) {
        facts.push_back({"level divider",
                         NAN,
                         NAN,
                         {{"top", r, filter.level->top}, {"bottom", r, filter.level->bottom}},
                         1});
    }
    if (filter.inverter) {
        facts.push_back({"inverter",
                         NAN,
                         NAN,
                         {{"rin", r, filter.inverter->rin}, {"rf", r, filter.inverter->rf}},
                         1});
    }
    return facts;
}

} // namespace calc
