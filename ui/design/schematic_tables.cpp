// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/schematic_tables.hpp"

#include <map>

namespace ui {

namespace {

constexpr double signal = 2; // the row the signal runs along

Stroke wire(Spot from, Spot to) {
    return {Shape::Wire, from, to};
}

Stroke part(int index, Spot from, Spot to, bool labelLeft = false) {
    return {Shape::Part, from, to, index, labelLeft};
}

Stroke dot(Spot at) {
    return {Shape::Dot, at};
}

Stroke ground(Spot at) {
    return {Shape::Ground, at};
}

// A unity-gain follower: its plus input fed along the signal row from column `plus`, its minus
// input tied to the output along a wire under it, the output column at `out` from row `top`
// down.
void addFollower(std::vector<Stroke>& strokes, double plus, double out, double top) {
    strokes.insert(strokes.end(), {
                                      wire({plus, signal}, {plus, signal, 34}),
                                      {Shape::OpAmp, {plus, signal, 34}},
                                      wire({plus, signal, 34, 16}, {plus, signal, 28, 16}),
                                      wire({plus, signal, 28, 16}, {plus, signal, 28, 32}),
                                      wire({plus, signal, 28, 32}, {out, signal, 0, 32}),
                                      wire({plus, signal, 64, 8}, {out, signal, 0, 8}),
                                      dot({out, signal, 0, 8}),
                                      wire({out, top}, {out, signal, 0, 32}),
                                  });
}

// A summing amplifier's minus side: the plus input fed from column `plus`, the minus input's
// node at column `minus` with a wire down to row `down`, rf from row 3.5 of that wire to the
// output column `out`.
void addSummer(std::vector<Stroke>& strokes, double plus, double minus, double out, double down,
               int rf) {
    strokes.insert(strokes.end(), {
                                      wire({plus, signal}, {minus, signal, 8}),
                                      {Shape::OpAmp, {minus, signal, 8}},
                                      wire({minus, signal, 8, 16}, {minus, signal, 0, 16}),
                                      dot({minus, signal, 0, 16}),
                                      wire({minus, signal, 0, 16}, {minus, down}),
                                      dot({minus, 3.5}),
                                      part(rf, {minus, 3.5}, {out, 3.5}),
                                      wire({minus, signal, 38, 8}, {out, signal, 0, 8}),
                                      dot({out, signal, 0, 8}),
                                      wire({out, signal}, {out, 3.5}),
                                  });
}

// Its parts as the model lists them: r1, r2, c1, c2. Low pass: r1 and r2 in a row, c1 the
// feedback, c2 to ground; high pass: c1 and c2 in a row, r1 the feedback, r2 to ground.
StageTable sallenKey(bool low) {
    const int first = low ? 0 : 2;
    const int feedback = low ? 2 : 0;
    StageTable table{3,
                     3.25,
                     {
                         part(first, {0, signal}, {1, signal}),
                         dot({1, signal}),
                         part(first + 1, {1, signal}, {2, signal}),
                         dot({2, signal}),
                         part(feedback + 1, {2, signal}, {2, 3}, true),
                         ground({2, 3}),
                         wire({1, signal}, {1, 1}),
                         part(feedback, {1, 1}, {3, 1}),
                     }};
    addFollower(table.strokes, 2, 3, 1);
    return table;
}

// r, c, rg, rf: r to the plus input, c from it to ground, rg from the input to the minus input
// along the bottom, rf from the output back to it.
StageTable firstOrderAllPass() {
    StageTable table{4,
                     4.75,
                     {
                         dot({0, signal}),
                         wire({0, signal}, {0, 4.5}),
                         part(0, {0, signal}, {1, signal}),
                         dot({1, signal}),
                         part(1, {1, signal}, {1, 3}, true),
                         ground({1, 3}),
                         part(2, {0, 4.5}, {2, 4.5}),
                     }};
    addSummer(table.strokes, 1, 2, 4, 4.5, 3);
    return table;
}

// The Sallen-Key low pass (parts 0 to 3) above the high pass (4 to 7), both from the input; the
// summer takes them through ra (8) and rb (9), the input through rg (10) along the bottom, rf
// (11) from its output and rx (12) to ground.
StageTable secondOrderAllPass() {
    constexpr double lane = 3.5; // the high pass's rows below the low pass's
    StageTable table = sallenKey(true);
    table.columns = 7;
    table.rows = 7.75;
    for (Stroke stroke : sallenKey(false).strokes) {
        stroke.from.row += lane;
        stroke.to.row += lane;
        stroke.part += stroke.part >= 0 ? 4 : 0;
        table.strokes.push_back(stroke);
    }
    table.strokes.insert(table.strokes.end(), {
                                                  dot({0, signal}),
                                                  dot({0, signal + lane}),
                                                  wire({0, signal}, {0, 7.5}),
                                                  dot({3, signal}),
                                                  dot({3, signal + lane}),
                                                  part(8, {3, signal}, {4, signal}),
                                                  part(9, {3, signal + lane}, {4, signal + lane}),
                                                  wire({4, signal + lane}, {4, signal}),
                                                  dot({4, signal}),
                                                  part(10, {0, 7.5}, {5, 7.5}),
                                                  dot({5, 4.5}),
                                                  wire({5, 4.5}, {6, 4.5}),
                                                  part(12, {6, 4.5}, {6, 5.5}, true),
                                                  ground({6, 5.5}),
                                              });
    addSummer(table.strokes, 4, 5, 7, 7.5, 11);
    return table;
}

// top, bottom: the divider, and a follower after it.
StageTable level() {
    StageTable table{2,
                     3.25,
                     {
                         part(0, {0, signal}, {1, signal}),
                         dot({1, signal}),
                         part(1, {1, signal}, {1, 3}, true),
                         ground({1, 3}),
                     }};
    addFollower(table.strokes, 1, 2, signal);
    return table;
}

// rin, rf: rin to the minus input, rf over it from the output, the plus input grounded.
StageTable inverter() {
    return {2,
            3,
            {
                part(0, {0, signal}, {1, signal}),
                dot({1, signal}),
                wire({1, signal}, {1, signal, 24}),
                {Shape::InvertingOpAmp, {1, signal, 24}},
                wire({1, signal, 24, 16}, {1, signal, 12, 16}),
                wire({1, signal, 12, 16}, {1, signal, 12, 28}),
                ground({1, signal, 12, 28}),
                wire({1, signal}, {1, 1}),
                part(1, {1, 1}, {2, 1}),
                wire({1, signal, 54, 8}, {2, signal, 0, 8}),
                dot({2, signal, 0, 8}),
                wire({2, 1}, {2, signal, 0, 8}),
            }};
}

} // namespace

const StageTable& stageTable(StageDrawing drawing) {
    static const std::map<StageDrawing, StageTable> tables = {
        {StageDrawing::SallenKeyLowPass, sallenKey(true)},
        {StageDrawing::SallenKeyHighPass, sallenKey(false)},
        {StageDrawing::FirstOrderAllPass, firstOrderAllPass()},
        {StageDrawing::SecondOrderAllPass, secondOrderAllPass()},
        {StageDrawing::Level, level()},
        {StageDrawing::Inverter, inverter()},
    };
    return tables.at(drawing);
}

} // namespace ui
