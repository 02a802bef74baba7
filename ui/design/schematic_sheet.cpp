// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/schematic_sheet.hpp"

#include "calc/board_words.hpp"
#include "calc/number_text.hpp"
#include "calc/stage_facts.hpp"

#include <algorithm>

namespace ui {

namespace {

// Turns a board into a flat list of strokes, captions and terminals in pixels, with the drawn
// stages kept per band. The grid is measured from the font and the board's own labels first, since
// positions depend on that pitch. Then sheetOf walks bands and filters from top to bottom, and for
// the stages of a filter it pairs a drawing table with the model's facts at the same index. Layout
// turns table positions into pixels, appends to the sheet and tracks the right and bottom extents,
// so the size is read after the last item is placed.
QString text(const std::string& words) {
    return QString::fromStdString(words);
}

QString valueText(calc::PartKind kind, double value) {
    return text(calc::withPrefix(value, kind == calc::PartKind::Resistor ? "Ohms" : "F"));
}

// Two lines for a single part, three for a pair. Both the measuring pass and the drawing pass
// build labels here, so the grid is sized for exactly the text that gets drawn.
QStringList labelOf(const calc::StagePart& part) {
    QStringList lines{text(part.role), valueText(part.kind, part.part.value)};
    if (part.part.made != calc::Made::Single) {
        lines << "2 × " + valueText(part.kind, calc::halfValue(part.kind, part.part));
    }
    return lines;
}

// A filter's stages with the tables that draw them, in the order the model lists their facts.
std::vector<StageDrawing> drawingsOf(const calc::Filter& filter) {
    // The order matters: sheetOf reads the facts at the index of the drawing, so a different order
    // here would put one circuit's parts on another's table.
    std::vector<StageDrawing> drawings;
    for (const calc::SallenKeyStage& stage : filter.sections) {
        drawings.push_back(stage.section == calc::Section::LowPass
                               ? StageDrawing::SallenKeyLowPass
                               : StageDrawing::SallenKeyHighPass);
    }
    for (const calc::AllPassStage& stage : filter.allPasses) {
        drawings.push_back(std::holds_alternative<calc::FirstOrderAllPass>(stage)
                               ? StageDrawing::FirstOrderAllPass
                               : StageDrawing::SecondOrderAllPass);
    }
    if (filter.level) {
        drawings.push_back(StageDrawing::Level);
    }
    if (filter.inverter) {
        drawings.push_back(StageDrawing::Inverter);
    }
    return drawings;
}

// The grid's pitch and the symbols' unit, from the font: every label fits its place in the
// tables with room to spare.
struct Measures {
    double unit;
    double column;
    double row;
    double line;
    double labelHeight;
    double gap;
    double reach; // of a symbol, a pair's included, across its wire
    double lead;  // the wire between two stages
    double margin;
};

Measures measuresOf(const calc::Board& board, const QFontMetricsF& metrics) {
    double widest = 0;
    // A name and a value at the least, so a row keeps room for a label even when the board has no
    // parts; a pair raises it to 3.
    qsizetype lines = 2;
    for (const calc::Filter& filter : board.filters) {
        for (const calc::StageFacts& facts : calc::stageFacts(filter)) {
            for (const calc::StagePart& part : facts.parts) {
                const QStringList label = labelOf(part);
                lines = std::max(lines, label.size());
                for (const QString& line : label) {
                    widest = std::max(widest, metrics.horizontalAdvance(line));
                }
            }
        }
    }
    Measures m{};
    // A font 26 pixels high gives a unit of 2; one under 13 stays at 1, so symbols do not shrink
    // with it.
    m.unit = std::max(1.0, metrics.height() / 13);
    m.gap = 3 * m.unit;
    // The widest symbol is a capacitor pair side by side: branches 14 off the wire plus half a
    // plate, 9.5, make 23.5.
    m.reach = 25 * m.unit;
    m.line = metrics.height();
    m.labelHeight = double(lines) * m.line;
    // With a unit of 1 and a widest label of 60, this is 60 + 25 + 9 = 94. A label left of an
    // upright part takes 60 + 25 + 3 = 88 of it.
    m.column = std::max(72 * m.unit, widest + m.reach + 3 * m.gap);
    // Room for a label between two wires a row apart, clear of the symbols on both. At a unit of 1
    // and a line of 13, two lines give 26 + 50 + 9 = 85 and three give 98.
    m.row = std::max(80 * m.unit, m.labelHeight + 2 * m.reach + 3 * m.gap);
    m.lead = 16 * m.unit;
    m.margin = 6 * m.unit;
    return m;
}

// Holds references only, so the sheet, measures and metrics must outlive it. The extents start at
// 0 and grow right and down, so callers keep the left and top margins through the positions they
// pass.
class Layout {
public:
    Layout(Sheet& sheet, const Measures& m, const QFontMetricsF& metrics)
        : sheet_(sheet)
        , m_(m)
        , metrics_(metrics) {}

