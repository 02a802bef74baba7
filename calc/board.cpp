// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board.hpp"

#include "calc/board_level.hpp"
#include "calc/board_spread.hpp"

#include <cmath>

namespace calc {

namespace {

// The point's build: the chosen one of its ranked design, or the exact values.
std::variant<BoardPoint, BoardIssue, Failure> pointOf(const PointRequest& point, bool standard,
                                                      int index) {
    // Without standard parts there is nothing to rank: the point keeps no design, and its `chosen`
    // of 0 is only a placeholder that indexes no list.
    if (!standard) {
        const Result<CrossoverBuild> exact =
            exactCrossover(point.design.target, point.design.alignment);
        if (!exact.ok()) {
            return exact.failure();
        }
        return BoardPoint{point.design, std::nullopt, exact.value(), 0};
    }
    const Result<Design> design = designCrossovers(point.design);
    if (!design.ok()) {
        return design.failure();
    }
    // `chosenBuild` counts from 0, so with five builds listed 4 is the last that passes. An empty
    // list is caught here too, since even 0 is then refused. The issue names the point from 1,
    // hence `index + 1`.
    if (point.chosenBuild >= design.value().builds.size()) {
        return BoardIssue{BoardProblem::NoSuchBuild, index + 1};
    }
    return BoardPoint{point.design, design.value(), design.value().builds[point.chosenBuild],
                      point.chosenBuild};
}

// A filter that belongs to no crossover point, such as a level divider, keeps -1 as its point. Its
// `from` and `bands` stay at their defaults until Tree::add sets them.
Filter filterOf(FilterKind kind, int point = -1) {
    Filter filter;
    filter.kind = kind;
    filter.point = point;
    return filter;
}

Filter sectionFilter(const BoardPoint& point, int index, Section section) {
    Filter filter =
        filterOf(section == Section::LowPass ? FilterKind::LowPass : FilterKind::HighPass, index);
    filter.sections = sectionStages(point.build, point.request.alignment, section);
    return filter;
}

// The gain is -rf/rin, so two equal resistors give -1 whatever `ohms` is; the value only sets the
// impedance level.
Filter inverterFilter(double ohms, Inversion inversion, int point = -1) {
    Filter filter = filterOf(FilterKind::Inverter, point);
    filter.inverter = InverterStage{{ohms}, {ohms}};
    filter.inversion = inversion;
    return filter;
}

// Appends filters to the board and hands out their indices. A filter can only name a feeder that
// already has an index, which keeps every filter behind the one that feeds it. Indices are used
// because a pointer into `filters` could dangle once push_back reallocates.
class Tree {
public:
    explicit Tree(Board& board)
        : board_(board) {}

    int add(Filter filter, int from, std::vector<int> bands) {
        filter.from = from;
        filter.bands = std::move(bands);
        board_.filters.push_back(std::move(filter));
        return int(board_.filters.size()) - 1;
    }

