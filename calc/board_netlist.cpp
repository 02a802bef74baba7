// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_netlist.hpp"

#include "calc/board_words.hpp"
#include "calc/number_text.hpp"
#include "calc/numbered_parts.hpp"
#include "calc/stage_lines.hpp"

namespace calc {

namespace {

// Writes the board as text for ngspice. boardNetlist and its NetlistLines append to the same
// string, so the comment that heads each filter and the lines of its parts fall in the order
// placeBoard visits them. The lines object holds only a reference, so the string must outlive it.
// After the parts come the sum of the bands and the measurements.
class NetlistLines : public NumberedParts {
public:
    explicit NetlistLines(std::string& net)
        : net_(net) {}

private:
    void placed(PartKind, const std::string& name, double value, const std::string& from,
                const std::string& to) override {
        net_ += name + ' ' + from + ' ' + to + ' ' + shortestText(value) + '\n';
    }
    void placedOpAmp(const std::string& name, const std::string& plus, const std::string& minus,
                     const std::string& output) override {
        // SPICE takes the kind of an element from its first letter, and E is a voltage-controlled
        // voltage source; hence U1 becomes EU1.
        net_ += opAmpLine("E" + name, plus, minus, output);
    }

    std::string& net_;
};

// SPICE reads the first line of a netlist as its title, so this text has to come before everything
// else.
std::string title(const Board& board) {
    std::string text =
        "* Tarnwick LR: " + std::to_string(board.bands.size()) + "-way crossover board, points";
    for (const BoardPoint& point : board.points) {
        text += ' ' + shortestText(point.request.target.frequencyHz) + " Hz (" +
                std::to_string(dbPerOctave(point.request.alignment)) + " dB/octave)";
    }
    return text + (board.request.compensated ? ", compensated by all-passes\n"
                                             : ", without the all-passes\n");
}

} // namespace

std::string boardNetlist(const Board& board) {
    std::string net = title(board);
    net += "* Every op-amp (E) is an ideal voltage-controlled source of a very high gain.\n";
    net += "Vin in 0 DC 0 AC 1\n";
    NetlistLines lines(net);
    placeBoard(lines, board, [&](std::size_t i) {
        const Filter& filter = board.filters[i];
        net += "* " + filterWords(board, filter) + ", " + bandsWords(filter.bands) + '\n';
    });
    net += "* Only for the measurements: the sum of the bands.\n";
    // A behavioural source adds the band voltages with their signs, as in V=v(band1)+v(band2), so
    // an inverted band is summed as inverted.
    net += "Bsum sum 0 V=";
    for (std::size_t b = 1; b <= board.bands.size(); ++b) {
        net += (b > 1 ? "+v(band" : "v(band") + std::to_string(b) + ')';
    }
    net += '\n';
    // Two decades of margin at each end: points at 300 and 3000 Hz are swept from 3 Hz to 300 kHz.
    const std::string from =
        netlistHertzText(board.points.front().request.target.frequencyHz / 100);
    const std::string to = netlistHertzText(board.points.back().request.target.frequencyHz * 100);
    // The first point lies on the grid of 200 points a decade.
    std::string measured;
    for (std::size_t i = 0; i < board.filters.size(); ++i) {
        const Filter& filter = board.filters[i];
        if (filter.kind != FilterKind::LowPass && filter.kind != FilterKind::HighPass) {
            continue;
        }
        // The point counts from 1 in the names: the first point's low pass is p1_lp, its high pass
        // p1_hp.
        std::string name = "p";
        name.append(std::to_string(filter.point + 1))
            .append(filter.kind == FilterKind::LowPass ? "_lp" : "_hp");
        // Across the filter alone: the high passes before it leave their mark on its input.
        measured += "let " + name + "_db = vdb(" + nodeName(board, int(i)) + ")-vdb(" +
                    nodeName(board, filter.from) + ")\n";
        // -6.0206 dB is 20 log10(0.5), where the filter passes half of its input voltage.
        measured += "meas ac " + name + "_minus6_hz when " + name + "_db=-6.0206\n";
    }
    net += measurementLines({from, to, measured, from, to});
    return net;
}

} // namespace calc
