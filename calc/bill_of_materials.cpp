// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/bill_of_materials.hpp"

#include "calc/numbered_parts.hpp"
#include "calc/sallen_key.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace calc {

namespace {

// Gathers parts into lines of one kind and value.
class Gathered {
public:
    // Parts share a line only when their values are exactly equal as doubles. References keep the
    // order of placing, and a band already on the line is not added again.
    void add(BomKind kind, double value, std::string reference, const std::vector<int>& bands) {
        // try_emplace leaves an existing line untouched, so the empty one counts only for the
        // first part of its kind and value.
        BomLine& line =
            lines_.try_emplace({kind, value}, BomLine{kind, value, {}, {}, {}}).first->second;
        line.references.push_back(std::move(reference));
        for (const int band : bands) {
            if (std::find(line.bands.begin(), line.bands.end(), band) == line.bands.end()) {
                line.bands.push_back(band);
            }
        }
        opAmps_ += kind == BomKind::OpAmp;
    }

    // Moves the lines out of the map, so it is to be called once, after the last add. The map's
    // order carries over: by kind, then by rising value.
    BillOfMaterials bill(const std::optional<PartSeries>& series,
                         const std::optional<Tolerances>& tolerances) {
        BillOfMaterials bill;
        bill.tolerances = tolerances;
        bill.opAmps = opAmps_;
        for (auto& [key, line] : lines_) {
            std::sort(line.bands.begin(), line.bands.end());
            // Op-amps are entered with value 0, which has no place in a series.
            if (series && line.kind != BomKind::OpAmp) {
                const Series of =
                    line.kind == BomKind::Resistor ? series->resistors : series->capacitors;
                // A half of a pair or a level's divider may lie off the series.
                if (std::fabs(nearestInSeries(line.value, of) - line.value) <= 1e-9 * line.value) {
                    // The margin is relative, so one test serves ohms and farads alike: 1e-5 at
                    // 10,000 ohms, 1e-16 at 1e-7 farads. Otherwise the line's series stays unset.
                    line.series = of;
                }
            }
            bill.lines.push_back(std::move(line));
        }
        return bill;
    }

private:
    std::map<std::pair<BomKind, double>, BomLine> lines_;
    int opAmps_ = 0;
};

// Whatever is not a resistor counts as a capacitor, so a new PartKind would need its own case
// here.
BomKind kindOf(PartKind kind) {
    return kind == PartKind::Resistor ? BomKind::Resistor : BomKind::Capacitor;
}

// Passes each part that NumberedParts has named on to the shared Gathered, tagged with the bands
// set at that moment. The nodes are dropped, since a bill needs no wiring.
class BoardParts : public NumberedParts {
public:
    explicit BoardParts(Gathered& gathered)
        : gathered_(gathered) {}
    std::vector<int> bands; // of the filter being placed

private:
    void placed(PartKind kind, const std::string& name, double value, const std::string&,
                const std::string&) override {
        gathered_.add(kindOf(kind), value, name, bands);
    }
    void placedOpAmp(const std::string& name, const std::string&, const std::string&,
                     const std::string&) override {
        // The fixed value 0 puts all op-amps on one line.
        gathered_.add(BomKind::OpAmp, 0, name, bands);
    }
    Gathered& gathered_;
};

// The parts of one stage of a two-way crossover, named as its netlist's StageLines name them.
class StageParts : public PartSink {
public:
    StageParts(Gathered& gathered, std::string stage, int band)
        : gathered_(gathered)
        , stage_(std::move(stage))
        , band_(band) {}

    // Nodes are not recorded, so the bare role will do even though it repeats from stage to stage.
    std::string node(std::string_view role) override { return std::string(role); }
    void part(PartKind kind, double value, const std::string&, const std::string&,
              std::string_view role) override {
        // In stage L2 a part with role a is named by its kind's letter followed by L2a, so roles
        // must differ within a stage.
        gathered_.add(kindOf(kind), value, letterOf(kind) + stage_ + std::string(role), {band_});
    }
    void opAmp(const std::string&, const std::string&, const std::string&) override {
        // The name has no role in it: a second op-amp in the same stage would get the same
        // reference.
        gathered_.add(BomKind::OpAmp, 0, "U" + stage_, {band_});
    }

private:
    Gathered& gathered_;
    std::string stage_;
    int band_;
};

} // namespace

BillOfMaterials boardBill(const Board& board) {
    Gathered gathered;
    BoardParts parts(gathered);
    // The callback switches the bands to filter i, so it has to run before that filter's parts are
    // placed.
    placeBoard(parts, board, [&](std::size_t i) { parts.bands = board.filters[i].bands; });
    // The first point's series stands for the whole board, and with standard parts the board must
    // have at least one point.
    return gathered.bill(board.request.standardParts
                             ? std::optional(board.points.front().request.series)
                             : std::nullopt,
                         board.request.tolerances);
}

BillOfMaterials crossoverBill(const BuildParts& build, Alignment alignment,
                              const std::optional<PartSeries>& series,
                              const std::optional<Tolerances>& tolerances) {
    Gathered gathered;
    for (const Section section : {Section::LowPass, Section::HighPass}) {
        const bool low = section == Section::LowPass;
        const std::vector<SallenKeyStage> stages = sectionStages(build, alignment, section);
        for (std::size_t i = 0; i < stages.size(); ++i) {
            // Stages count from 1 within each section, giving L1, L2 and H1, H2; the low pass is
            // band 1 and the high pass band 2.
            StageParts parts(gathered, std::string(low ? "L" : "H").append(std::to_string(i + 1)),
                             low ? 1 : 2);
            // The same two node names serve every stage, because StageParts ignores connections.
            placeSallenKey(parts, stages[i], "in", "out");
        }
    }
    return gathered.bill(series, tolerances);
}

} // namespace calc