    // A filter at the end of a band's own chain.
    int extend(std::vector<int>& chain, Filter filter, int band) {
        const int index = add(std::move(filter), chain.empty() ? -1 : chain.back(), {band});
        chain.push_back(index);
        return index;
    }

private:
    Board& board_;
};

// Both ends are included: 2 to 4 gives {2, 3, 4}. The result is empty when `first` is above
// `last`.
std::vector<int> bandsFrom(int first, int last) {
    std::vector<int> bands;
    for (int band = first; band <= last; ++band) {
        bands.push_back(band);
    }
    return bands;
}

// The resistor the level dividers and the inverters are made around: the typed one where a
// resistance was typed, else 10 kOhms; from the series with standard parts.
double boardOhms(const BoardRequest& request) {
    // Any point would do for a typed resistance, since one typed part serves them all. A computed
    // capacitance means that the resistance was the typed part. There must be at least one point.
    const PointRequest& first = request.points.front();
    const double ohms =
        first.design.computed == Box::Capacitance ? first.design.target.resistanceOhms : 10e3;
    return request.standardParts ? nearestInSeries(ohms, first.design.series.resistors) : ohms;
}

// Builds the tree from the lowest point up, then ends each band with its own level and inverter.
// For two compensated 24 dB/octave points the filters are 0 LP1, 1 AP2, 2 HP1, 3 LP2, 4 HP2, and
// the bands become {0, 1}, {2, 3} and {2, 4}: HP1 is built once and listed in two bands.
void addBands(Board& board) {
    const BoardRequest& request = board.request;
    const int points = int(board.points.size());
    const int bands = points + 1;
    Tree tree(board);
    board.bands.assign(std::size_t(bands), {});
    std::vector<int> shared; // the high passes of the points so far
    for (int p = 0; p < points; ++p) {
        const BoardPoint& point = board.points[std::size_t(p)];
        const Alignment alignment = point.request.alignment;
        const int from = shared.empty() ? -1 : shared.back();
        std::vector<int>& low = board.bands[std::size_t(p)];
        // A copy, so that the low pass and all-passes added next stay in this band and do not
        // reach the bands above through `shared`.
        low = shared;
        tree.extend(low, sectionFilter(point, p, Section::LowPass), p + 1);
        // Only points above this band's own low pass need an all-pass here, so the two highest
        // bands get none.
        for (int later = p + 1; later < points && request.compensated; ++later) {
            const BoardPoint& other = board.points[std::size_t(later)];
            Filter allPass = filterOf(FilterKind::AllPass, later);
            allPass.allPasses = allPassStages(other.build, other.request.alignment);
            tree.extend(low, std::move(allPass), p + 1);
        }
        shared.push_back(
            tree.add(sectionFilter(point, p, Section::HighPass), from, bandsFrom(p + 2, bands)));
        // The inverter joins the shared chain right behind its high pass, so all bands above the
        // point get it. The top band of two such points passes two inverters and ends up with its
        // polarity restored.
        if (highPassInverted(alignment)) {
            shared.push_back(
                tree.add(inverterFilter(boardOhms(request), Inversion::TwelveDbHighPass, p),
                         shared.back(), bandsFrom(p + 2, bands)));
        }
    }
    // The top band has no low pass: it is the whole run of high passes and their inverters.
    board.bands.back() = shared;
    for (int b = 0; b < bands; ++b) {
        std::vector<int>& chain = board.bands[std::size_t(b)];
        const double level = request.levelsDb[std::size_t(b)];
        // A level of 0 dB must not reach levelStage: the gain would be 1 and the exact bottom
        // resistor a division by zero.
        if (level != 0) {
            Filter divider = filterOf(FilterKind::Level);
            divider.level = levelStage(level, boardOhms(request), request);
            tree.extend(chain, std::move(divider), b + 1);
        }
        if (request.inverted[std::size_t(b)]) {
            tree.extend(chain, inverterFilter(boardOhms(request), Inversion::Asked), b + 1);
        }
    }
}

} // namespace

// The divider's gain is bottom / (top + bottom), so two equal resistors give 20 log10(0.5), about
// -6.02 dB.
double achievedDb(const LevelStage& stage) {
    return 20 * std::log10(stage.bottom.value / (stage.top.value + stage.bottom.value));
}

std::variant<Board, BoardIssue, Failure> buildBoard(const BoardRequest& request) {
    Board board{request, {}, {}, {}, std::nullopt};
    // All points are resolved before the tree is begun, since a low band's all-passes are made
    // from the builds of later points. The first issue or failure ends the work.
    for (std::size_t i = 0; i < request.points.size(); ++i) {
        auto point = pointOf(request.points[i], request.standardParts, int(i));
        if (auto* issue = std::get_if<BoardIssue>(&point)) {
            return *issue;
        }
        if (auto* failure = std::get_if<Failure>(&point)) {
            return *failure;
        }
        board.points.push_back(std::get<BoardPoint>(std::move(point)));
    }
    addBands(board);
    // The spread is worked out from the finished board, so this has to follow addBands.
    if (request.tolerances) {
        board.spread = boardSpread(board, *request.tolerances);
    }
    return board;
}

// At most one band can match: each band below the top one has a low pass of its own, and the top
// one ends in its last high pass or something after it. A high pass that feeds further filters
// gives 0.
int bandOf(const Board& board, int filter) {
    for (std::size_t b = 0; b < board.bands.size(); ++b) {
        if (!board.bands[b].empty() && board.bands[b].back() == filter) {
            return int(b) + 1;
        }
    }
    return 0;
}

int opAmpCount(const Filter& filter) {
    // One op-amp for each Sallen-Key section; an all-pass stage reports its own number. The
    // members that a filter's kind leaves empty add nothing.
    int count = int(filter.sections.size());
    for (const AllPassStage& stage : filter.allPasses) {
        count += opAmpCount(stage);
    }
    return count + (filter.level ? 1 : 0) + (filter.inverter ? 1 : 0);
}

void placeFilter(PartSink& sink, const Filter& filter, const std::string& input,
                 const std::string& output) {
    std::string from = input;
    // The last stage drives `output`, the earlier ones a fresh node: two sections run input to "o"
    // node to output. Each call may take a new node, so it is made once per stage.
    const auto next = [&](std::size_t i, std::size_t count) {
        return i + 1 == count ? output : sink.node("o");
    };
    for (std::size_t i = 0; i < filter.sections.size(); ++i) {
        const std::string to = next(i, filter.sections.size());
        placeSallenKey(sink, filter.sections[i], from, to);
        from = to;
    }
    for (std::size_t i = 0; i < filter.allPasses.size(); ++i) {
        const std::string to = next(i, filter.allPasses.size());
        placeAllPass(sink, filter.allPasses[i], from, to);
        from = to;
    }
    if (filter.level) {
        // The divider, then a follower so that what comes after does not load it.
        const std::string tap = sink.node("d");
        place(sink, PartKind::Resistor, filter.level->top, input, tap, "t");
        place(sink, PartKind::Resistor, filter.level->bottom, tap, "0", "u");
        // The minus input is tied to the output, which makes the op-amp a follower of the tap.
        sink.opAmp(tap, output, output);
    }
    if (filter.inverter) {
        const std::string minus = sink.node("m");
        place(sink, PartKind::Resistor, filter.inverter->rin, input, minus, "i");
        place(sink, PartKind::Resistor, filter.inverter->rf, output, minus, "f");
        sink.opAmp("0", minus, output);
    }
}

} // namespace calc
