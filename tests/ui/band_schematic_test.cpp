// SPDX-License-Identifier: GPL-3.0-or-later
// Each band's schematic against the board model: the parts each kind of filter has by its
// circuit, counted by hand, the names and values the model holds, and every label whole and
// apart from the others in its scroll area.
#include "waiting.hpp"

#include "ui/design/band_schematic.hpp"

#include "calc/board_request.hpp"
#include "calc/eseries.hpp"
#include "calc/number_text.hpp"

#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <variant>

namespace {

using calc::Alignment;
using calc::FilterKind;
using calc::PartKind;
using ui::BandSchematic;
using ui::DrawnPart;
using ui::DrawnStage;
using ui::Sheet;
using ui::StageDrawing;

struct Count {
    int resistors;
    int capacitors;
    int opAmps;

    bool operator==(const Count&) const = default;
};

void PrintTo(const Count& c, std::ostream* out) {
    *out << c.resistors << " R, " << c.capacitors << " C, " << c.opAmps << " op-amps";
}

// The parts of each filter by its circuit. A Sallen-Key stage: two series parts, a feedback
// part and one to ground, and its follower; a filter of 12 dB/octave has one stage, of 24 two,
// of 48 four. A first-order all-pass: r, c, rg, rf and one op-amp; a second-order one: a
// Sallen-Key low pass, a high pass, and a summer of ra, rb, rg, rf, rx; a point of 24 dB/octave
// has one, of 48 two. A level: two resistors and a follower; an inverter: two and its op-amp.
Count countOf(FilterKind kind, int db) {
    static const std::map<std::pair<FilterKind, int>, Count> counts = {
        {{FilterKind::LowPass, 12}, {2, 2, 1}},  {{FilterKind::LowPass, 24}, {4, 4, 2}},
        {{FilterKind::LowPass, 48}, {8, 8, 4}},  {{FilterKind::HighPass, 12}, {2, 2, 1}},
        {{FilterKind::HighPass, 24}, {4, 4, 2}}, {{FilterKind::HighPass, 48}, {8, 8, 4}},
        {{FilterKind::AllPass, 12}, {3, 1, 1}},  {{FilterKind::AllPass, 24}, {9, 4, 3}},
        {{FilterKind::AllPass, 48}, {18, 8, 6}}, {{FilterKind::Level, 0}, {2, 0, 1}},
        {{FilterKind::Inverter, 0}, {2, 0, 1}},
    };
    return counts.at({kind, db});
}

QString valueText(PartKind kind, double value) {
    return QString::fromStdString(
        calc::withPrefix(value, kind == PartKind::Resistor ? "Ohms" : "F"));
}

// A part's label as the model's part reads: its name, its value, and for a pair each half:
// resistors add in a row, capacitors side by side.
QStringList labelOf(const char* role, PartKind kind, const calc::PartValue& part) {
    QStringList label{role, valueText(kind, part.value)};
    const bool resistor = kind == PartKind::Resistor;
    if (part.made == calc::Made::TwoInSeries) {
        label << "2 × " + valueText(kind, resistor ? part.value / 2 : part.value * 2);
    } else if (part.made == calc::Made::TwoInParallel) {
        label << "2 × " + valueText(kind, resistor ? part.value * 2 : part.value / 2);
    }
    return label;
}

using Labels = std::vector<QStringList>;

Labels sallenKeyLabels(const calc::SallenKeyStage& stage, const QString& prefix = {}) {
    Labels labels;
    for (const auto& [role, kind, part] : {std::tuple{"r1", PartKind::Resistor, &stage.r1},
                                           {"r2", PartKind::Resistor, &stage.r2},
                                           {"c1", PartKind::Capacitor, &stage.c1},
                                           {"c2", PartKind::Capacitor, &stage.c2}}) {
        labels.push_back(labelOf(role, kind, *part));
        labels.back()[0].prepend(prefix);
    }
    return labels;
}

Labels resistorLabels(std::initializer_list<std::pair<const char*, const calc::PartValue*>> parts) {
    Labels labels;
    for (const auto& [role, part] : parts) {
        labels.push_back(labelOf(role, PartKind::Resistor, *part));
    }
    return labels;
}

// Every stage's labels, read off the model's stages field by field.
std::vector<Labels> stageLabels(const calc::Filter& filter) {
    std::vector<Labels> stages;
    for (const calc::SallenKeyStage& stage : filter.sections) {
        stages.push_back(sallenKeyLabels(stage));
    }
    for (const calc::AllPassStage& stage : filter.allPasses) {
        if (const auto* first = std::get_if<calc::FirstOrderAllPass>(&stage)) {
            Labels labels =
                resistorLabels({{"r", &first->r}, {"rg", &first->rg}, {"rf", &first->rf}});
            labels.push_back(labelOf("c", PartKind::Capacitor, first->c));
            stages.push_back(labels);
            continue;
        }
        const auto& second = std::get<calc::SecondOrderAllPass>(stage);
        Labels labels = sallenKeyLabels(second.low, "lp_");
        for (QStringList& label : sallenKeyLabels(second.high, "hp_")) {
            labels.push_back(label);
        }
        for (QStringList& label : resistorLabels({{"ra", &second.ra},
                                                  {"rb", &second.rb},
                                                  {"rg", &second.rg},
                                                  {"rf", &second.rf},
                                                  {"rx", &second.rx}})) {
            labels.push_back(label);
        }
        stages.push_back(labels);
    }
    if (filter.level) {
        stages.push_back(
            resistorLabels({{"top", &filter.level->top}, {"bottom", &filter.level->bottom}}));
    }
    if (filter.inverter) {
        stages.push_back(
            resistorLabels({{"rin", &filter.inverter->rin}, {"rf", &filter.inverter->rf}}));
    }
    return stages;
}

Labels sorted(Labels labels) {
    std::sort(labels.begin(), labels.end());
    return labels;
}

struct SchematicCase {
    const char* name;
    std::vector<double> points;
    std::vector<Alignment> alignments;
    std::vector<double> levelsDb;
    std::vector<int> inverted;
    bool standardParts;
};

void PrintTo(const SchematicCase& c, std::ostream* out) {
    *out << c.name;
}

const SchematicCase schematicCases[] = {
    {"ThreeWays", {300, 3000}, {Alignment::TwentyFourDb, Alignment::TwentyFourDb}, {}, {}, true},
    {"FourWaysFortyEightDbCompensatedWithALevelAndAnInversion",
     {200, 1000, 5000},
     {Alignment::FortyEightDb, Alignment::TwentyFourDb, Alignment::FortyEightDb},
     {0, -3, 0, 0},
     {4},
     true},
    {"ThreeWaysTwelveAndFortyEightDbExactValues",
     {300, 3000},
     {Alignment::TwelveDb, Alignment::FortyEightDb},
     {-6, 0, 0},
     {},
     false},
};

class BandSchematicTest : public testing::TestWithParam<SchematicCase> {
protected:
    static calc::Board board() {
        calc::BoardInputs inputs;
        inputs.pointsHertz = GetParam().points;
        inputs.alignments = GetParam().alignments;
        inputs.levelsDb = GetParam().levelsDb;
        inputs.invertedBands = GetParam().inverted;
        if (GetParam().standardParts) {
            inputs.series = calc::PartSeries{*calc::seriesNamed("E24"), *calc::seriesNamed("E12")};
        }
        const auto request = calc::boardRequest(inputs);
        EXPECT_TRUE(std::holds_alternative<calc::BoardRequest>(request));
        const auto built = calc::buildBoard(std::get<calc::BoardRequest>(request));
        EXPECT_TRUE(std::holds_alternative<calc::Board>(built));
        return std::get<calc::Board>(built);
    }
};

TEST_P(BandSchematicTest, EachBandDrawsThePartsOfItsFiltersCircuits) {
    const calc::Board model = board();
    BandSchematic schematic;
    schematic.showBoard(model);
    const Sheet& sheet = schematic.sheet();
    ASSERT_EQ(sheet.bands.size(), model.bands.size());
    for (std::size_t b = 0; b < model.bands.size(); ++b) {
        Count expected{0, 0, 0};
        std::vector<Labels> labels;
        for (const int f : model.bands[b]) {
            const calc::Filter& filter = model.filters[std::size_t(f)];
            const int db =
                filter.point >= 0 && filter.kind != FilterKind::Inverter
                    ? calc::dbPerOctave(model.points[std::size_t(filter.point)].request.alignment)
                    : 0;
            const Count each = countOf(filter.kind, db);
            expected.resistors += each.resistors;
            expected.capacitors += each.capacitors;
            expected.opAmps += each.opAmps;
            for (const Labels& stage : stageLabels(filter)) {
                labels.push_back(stage);
            }
        }
        Count drawn{0, 0, 0};
        const std::vector<DrawnStage>& stages = sheet.bands[b];
        ASSERT_EQ(stages.size(), labels.size()) << "band " << b + 1;
        for (std::size_t s = 0; s < stages.size(); ++s) {
            drawn.opAmps += stages[s].opAmps;
            Labels shown;
            for (const DrawnPart& part : stages[s].parts) {
                (part.kind == PartKind::Resistor ? drawn.resistors : drawn.capacitors) += 1;
                shown.push_back(part.label);
            }
            EXPECT_EQ(sorted(shown), sorted(labels[s])) << "band " << b + 1 << " stage " << s + 1;
            // The series parts, drawn first: resistors in a low pass, capacitors in a high pass.
            if (stages[s].drawing == StageDrawing::SallenKeyLowPass ||
                stages[s].drawing == StageDrawing::SallenKeyHighPass) {
                const PartKind series = stages[s].drawing == StageDrawing::SallenKeyLowPass
                                            ? PartKind::Resistor
                                            : PartKind::Capacitor;
                ASSERT_EQ(stages[s].parts.size(), 4u);
                EXPECT_EQ(stages[s].parts[0].kind, series);
                EXPECT_EQ(stages[s].parts[1].kind, series);
                EXPECT_NE(stages[s].parts[2].kind, series);
                EXPECT_NE(stages[s].parts[3].kind, series);
            }
        }
        EXPECT_EQ(drawn, expected) << "band " << b + 1;
    }
    // Read out: a line per band, and one per stage with each of its parts' values.
    const QStringList lines = schematic.accessibleDescription().split('\n');
    std::size_t stages = 0;
    for (const std::vector<DrawnStage>& band : sheet.bands) {
        stages += band.size();
    }
    ASSERT_EQ(std::size_t(lines.size()), model.bands.size() + stages);
    qsizetype line = 0;
    for (std::size_t b = 0; b < sheet.bands.size(); ++b) {
        EXPECT_EQ(lines[line++], QString("Band %1:").arg(b + 1));
        for (const DrawnStage& stage : sheet.bands[b]) {
            for (const DrawnPart& part : stage.parts) {
                EXPECT_TRUE(lines[line].contains(part.label.join(' ')))
                    << lines[line].toStdString() << " lacks " << part.label.join(' ').toStdString();
            }
            ++line;
        }
    }
}

TEST_P(BandSchematicTest, EveryLabelIsWholeAndApartAndEveryWireOnTheSheet) {
    const calc::Board model = board();
    QScrollArea area;
    auto* schematic = new BandSchematic;
    area.setWidget(schematic);
    area.setWidgetResizable(true);
    area.resize(400, 300);
    schematic->showBoard(model);
    area.show();
    ASSERT_TRUE(waitUntilExposed(&area));
    // At the font it opens with, and at a font twice its size, which lays it out again.
    const QFont opened = schematic->font();
    for (const double times : {1.0, 2.0}) {
        QFont font = opened;
        font.setPointSizeF(opened.pointSizeF() * times);
        schematic->setFont(font);
        ASSERT_TRUE(waitUntil([&] { return schematic->size() == schematic->sizeHint(); }));
        const std::vector<QRectF> labels = ui::labelRects(schematic->sheet());
        ASSERT_FALSE(labels.empty());
        const QRectF whole(QPointF(0, 0), QSizeF(schematic->size()));
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(whole.contains(labels[i])) << "label " << i << " beyond the widget";
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                EXPECT_FALSE(labels[i].intersects(labels[j])) << "labels " << i << " and " << j;
            }
        }
        for (const QPointF& terminal : schematic->sheet().terminals) {
            EXPECT_TRUE(whole.contains(terminal));
        }
        // Every wire's ends on the sheet, the one back to the next row's start among them.
        for (const ui::Ink& ink : schematic->sheet().inks) {
            EXPECT_TRUE(whole.contains(ink.from) && whole.contains(ink.to))
                << ink.to.x() << ", " << ink.to.y() << " beyond " << whole.width() << " x "
                << whole.height();
        }
        EXPECT_EQ(schematic->sheet().terminals.size(), 2 * model.bands.size());
        EXPECT_GE(labels.back().height(), QFontMetricsF(font).height() * 0.9) << times;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, BandSchematicTest, testing::ValuesIn(schematicCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