    // With Qt::AlignRight, `topLeft` is the top right corner instead: a caption 30 wide at x = 50
    // spans 20 to 50.
    void caption(const QString& words, QPointF topLeft, Qt::Alignment from = Qt::AlignLeft) {
        const double width = metrics_.horizontalAdvance(words);
        const double left = from == Qt::AlignRight ? topLeft.x() - width : topLeft.x();
        sheet_.captions.push_back({words, QRectF(left, topLeft.y(), width, m_.line)});
        grow(sheet_.captions.back().rect);
    }

    void wire(QPointF from, QPointF to) {
        sheet_.inks.push_back({Shape::Wire, from, to});
        // A wire running left or up makes a rectangle of negative size, whose right or bottom
        // would be the lesser end; normalizing keeps the true extent.
        grow(QRectF(from, to).normalized());
    }
    void dot(QPointF at) { sheet_.inks.push_back({Shape::Dot, at, at}); }

    // The stage at `origin` (its top left), its parts taken from `facts`.
    DrawnStage stage(StageDrawing drawing, const calc::StageFacts& facts, QPointF origin) {
        const StageTable& table = stageTable(drawing);
        // The filter stays -1 until sheetOf fills it in, as the stage does not know which filter
        // it belongs to.
        DrawnStage drawn{-1, drawing, text(facts.kind), 0, {}};
        // Whole grid steps plus an offset in units: column 2 with dx 34, at a pitch of 94 and a
        // unit of 1, lies 222 pixels right of the origin.
        const auto at = [&](const Spot& spot) {
            return origin + QPointF(spot.column * m_.column + spot.dx * m_.unit,
                                    spot.row * m_.row + spot.dy * m_.unit);
        };
        for (const Stroke& stroke : table.strokes) {
            Ink ink{stroke.shape, at(stroke.from), at(stroke.to)};
            drawn.opAmps += stroke.shape == Shape::OpAmp || stroke.shape == Shape::InvertingOpAmp;
            if (stroke.shape == Shape::Part) {
                // The stroke names its part by index, so drawn parts follow the strokes and not
                // the facts: the high pass table draws parts 2, 3, 1, 0. An index beyond the facts
                // throws.
                const calc::StagePart& part = facts.parts.at(std::size_t(stroke.part));
                ink.kind = part.kind;
                ink.made = part.part.made;
                const QStringList label = labelOf(part);
                drawn.parts.push_back({part.kind, label, labelRect(label, ink, stroke.labelLeft)});
                grow(drawn.parts.back().labelRect);
            }
            sheet_.inks.push_back(ink);
        }
        // Strokes are not measured singly; the table's whole area counts instead.
        grow(QRectF(origin, QSizeF(table.columns * m_.column, table.rows * m_.row)));
        return drawn;
    }

    void terminal(QPointF at) {
        sheet_.terminals.push_back(at);
        grow(QRectF(at - QPointF(5 * m_.unit, 4 * m_.unit), QSizeF(10 * m_.unit, 8 * m_.unit)));
    }

    QSizeF size() const { return {right_ + m_.margin, bottom_ + m_.margin}; }

private:
    // Left labels end a gap beyond the symbol's reach and centre on the wire's height; others sit
    // the same distance above, centred on its middle.
    QRectF labelRect(const QStringList& label, const Ink& ink, bool left) const {
        double width = 0;
        for (const QString& line : label) {
            width = std::max(width, metrics_.horizontalAdvance(line));
        }
        const double height = double(label.size()) * m_.line;
        const QPointF middle = (ink.from + ink.to) / 2;
        if (left) {
            return {middle.x() - m_.reach - m_.gap - width, middle.y() - height / 2, width, height};
        }
        return {middle.x() - width / 2, middle.y() - m_.reach - m_.gap - height, width, height};
    }

