// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_bom.hpp"

#include "calc/number_text.hpp"
#include "calc/numbered_parts.hpp"

#include <cmath>
#include <map>
#include <tuple>

namespace calc {

namespace {

// Turns the parts of a board into CSV rows. placeBoard walks the filters into a BomLines, with a
// callback that notes the bands of the filter at hand, and each part is then filed in a map under
// its kind, those bands and its value. Parts with the same key share a row, and the order of the
// map is the order of the rows. boardBom writes them out between the header and the row of dual
// packages.
struct Line {
    std::string references;
    int quantity = 0;
};

// Kind (0 R, 1 C, 2 op-amp), the bands, the value.
using Key = std::tuple<int, std::string, double>;

class BomLines : public NumberedParts {
public:
    std::map<Key, Line> lines;
    std::string bands; // of the filter being placed
    int opAmps = 0;

private:
    void placed(PartKind kind, const std::string& name, double value, const std::string&,
                const std::string&) override {
        add({kind == PartKind::Resistor ? 0 : 1, bands, value}, name);
    }
    void placedOpAmp(const std::string& name, const std::string&, const std::string&,
                     const std::string&) override {
        // The value is 0 for every op-amp, so all those serving the same bands meet in one row.
        add({2, bands, 0}, name);
        ++opAmps;
    }
    void add(const Key& key, const std::string& name) {
        // The first use of a key creates an empty line, whose quantity of 0 keeps the separator
        // away. Two equal parts give both names with a space between and a quantity of 2.
        Line& line = lines[key];
        line.references += (line.quantity ? " " : "") + name;
        ++line.quantity;
    }
};

std::string bandList(const std::vector<int>& bands) {
    std::string text;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        text.append(i ? " " : "").append(std::to_string(bands[i]));
    }
    return text;
}

bool inSeries(double value, Series series) {
    // The margin is relative, so one test suits both units: 1e-5 ohms at 10 kOhms, 1e-17 F at 10
    // nF.
    return std::fabs(nearestInSeries(value, series) - value) <= 1e-9 * value;
}

} // namespace

std::string boardBom(const Board& board) {
    BomLines bom;
    placeBoard(bom, board, [&](std::size_t i) { bom.bands = bandList(board.filters[i].bands); });
    const PartSeries& series = board.points.front().request.series;
    const std::optional<Tolerances>& tolerances = board.request.tolerances;
    std::string csv = "reference,kind,value,series,tolerance,quantity,band\n";
    // Rows come by kind, then by bands compared as text ("1", "1 2", "2"), then by rising value.
    for (const auto& [key, line] : bom.lines) {
        const auto& [kind, bands, value] = key;
        std::string seriesText;
        std::string toleranceText;
        std::string valueText = kind == 2 ? "single" : shortestText(value);
        if (kind < 2 && board.request.standardParts) {
            const Series s = kind == 0 ? series.resistors : series.capacitors;
            seriesText = inSeries(value, s) ? std::string(seriesName(s)) : "";
        }
        if (kind < 2 && tolerances) {
            toleranceText = shortestText(kind == 0 ? tolerances->resistorPercent
                                                   : tolerances->capacitorPercent);
        }
        csv += line.references + ',' +
               (kind == 0   ? "R"
                : kind == 1 ? "C"
                            : "op-amp") +
               ',' + valueText + ',' + seriesText + ',' + toleranceText + ',' +
               std::to_string(line.quantity) + ',' + bands + '\n';
    }
    std::vector<int> all;
    for (std::size_t b = 1; b <= board.bands.size(); ++b) {
        all.push_back(int(b));
    }
    // Rounded up, since a package is bought whole: 5 op-amps take (5 + 1) / 2 = 3.
    csv += ",op-amp,dual,,," + std::to_string((bom.opAmps + 1) / 2) + ',' + bandList(all) + '\n';
    return csv;
}

} // namespace calc
