// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/bom_text.hpp"

#include "calc/design_text.hpp"
#include "calc/json_text.hpp"
#include "calc/number_text.hpp"
#include "calc/text_quoting.hpp"

#include <algorithm>

namespace calc {

namespace {

// Writes a bill of materials as CSV, as JSON and as lines for people. The three forms walk
// bill.lines in order and share the small helpers here for kinds, tolerances and counts, so a
// change in a helper shows in more than one form. Tolerances are not kept on a line: toleranceOf
// picks them from the bill's by the line's kind. The op-amp and dual package totals come from the
// bill itself, while resistors and capacitors are summed from the lines.
const char* kindName(BomKind kind) {
    return kind == BomKind::Resistor ? "R" : kind == BomKind::Capacitor ? "C" : "op-amp";
}

// The tolerance of the line's kind, where one was given; op-amps have none.
std::optional<double> toleranceOf(const BomLine& line, const std::optional<Tolerances>& given) {
    // The op-amp test has to come before the choice below, which would otherwise give op-amps the
    // capacitor tolerance.
    if (!given || line.kind == BomKind::OpAmp) {
        return std::nullopt;
    }
    return line.kind == BomKind::Resistor ? given->resistorPercent : given->capacitorPercent;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        // The space goes in front of each word but the first, so there is none to trim at the end
        // and an empty list gives empty text.
        text.append(text.empty() ? "" : " ").append(word);
    }
    return text;
}

std::string bandList(const std::vector<int>& bands) {
    std::vector<std::string> words;
    for (const int band : bands) {
        words.push_back(std::to_string(band));
    }
    return joined(words);
}

// Every band an op-amp serves: the dual packages serve them all.
std::vector<int> opAmpBands(const BillOfMaterials& bill) {
    std::vector<int> bands;
    for (const BomLine& line : bill.lines) {
        if (line.kind == BomKind::OpAmp) {
            bands.insert(bands.end(), line.bands.begin(), line.bands.end());
        }
    }
    // unique drops only neighbours that are equal, so the sort has to come first: 2, 1, 2 becomes
    // 1, 2, 2 and then 1, 2.
    std::sort(bands.begin(), bands.end());
    bands.erase(std::unique(bands.begin(), bands.end()), bands.end());
    return bands;
}

std::size_t countOf(const BillOfMaterials& bill, BomKind kind) {
    std::size_t count = 0;
    for (const BomLine& line : bill.lines) {
        // Adds up quantities, not lines: two resistor lines of 4 and 6 parts count as 10.
        count += line.kind == kind ? line.quantity() : 0;
    }
    return count;
}

std::string counted(std::size_t count, const char* one, const char* many) {
    // Only a count of 1 takes the singular, so zero reads "0 resistors".
    return std::to_string(count).append(" ").append(count == 1 ? one : many);
}

} // namespace

std::string bomCsv(const BillOfMaterials& bill) {
    std::string csv = "reference,kind,value,series,tolerance,quantity,band\n";
    for (const BomLine& line : bill.lines) {
        const std::optional<double> tolerance = toleranceOf(line, bill.tolerances);
        // Fields are written without quoting. Several references or bands stay in one column
        // because joined and bandList part them with spaces, not commas. A missing series or
        // tolerance still gets its comma, which keeps the later columns in place.
        csv.append(joined(line.references))
            .append(",")
            .append(kindName(line.kind))
            .append(",")
            .append(line.kind == BomKind::OpAmp ? "single" : shortestText(line.value))
            .append(",")
            .append(line.series ? seriesName(*line.series) : "")
            .append(",")
            .append(tolerance ? shortestText(*tolerance) : "")
            .append(",")
            .append(std::to_string(line.quantity()))
            .append(",")
            .append(bandList(line.bands))
            .append("\n");
    }
    // The row of packages has no reference, series or tolerance, hence the leading comma and the
    // empty fields before the quantity. It counts the op-amps a second time, as packages, so a sum
    // over the quantity column must leave out either this row or the "single" ones.
    csv.append(",op-amp,dual,,,")
        .append(std::to_string(bill.dualPackages()))
        .append(",")
        .append(bandList(opAmpBands(bill)))
        .append("\n");
    return csv;
}