    void grow(const QRectF& rect) {
        right_ = std::max(right_, rect.right());
        bottom_ = std::max(bottom_, rect.bottom());
    }

    Sheet& sheet_;
    const Measures& m_;
    const QFontMetricsF& metrics_;
    double right_ = 0;
    double bottom_ = 0;
};

} // namespace

Sheet sheetOf(const calc::Board& board, const QFontMetricsF& metrics) {
    Sheet sheet;
    const Measures m = measuresOf(board, metrics);
    sheet.unit = m.unit;
    Layout layout(sheet, m, metrics);
    // Where each row's signal comes in, at the left: right of the word Input under the first
    // terminal.
    const double start = m.margin + std::max(metrics.horizontalAdvance("Input"), 10 * m.unit);
    double y = m.margin;
    for (std::size_t b = 0; b < board.bands.size(); ++b) {
        std::vector<DrawnStage>& band = sheet.bands.emplace_back();
        layout.caption(QString("Band %1").arg(b + 1), {m.margin, y});
        y += m.line + m.gap;
        const std::vector<int>& filters = board.bands[b];
        for (std::size_t r = 0; r < filters.size(); ++r) {
            const calc::Filter& filter = board.filters[std::size_t(filters[r])];
            // Set in by the lead, clear of the return wire that comes down at `start`.
            layout.caption(text(calc::filterWords(board, filter)), {start + m.lead, y});
            const double top = y + m.line;
            // Must match the row the tables run their signal along, 2, or the leads would miss the
            // stages.
            const double signal = top + 2 * m.row;
            if (r == 0) {
                layout.terminal({start, signal});
                layout.caption("Input", {start + 5 * m.unit, signal + 6 * m.unit}, Qt::AlignRight);
            }
            double x = start;
            // Decides the height only for a filter without stages, whose input then runs straight
            // to its output.
            double rows = 2.25;
            const std::vector<calc::StageFacts> facts = calc::stageFacts(filter);
            const std::vector<StageDrawing> drawings = drawingsOf(filter);
            for (std::size_t s = 0; s < drawings.size(); ++s) {
                layout.wire({x, signal}, {x + m.lead, signal});
                // The first lead begins at the row's input, where there is no earlier stage to
                // join.
                if (s > 0) {
                    layout.dot({x, signal});
                }
                x += m.lead;
                band.push_back(layout.stage(drawings[s], facts.at(s), {x, top}));
                band.back().filter = filters[r];
                x += stageTable(drawings[s]).columns * m.column;
                rows = std::max(rows, stageTable(drawings[s]).rows);
            }
            if (!drawings.empty()) {
                layout.dot({x, signal});
            }
            const double out = x + m.lead;
            layout.wire({x, signal}, {out, signal});
            const double bottom = top + rows * m.row;
            if (r + 1 == filters.size()) {
                layout.terminal({out, signal});
                layout.caption("Output", {out + 8 * m.unit, signal - m.line / 2});
                y = bottom + m.line;
                continue;
            }
            // Back to the left under the row, and down into the next one past its caption.
            const double back = bottom + m.gap;
            y = back + m.gap;
            // Must equal the `signal` the next pass computes from `y`, so that the return wire
            // ends where that row begins.
            const double next = y + m.line + 2 * m.row;
            layout.wire({out, signal}, {out, back});
            layout.wire({out, back}, {start, back});
            layout.wire({start, back}, {start, next});
        }
    }
    sheet.size = layout.size();
    return sheet;
}

// Parts come first, by band and stage, then captions in the order they were placed.
std::vector<QRectF> labelRects(const Sheet& sheet) {
    std::vector<QRectF> rects;
    for (const std::vector<DrawnStage>& band : sheet.bands) {
        for (const DrawnStage& stage : band) {
            for (const DrawnPart& part : stage.parts) {
                rects.push_back(part.labelRect);
            }
        }
    }
    for (const Caption& caption : sheet.captions) {
        rects.push_back(caption.rect);
    }
    return rects;
}

} // namespace ui
