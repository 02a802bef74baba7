// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_exports.hpp"

#include "calc/design_text.hpp"
#include "calc/number_text.hpp"

#include <QFileInfo>
#include <QMimeData>

#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace ui {

namespace {

// Prepares a design for leaving the program: file names with a fitting suffix, the table for the
// clipboard and the curves as CSV. The table comes from the calculation's model and the CSV from a
// finished picture, so neither depends on what a chart has hidden. Nothing is written to disk
// here; callers get the name, the clipboard data or the bytes.
QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// Takes the first pattern of a file dialog's filter: "Data (*.csv *.txt)" is cut to "csv *.txt)",
// then "csv *.txt", then "csv". A filter without "*." gives an empty text.
QString suffixOfFilter(const QString& filter) {
    return filter.section("*.", 1).section(')', 0, 0).section(' ', 0, 0);
}

QString pathWithSuffix(const QString& typed, const QStringList& filters,
                       const QString& chosenFilter) {
    const QString suffix = QFileInfo(typed).suffix();
    // A suffix of any offered filter is accepted, not just the chosen one's, and in either case.
    // "curves.CSV" stays, while "board.v2" becomes "board.v2.csv" under a CSV filter.
    for (const QString& filter : filters) {
        if (!suffix.isEmpty() && suffix.compare(suffixOfFilter(filter), Qt::CaseInsensitive) == 0) {
            return typed;
        }
    }
    return typed + '.' + suffixOfFilter(chosenFilter);
}

// Offers the same table as HTML and as tab-separated text, so the receiving program can take the
// form it handles. The object has no parent: the caller owns it until handing it on.
QMimeData* tableForClipboard(const Design& design) {
    const std::vector<std::vector<std::string>> cells = calc::designCells(design.model);
    QString html = "<table>";
    for (std::size_t row = 0; row < cells.size(); ++row) {
        html += "<tr>";
        const QString tag = row == 0 ? "th" : "td";
        for (const std::string& cell : cells[row]) {
            // Escaped so that a "<" or "&" in a cell shows as text and does not break the table.
            html += '<' + tag + '>' + fromStd(cell).toHtmlEscaped() + "</" + tag + '>';
        }
        html += "</tr>";
    }
    html += "</table>";
    auto* data = new QMimeData();
    data->setText(fromStd(calc::designTsv(design.model)));
    data->setHtml(html);
    return data;
}

QByteArray curvesCsv(const BuildPicture& picture, const QString& highPassName) {
    // Makes a column name of the label: "High pass (inverted)" becomes "high_pass_inverted".
    const QString high = highPassName.toLower().replace(' ', '_').remove('(').remove(')');
    const std::pair<QString, const QList<QPointF>*> columns[] = {
        {"low_pass_db", &picture.level.low},
        {high + "_db", &picture.level.high},
        {"sum_db", &picture.level.sum},
        {"ideal_low_pass_db", &picture.level.idealLow},
        {"ideal_" + high + "_db", &picture.level.idealHigh},
        {"ideal_sum_db", &picture.level.idealSum},
        {"low_pass_deg", &picture.phase.low},
        {high + "_deg", &picture.phase.high},
        {"sum_deg", &picture.phase.sum},
        {"ideal_low_pass_deg", &picture.phase.idealLow},
        {"ideal_" + high + "_deg", &picture.phase.idealHigh},
        {"ideal_sum_deg", &picture.phase.idealSum},
        {"sum_p5_db", &picture.level.bandBottom},
        {"sum_p95_db", &picture.level.bandTop},
    };
    constexpr std::size_t count = std::size(columns);
    // Each frequency once, lowest first; the band is sampled more coarsely than the curves.
    std::map<double, std::array<std::optional<double>, count>> rows;
    for (std::size_t column = 0; column < count; ++column) {
        for (const QPointF& point : *columns[column].second) {
            // Points join a row when their frequencies are exactly equal. Curves with no point at
            // a frequency leave their place in that row unset.
            rows[point.x()][column] = point.y();
        }
    }
    QByteArray out = "hz";
    for (const auto& [name, curve] : columns) {
        out += ',' + name.toUtf8();
    }
    out += '\n';
    for (const auto& [hertz, values] : rows) {
        out += calc::shortestText(hertz);
        for (const std::optional<double>& value : values) {
            out += ',';
            // The comma is written even without a value, so a gap or a NaN leaves an empty field
            // and later columns stay under their names.
            if (value && std::isfinite(*value)) {
                out += calc::shortestText(*value);
            }
        }
        out += '\n';
    }
    return out;
}

} // namespace ui