std::string bomJson(const BillOfMaterials& bill) {
    std::string json = "{\n  \"lines\": [";
    for (std::size_t i = 0; i < bill.lines.size(); ++i) {
        const BomLine& line = bill.lines[i];
        const std::optional<double> tolerance = toleranceOf(line, bill.tolerances);
        std::string references;
        for (const std::string& reference : line.references) {
            references.append(references.empty() ? "" : ", ").append(jsonString(reference));
        }
        std::string bands;
        for (const int band : line.bands) {
            bands.append(bands.empty() ? "" : ", ").append(std::to_string(band));
        }
        // The separator is written before each line, with a comma from the second on, so no comma
        // trails the last one, which JSON would not allow.
        json.append(i ? ",\n    " : "\n    ")
            .append("{\"kind\": ")
            .append(jsonString(kindName(line.kind)))
            .append(", \"value\": ")
            .append(line.kind == BomKind::OpAmp ? "null" : jsonNumber(line.value))
            .append(", \"series\": ")
            .append(line.series ? jsonString(seriesName(*line.series)) : "null")
            .append(", \"tolerance_pct\": ")
            .append(tolerance ? jsonNumber(*tolerance) : "null")
            .append(", \"quantity\": ")
            .append(std::to_string(line.quantity()))
            .append(", \"references\": [")
            .append(references)
            .append("], \"bands\": [")
            .append(bands)
            .append("]}");
    }
    // Without lines the bracket closes at once and gives "lines": []; otherwise it closes on a
    // line of its own.
    json.append(bill.lines.empty() ? "],\n" : "\n  ],\n")
        .append("  \"op_amps\": ")
        .append(std::to_string(bill.opAmps))
        .append(",\n  \"dual_packages\": ")
        .append(std::to_string(bill.dualPackages()))
        .append("\n}\n");
    return json;
}

std::string bomSummary(const BillOfMaterials& bill) {
    return counted(countOf(bill, BomKind::Resistor), "resistor", "resistors")
        .append(", ")
        .append(counted(countOf(bill, BomKind::Capacitor), "capacitor", "capacitors"))
        .append(", ")
        .append(counted(std::size_t(bill.opAmps), "op-amp", "op-amps"))
        .append(" (")
        .append(counted(std::size_t(bill.dualPackages()), "dual package", "dual packages"))
        .append(")");
}

std::string bomLineText(const BomLine& line, const std::optional<Tolerances>& tolerances) {
    std::string text = std::to_string(line.quantity()).append(" x ");
    switch (line.kind) {
    case BomKind::Resistor:
        text.append(withPrefix(line.value, "Ohms"));
        break;
    case BomKind::Capacitor:
        text.append(withPrefix(line.value, "F"));
        break;
    case BomKind::OpAmp:
        text.append("op-amp");
        break;
    }
    if (line.series) {
        text.append(", ").append(seriesName(*line.series));
    }
    // toleranceOf gives nothing for op-amps or where no tolerances were passed, and the percent
    // part is then left out altogether.
    if (const std::optional<double> tolerance = toleranceOf(line, tolerances)) {
        text.append(", ").append(trimmedText(*tolerance, 2)).append(" %");
    }
    // One band gives "(band 1): ", two give "(bands 1 2): ".
    return text.append(line.bands.size() == 1 ? " (band " : " (bands ")
        .append(bandList(line.bands))
        .append("): ")
        .append(joined(line.references));
}

std::string bomTable(const BillOfMaterials& bill) {
    std::string text = "Bill of materials: " + bomSummary(bill) + "\n";
    for (const BomLine& line : bill.lines) {
        // Passes the bill's own tolerances, so the percentages here agree with those in bomCsv and
        // bomJson, apart from rounding.
        text.append("  ").append(bomLineText(line, bill.tolerances)).append("\n");
    }
    return text;
}

} // namespace calc
