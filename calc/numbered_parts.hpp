// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <string>

namespace calc {

// Names the board's physical parts in the order they are placed, R1, R2 …, C1 …, op-amps U1 …,
// and its inner nodes n1 …, so that the netlist and the bill of materials name them alike.
class NumberedParts : public PartSink {
public:
    std::string node(std::string_view role) final;
    void part(PartKind kind, double value, const std::string& from, const std::string& to,
              std::string_view role) final;
    void opAmp(const std::string& plus, const std::string& minus, const std::string& output) final;

protected:
    virtual void placed(PartKind kind, const std::string& name, double value,
                        const std::string& from, const std::string& to) = 0;
    virtual void placedOpAmp(const std::string& name, const std::string& plus,
                             const std::string& minus, const std::string& output) = 0;

private:
    int nodes_ = 0;
    int resistors_ = 0;
    int capacitors_ = 0;
    int opAmps_ = 0;
};

// The node of a filter's output: "bandK" where it ends band K, "fI" otherwise; "in" for -1.
std::string nodeName(const Board& board, int filter);

// Every filter of the board placed in order between the nodes nodeName gives; `before` is
// called before each filter with its index.
template <typename Before> void placeBoard(NumberedParts& sink, const Board& board, Before before) {
    for (std::size_t i = 0; i < board.filters.size(); ++i) {
        before(i);
        placeFilter(sink, board.filters[i], nodeName(board, board.filters[i].from),
                    nodeName(board, int(i)));
    }
}

} // namespace calc
