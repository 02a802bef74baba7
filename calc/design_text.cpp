// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/design_text.hpp"

#include "calc/build_metrics.hpp"
#include "calc/json_text.hpp"
#include "calc/number_text.hpp"
#include "calc/section_response.hpp"
#include "calc/text_quoting.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace calc {

namespace {

// The separator goes in front of each text but the first, so an empty list gives an empty string
// and a single text comes back without any separator.
std::string joined(const std::vector<std::string>& texts, std::string_view between) {
    std::string text;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        text += (i > 0 ? std::string(between) : "") + texts[i];
    }
    return text;
}

// Rounds each value by itself with readableText before joining. The Q cells use it with ", "
// between the values and percentilesText with "/".
std::string valuesText(const std::vector<double>& values, int decimals, std::string_view between) {
    std::vector<std::string> texts;
    for (const double value : values) {
        texts.push_back(readableText(value, decimals));
    }
    return joined(texts, between);
}

// The three figures run from the 5th to the 95th percentile and share one unit at the end. The
// unit brings its own leading blank, so " Hz" gives the form "a/b/c Hz".
std::string percentilesText(const Percentiles& p, int decimals, std::string_view unit) {
    return valuesText({p.p5, p.p50, p.p95}, decimals, "/") + std::string(unit);
}

// The part must hold a value, as it is dereferenced straight away; cellsOf asks for it only in a
// 24 dB/octave design. A part not made as a pair reads "nearest", whichever kind of part it is.
std::string doubledText(const std::optional<DoubledPart>& part, bool capacitor) {
    const char* pair = capacitor ? "C || C" : "R + R";
    return withPrefix(part->value, capacitor ? "F" : "Ohms") + " (" +
           (part->madeAs == DoublePart::Pair ? pair : "nearest") + ")";
}

// Zero counts as positive and gets a "+". A negative value gets no sign here and relies on
// trimmedText for its minus; a NaN fails the comparison and gets no "+" either.
std::string signedPercent(double value, int decimals) {
    // Built up in place: GCC 12 at -O3 warns, wrongly, of an overlapping copy in "+" + text.
    std::string text = value >= 0 ? "+" : "";
    text += trimmedText(value, decimals);
    text += '%';
    return text;
}

// Decides on the 2C and 2R columns in designTable as well as on their cells in cellsOf. Both must
// ask the same question, or headings and cells would no longer line up.
bool twentyFour(const Design& design) {
    return design.request.alignment == Alignment::TwentyFourDb;
}

// Likewise decides on the pair columns, both in the table and in the cells that designCells makes
// for CSV and TSV.
bool fortyEight(const Design& design) {
    return design.request.alignment == Alignment::FortyEightDb;
}

// A 48 dB/octave section's pairs, Q1 then Q2, with the names the results give them.
struct PairNames {
    // Passed to stagePairs to pick the pairs, and used by designTable to choose between the
    // capacitor and resistor figure.
    Section section;
    const char* feedback; // "Cf" or "Rf"
    const char* ground;
    const char* unit;
};
// In a low pass the unequal pairs are capacitors, in a high pass resistors, so the unit goes with
// the section. The loops over these two constants take the low pass first, for headings and cells
// alike.
constexpr PairNames lowPairNames{Section::LowPass, "Cf", "Cg", "F"};
constexpr PairNames highPairNames{Section::HighPass, "Rf", "Rg", "Ohms"};

// Feedback comes before ground, the order in which designTable writes the heading, as in "Cf1 /
// Cg1".
std::string pairText(const UnequalPair& pair, const char* unit) {
    return withPrefix(pair.feedback, unit) + " / " + withPrefix(pair.ground, unit);
}

// Has three forms, chosen by which box was computed: none (R and C both typed), the resistance (C
// was typed) or the capacitance (R was typed). The series named are those that parts are still
// picked from.
std::string title(const Design& design) {
    const DesignRequest& request = design.request;
    const Quantities& target = request.target;
    const std::string r = std::string(seriesName(request.series.resistors));
    const std::string c = std::string(seriesName(request.series.capacitors));
    std::string text = "Crossovers for " + readableText(target.frequencyHz, 2) + " Hz, " +
                       std::to_string(dbPerOctave(design.request.alignment)) + " dB/octave: ";
    if (!request.computed) {
        text += "R " + withPrefix(target.resistanceOhms, "Ohms") + " and C " +
                withPrefix(target.capacitanceFarads, "F") + " as typed";
        // With R and C both typed, the series matter just for the remaining parts: the unequal
        // pairs here, the doubled parts for 24 dB/octave below, and nothing more for another
        // alignment.
        if (fortyEight(design)) {
            return text + ", Rf and Rg from " + r + ", Cf and Cg from " + c;
        }
        return text + (twentyFour(design) ? ", 2R from " + r + ", 2C from " + c : "");
    }
    // The computed box is the one that was not typed, so a computed resistance means that the
    // typed part to name is the capacitance.
    if (*request.computed == Box::Resistance) {
        return text + "C from " + c + " near the typed " +
               withPrefix(target.capacitanceFarads, "F") + ", R from " + r;
    }
    return text + "R from " + r + " near the typed " + withPrefix(target.resistanceOhms, "Ohms") +
           ", C from " + c;
}

// Describes the order of design.builds but does not produce it: nothing here sorts. The limits
// come from the shared constants and follow them, while the order of the criteria is fixed wording
// that has to be kept in step with the ranking.
std::string rankingNote() {
    return "Best first: parts within " + withPrefix(practicalOhms.lowest, "Ohms") + " to " +
           withPrefix(practicalOhms.highest, "Ohms") + " and " +
           withPrefix(practicalFarads.lowest, "F") + " to " +
           withPrefix(practicalFarads.highest, "F") + ", then a flat sum (ripple at most " +
           trimmedText(flatSumDb, 2) + " dB), then the smaller crossing error.";
}

// With 3 left out of 1000 draws it begins "3 of 1000 drawn crossovers left out". rowNotes adds it
// when the count is above zero.
std::string leftOutNote(const Spread& spread) {
    return std::to_string(spread.leftOut) + " of " + std::to_string(spread.draws) +
           " drawn crossovers left out: their figures are beyond a double";
}

// The cells must come in the order and number of the columns in designTable, because tableText
// looks up a cell by its column's index. Without tolerances that is 8 cells, 10 for 24 dB/octave
// and 12 for 48 dB/octave; tolerances add 4.
std::vector<std::string> cellsOf(const Design& design, const CrossoverBuild& build) {
    std::vector<std::string> cells{withPrefix(build.ohms, "Ohms"), withPrefix(build.farads, "F")};
    if (twentyFour(design)) {
        cells.push_back(doubledText(build.doubleC, true));
        cells.push_back(doubledText(build.doubleR, false));
    }
    if (fortyEight(design)) {
        for (const PairNames& names : {lowPairNames, highPairNames}) {
            // Each section has to yield two pairs, Q1 then Q2, since designTable gives it exactly
            // two headings.
            for (const UnequalPair& pair : stagePairs(build, names.section)) {
                cells.push_back(pairText(pair, names.unit));
            }
        }
    }
    cells.push_back(valuesText(build.qLow, 4, ", "));
    cells.push_back(valuesText(build.qHigh, 4, ", "));
    cells.push_back(readableText(build.lowMinus6Hz, 2) + " Hz");
    cells.push_back(readableText(build.highMinus6Hz, 2) + " Hz");
    cells.push_back(signedPercent(build.crossingErrorPercent, 3));
    cells.push_back(fixedText(build.sumRippleDb, 2) + " dB");
    // Asks the request, not the build, just as designTable does. A build without a spread
    // therefore still fills its four cells, with "none".
    if (design.request.tolerances) {
        for (std::string& cell : spreadCells(build)) {
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

// Adds at least one blank even when the text fills the width, so neighbouring cells never run
// together: with width 5, "abc" gets two blanks and "abcdefg" gets one. Width is counted in bytes.
std::string padded(std::string text, std::size_t width) {
    text.append(text.size() < width ? width - text.size() : 1, ' ');
    return text;
}

std::string notesJson(const std::vector<Note>& notes);

// The unit becomes the key of the value, as in "farads" or "ohms". An absent part gives null, so
// double_c and double_r are present in each build whatever the alignment.
std::string doubledJson(const std::optional<DoubledPart>& part, std::string_view unit) {
    if (!part) {
        return "null";
    }
    return "{\"" + std::string(unit) + "\": " + jsonNumber(part->value) + ", \"made_as\": \"" +
           (part->madeAs == DoublePart::Pair ? "pair" : "nearest") + "\"}";
}

// There are two degrees of absence. No spread at all gives null; a spread without figures still
// reports its draws and how many were left out, with null for each of the four figures.
std::string spreadJson(const std::optional<Spread>& spread) {
    if (!spread) {
        return "null";
    }
    const std::optional<SpreadFigures>& f = spread->figures;
    // Takes a pointer to member, so that the test for missing figures is written once for all four
    // percentile sets.
    const auto figure = [&f](const Percentiles SpreadFigures::*member) {
        return f ? percentilesJson((*f).*member) : "null";
    };
    return "{\"draws\": " + std::to_string(spread->draws) +
           ", \"left_out\": " + std::to_string(spread->leftOut) +
           ", \"low_minus6_hz\": " + figure(&SpreadFigures::lowMinus6Hz) +
           ", \"high_minus6_hz\": " + figure(&SpreadFigures::highMinus6Hz) +
           ", \"crossing_gap_pct\": " + figure(&SpreadFigures::crossingGapPercent) +
           ", \"sum_ripple_db\": " + figure(&SpreadFigures::sumRippleDb) + "}";
}

// A 48 dB/octave build's pairs, Q1 then Q2; nothing for another alignment.
std::string pairsJson(const CrossoverBuild& build) {
    // The result starts with a comma because buildJson puts it straight after double_r. Returning
    // nothing here leaves that object well formed and without the two pair keys.
    if (!build.lowPairs || !build.highPairs) {
        return {};
    }
    std::string text;
    // Both tuples must have the same type to share one initializer list. The last element ends up
    // inside the keys, giving feedback_farads and ground_farads for the low pass, feedback_ohms
    // and ground_ohms for the high pass.
    for (const auto& [key, pairs, unit] : {std::tuple{"low_pairs", *build.lowPairs, "farads"},
                                           std::tuple{"high_pairs", *build.highPairs, "ohms"}}) {
        std::vector<std::string> each;
        for (const UnequalPair& pair : pairs) {
            each.push_back(std::string("{\"feedback_") + unit + "\": " + jsonNumber(pair.feedback) +
                           ", \"ground_" + unit + "\": " + jsonNumber(pair.ground) + "}");
        }
        text += std::string(", \"") + key + "\": [" + joined(each, ", ") + "]";
    }
    return text;
}

// The notes come from buildNoteTexts rather than rowNotes: the count of draws left out is already
// a number within "spread" and is not repeated as a sentence.
std::string buildJson(const CrossoverBuild& build) {
    return "{\"r_ohms\": " + jsonNumber(build.ohms) +
           ", \"c_farads\": " + jsonNumber(build.farads) +
           ", \"double_c\": " + doubledJson(build.doubleC, "farads") +
           ", \"double_r\": " + doubledJson(build.doubleR, "ohms") + pairsJson(build) +
           ", \"q_low\": " + jsonNumbers(build.qLow) + ", \"q_high\": " + jsonNumbers(build.qHigh) +
           ", \"low_minus6_hz\": " + jsonNumber(build.lowMinus6Hz) +
           ", \"high_minus6_hz\": " + jsonNumber(build.highMinus6Hz) +
           ", \"crossing_error_pct\": " + jsonNumber(build.crossingErrorPercent) +
           ", \"sum_ripple_db\": " + jsonNumber(build.sumRippleDb) +
           ", \"practical\": " + (build.practical ? "true" : "false") +
           ", \"kept_typed\": " + (build.keptTyped ? "true" : "false") +
           ", \"notes\": " + jsonStrings(buildNoteTexts(build)) +
           ", \"spread\": " + spreadJson(build.spread) + "}";
}

// Tells which part the user typed, again by inverting the computed box. Where both were typed no
// single value can stand for them, so "value" is null.
std::string givenJson(const Design& design) {
    const DesignRequest& request = design.request;
    const std::string standard = design.typedStandard ? "true" : "false";
    if (!request.computed) {
        return "{\"part\": \"both\", \"value\": null, \"standard\": " + standard + "}";
    }
    const bool resistance = *request.computed == Box::Capacitance;
    return std::string("{\"part\": \"") + (resistance ? "resistance" : "capacitance") +
           "\", \"value\": " +
           jsonNumber(resistance ? request.target.resistanceOhms
                                 : request.target.capacitanceFarads) +
           ", \"standard\": " + standard + "}";
}

// CSV has no null, so an infinity or NaN becomes an empty cell. designCells relies on this to
// blank out percentiles that do not exist.
std::string csvNumber(double value) {
    return std::isfinite(value) ? shortestText(value) : std::string();
}

// Used for the notes on the design as a whole; those on a single build go through buildNoteTexts.
std::string notesJson(const std::vector<Note>& notes) {
    std::vector<std::string> texts;
    for (const Note& note : notes) {
        texts.push_back(noteText(note));
    }
    return jsonStrings(texts);
}

// The switch has no default, which lets a compiler warn when a new role is not handled. The return
// after it is reached just for a value outside the enumerators.
std::string partName(PartRole role) {
    switch (role) {
    case PartRole::R:
        return "R";
    case PartRole::C:
        return "C";
    case PartRole::TwoC:
        return "2C";
    case PartRole::TwoR:
        return "2R";
    case PartRole::Cf1:
        return "Cf1";
    case PartRole::Cg1:
        return "Cg1";
    case PartRole::Cf2:
        return "Cf2";
    case PartRole::Cg2:
        return "Cg2";
    case PartRole::Rf1:
        return "Rf1";
    case PartRole::Rg1:
        return "Rg1";
    case PartRole::Rf2:
        return "Rf2";
    case PartRole::Rg2:
        return "Rg2";
    }
    return "R";
}

// Resistors are listed and all other roles count as capacitors, so a new resistor role has to be
// added to this list or its notes would show farads.
const char* unitOf(PartRole role) {
    using enum PartRole;
    for (const PartRole resistor : {R, TwoR, Rf1, Rg1, Rf2, Rg2}) {
        if (role == resistor) {
            return "Ohms";
        }
    }
    return "F";
}

} // namespace

// Reduces a column's figure to the kind of quantity it shows. Main and spread columns share
// figures, so both get the same kind; the crossing gap counts as a percentage like the crossing
// error.
ColumnKind kindOf(ColumnFigure figure) {
    switch (figure) {
    case ColumnFigure::Resistor:
    case ColumnFigure::Capacitor:
    case ColumnFigure::DoubledCapacitor:
    case ColumnFigure::DoubledResistor:
    case ColumnFigure::CapacitorPair:
    case ColumnFigure::ResistorPair:
        return ColumnKind::Part;
    case ColumnFigure::LowPassQ:
    case ColumnFigure::HighPassQ:
        return ColumnKind::Q;
    case ColumnFigure::LowPassMinus6:
    case ColumnFigure::HighPassMinus6:
        return ColumnKind::Frequency;
    case ColumnFigure::CrossingError:
    case ColumnFigure::CrossingGap:
        return ColumnKind::Percent;
    case ColumnFigure::SumRipple:
        return ColumnKind::Decibels;
    }
    return ColumnKind::Part;
}

// Turns a note into words at the moment of showing, so the notes themselves carry just values. The
// unit follows from the note's part, which therefore matters even for kinds whose sentence does
// not name the part.
std::string noteText(const Note& note) {
    const char* unit = unitOf(note.part);
    switch (note.kind) {
    case NoteKind::OutsideRange: {
        // A value not below the lowest is taken to be above the highest, so the note must be about
        // a value that really lies outside. The limit quoted is the one crossed: with a range of
        // 1000 to 100000, a value of 470 is "below" and 1000 is named.
        const bool below = note.value < note.lowest;
        return partName(note.part) + ' ' + withPrefix(note.value, unit) + " is " +
               (below ? "below" : "above") + " the practical " +
               withPrefix(below ? note.lowest : note.highest, unit);
    }
    case NoteKind::KeepsTyped:
        return "keeps the typed " + withPrefix(note.value, unit);
    case NoteKind::NotInSeries:
        // A note without a series falls back to E24 instead of failing; whoever makes a
        // NotInSeries note should set it.
        return withPrefix(note.value, unit) + " is not an " +
               std::string(seriesName(note.series.value_or(Series::E24))) + " value";
    case NoteKind::HighPassInverted:
        return "The high pass is wired inverted: in phase, a 12 dB/octave pair cancels at the "
               "crossover.";
    case NoteKind::SearchWidened:
        return "No practical build lies near the typed " + withPrefix(note.value, unit) + ": " +
               partName(note.part) + " was tried from " + withPrefix(note.lowest, unit) + " to " +
               withPrefix(note.highest, unit) + ".";
    }
    return {};
}

// Gives four texts in the order of the spread columns in designTable. A build without a spread and
// one whose spread has no figures look the same here: "none" four times.
std::vector<std::string> spreadCells(const CrossoverBuild& build) {
    // The conditional yields a temporary copy, not the build's own member; binding it to a const
    // reference keeps it alive to the end of the function.
    const std::optional<SpreadFigures>& figures =
        build.spread ? build.spread->figures : std::nullopt;
    if (!figures) {
        return std::vector<std::string>(4, "none");
    }
    return {percentilesText(figures->lowMinus6Hz, 2, " Hz"),
            percentilesText(figures->highMinus6Hz, 2, " Hz"),
            percentilesText(figures->crossingGapPercent, 3, " %"),
            percentilesText(figures->sumRippleDb, 2, " dB")};
}

// The notes for the table, where the draws left out have no column and need a sentence. JSON and
// CSV carry that count in a field of its own.
std::vector<std::string> rowNotes(const CrossoverBuild& build) {
    std::vector<std::string> notes = buildNoteTexts(build);
    if (build.spread && build.spread->leftOut > 0) {
        notes.push_back(leftOutNote(*build.spread));
    }
    return notes;
}

std::vector<std::string> buildNoteTexts(const CrossoverBuild& build) {
    std::vector<std::string> texts;
    for (const Note& note : build.notes) {
        texts.push_back(noteText(note));
    }
    // All alternatives go into one text as "R / C" couples divided by commas. Callers that join
    // several notes use "; ", so the list still reads as a single note.
    if (!build.alternatives.empty()) {
        std::vector<std::string> others;
        for (const BuildParts& other : build.alternatives) {
            others.push_back(withPrefix(other.ohms, "Ohms") + " / " +
                             withPrefix(other.farads, "F"));
        }
        texts.push_back("also " + joined(others, ", "));
    }
    return texts;
}

// Lays out headings, rows and notes as data, which tableText then prints. Columns are pushed in
// the same order as the cells in cellsOf, with the spread columns last; a change to one function
// needs the matching change in the other.
DesignTable designTable(const Design& design) {
    DesignTable table;
    table.title = title(design);
    for (const Note& note : design.notes) {
        table.notes.push_back(noteText(note));
    }
    // Always added, after the design's own notes. It belongs to the table alone: designJson writes
    // design.notes without it.
    table.notes.push_back(rankingNote());
    using enum ColumnFigure;
    table.columns.push_back({"R", false, Resistor});
    table.columns.push_back({"C", false, Capacitor});
    if (twentyFour(design)) {
        table.columns.push_back({"2C", false, DoubledCapacitor});
        table.columns.push_back({"2R", false, DoubledResistor});
    }
    if (fortyEight(design)) {
        for (const PairNames& names : {lowPairNames, highPairNames}) {
            for (const char* n : {"1", "2"}) {
                // Gives "Cf1 / Cg1" and "Cf2 / Cg2", then "Rf1 / Rg1" and "Rf2 / Rg2", matching
                // the order of the pairs in cellsOf.
                table.columns.push_back(
                    {std::string(names.feedback) + n + " / " + names.ground + n, false,
                     names.section == Section::LowPass ? CapacitorPair : ResistorPair});
            }
        }
    }
    for (const auto& [heading, figure] :
         {std::pair{"Q low", LowPassQ}, std::pair{"Q high", HighPassQ},
          std::pair{"LP -6 dB", LowPassMinus6}, std::pair{"HP -6 dB", HighPassMinus6},
          std::pair{"error", CrossingError}, std::pair{"ripple", SumRipple}}) {
        table.columns.push_back({heading, false, figure});
    }
    const std::optional<Tolerances>& tolerances = design.request.tolerances;
    if (tolerances) {
        for (const auto& [heading, figure] :
             {std::pair{"LP -6 dB", LowPassMinus6}, std::pair{"HP -6 dB", HighPassMinus6},
              std::pair{"HP - LP", CrossingGap}, std::pair{"ripple", SumRipple}}) {
            // Some headings repeat those of the main columns, so the spread flag, not the heading,
            // tells the two apart.
            table.columns.push_back({heading, true, figure});
        }
        // Left empty without tolerances, which is how tableText knows to leave it out. As an
        // example of the gap, -6 dB points at 990 Hz (LP) and 1010 Hz (HP) with a 1000 Hz target
        // give +2 %.
        table.spreadNote = "Spread: 5th, 50th and 95th percentiles of " +
                           std::to_string(design.request.draws) +
                           " crossovers with each part drawn within " +
                           trimmedText(tolerances->resistorPercent, 3) + " % (R) and " +
                           trimmedText(tolerances->capacitorPercent, 3) +
                           " % (C); HP - LP is the gap between the -6 dB points in % of the "
                           "target: above 0 the sum dips, below 0 it peaks.";
    }
    for (std::size_t i = 0; i < design.builds.size(); ++i) {
        const CrossoverBuild& build = design.builds[i];
        // The row keeps the build's zero-based index in design.builds; tableText adds 1 to show
        // the rank.
        table.rows.push_back({i, cellsOf(design, build), rowNotes(build)});
    }
    return table;
}

// Prints the main columns as an aligned grid and moves the spread and the notes of each row onto
// indented lines below it. Each row must have a cell for each column, as cells are looked up by
// column index.
std::string tableText(const DesignTable& table) {
    std::string out = table.title + '\n';
    for (const std::string& note : table.notes) {
        out += note + '\n';
    }
    // Each column as wide as its widest cell, two blanks apart.
    std::vector<std::size_t> widths;
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        std::size_t width = table.columns[column].heading.size();
        for (const DesignRow& row : table.rows) {
            width = std::max(width, row.cells[column].size());
        }
        widths.push_back(width + 2);
    }
    // One blank before the number and two after it: 12 rows give a width of 5, so " 1" and " 12"
    // are both padded to five characters.
    const std::size_t rankWidth = std::to_string(table.rows.size()).size() + 3;
    std::string headings = padded(" #", rankWidth);
    // Finds the last column that is not a spread column. It is written without padding, so that
    // lines do not end in blanks.
    std::size_t lastMain = 0;
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        if (!table.columns[column].spread) {
            lastMain = column;
        }
    }
    // Stops at the last main column and does not test the spread flag. This works because
    // designTable puts the spread columns after all main ones; a spread column in between would
    // get a heading here but no cell in the rows.
    for (std::size_t column = 0; column <= lastMain; ++column) {
        headings += column == lastMain ? table.columns[column].heading
                                       : padded(table.columns[column].heading, widths[column]);
    }
    out += '\n' + headings + '\n';
    const std::string indent(rankWidth, ' ');
    for (const DesignRow& row : table.rows) {
        std::string line = padded(' ' + std::to_string(row.build + 1), rankWidth);
        std::vector<std::string> spread;
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            // Spread cells carry their heading with them, since the heading line has none for
            // them.
            if (table.columns[column].spread) {
                spread.push_back(table.columns[column].heading + ' ' + row.cells[column]);
            } else {
                line += column == lastMain ? row.cells[column]
                                           : padded(row.cells[column], widths[column]);
            }
        }
        out += line + '\n';
        if (!spread.empty()) {
            out += indent + "5/50/95 %: " + joined(spread, ", ") + '\n';
        }
        if (!row.notes.empty()) {
            out += indent + "note: " + joined(row.notes, "; ") + '\n';
        }
    }
    if (!table.spreadNote.empty()) {
        out += '\n' + table.spreadNote + '\n';
    }
    return out;
}

// Writes one JSON object on a single line, ended by a line break. The builds keep their order, so
// the position in the array is the rank.
std::string designJson(const Design& design) {
    const DesignRequest& request = design.request;
    std::string out =
        "{\"target_hz\": " + jsonNumber(request.target.frequencyHz) +
        ", \"alignment\": " + std::to_string(dbPerOctave(design.request.alignment)) +
        ", \"high_pass_inverted\": " + (highPassInverted(request.alignment) ? "true" : "false") +
        ", \"given\": " + givenJson(design) +
        ", \"series\": {\"r\": " + jsonString(seriesName(request.series.resistors)) +
        ", \"c\": " + jsonString(seriesName(request.series.capacitors)) + "}";
    out += ", \"tolerance_pct\": ";
    out += tolerancesJson(request.tolerances);
    out += ", \"notes\": " + notesJson(design.notes) + ", \"builds\": [";
    for (std::size_t i = 0; i < design.builds.size(); ++i) {
        out += (i > 0 ? ", " : "") + buildJson(design.builds[i]);
    }
    return out + "]}\n";
}

// Builds the header and one row per build for both CSV and TSV, so the two have the same columns.
// There are 16, with 8 more for 48 dB/octave and 13 more with tolerances. Each condition on the
// header is repeated for the rows and must stay the same there.
std::vector<std::vector<std::string>> designCells(const Design& design) {
    // Unlike in the table, the columns for the doubled parts are there for each alignment and stay
    // empty where a build has no such parts.
    std::vector<std::string> header = {
        "rank",          "r_ohms",          "c_farads", "double_c_farads", "double_c_made_as",
        "double_r_ohms", "double_r_made_as"};
    if (fortyEight(design)) {
        // The pairs after the doubled parts, Q1 then Q2.
        for (const auto& [feedback, ground, unit] :
             {std::tuple{"cf", "cg", "_farads"}, std::tuple{"rf", "rg", "_ohms"}}) {
            for (const char* n : {"1", "2"}) {
                header.push_back(std::string(feedback) + n + unit);
                header.push_back(std::string(ground) + n + unit);
            }
        }
    }
    for (const char* figure :
         {"q_low", "q_high", "low_minus6_hz", "high_minus6_hz", "crossing_error_pct",
          "sum_ripple_db", "practical", "kept_typed", "notes"}) {
        header.push_back(figure);
    }
    const bool spread = design.request.tolerances.has_value();
    if (spread) {
        for (const char* figure :
             {"low_minus6_hz", "high_minus6_hz", "crossing_gap_pct", "sum_ripple_db"}) {
            for (const char* p : {"_p5", "_p50", "_p95"}) {
                header.push_back(std::string("spread_") + figure + p);
            }
        }
        header.push_back("spread_left_out");
    }
    std::vector<std::vector<std::string>> cells = {header};
    // Pushes two cells, the value and how it was made, even for an absent part, so that the later
    // cells keep their columns.
    const auto doubled = [](std::vector<std::string>& row, const std::optional<DoubledPart>& part) {
        row.push_back(part ? csvNumber(part->value) : std::string());
        row.push_back(!part                              ? std::string()
                      : part->madeAs == DoublePart::Pair ? "pair"
                                                         : "nearest");
    };
    // The Q values of one filter share a cell, divided by blanks, so the number of columns does
    // not depend on the number of stages.
    const auto qs = [](const std::vector<double>& values) {
        std::vector<std::string> texts;
        for (const double value : values) {
            texts.push_back(csvNumber(value));
        }
        return joined(texts, " ");
    };
    for (std::size_t i = 0; i < design.builds.size(); ++i) {
        const CrossoverBuild& b = design.builds[i];
        std::vector<std::string> row = {std::to_string(i + 1), csvNumber(b.ohms),
                                        csvNumber(b.farads)};
        doubled(row, b.doubleC);
        doubled(row, b.doubleR);
        if (fortyEight(design)) {
            for (const Section section : {Section::LowPass, Section::HighPass}) {
                for (const UnequalPair& pair : stagePairs(b, section)) {
                    row.push_back(csvNumber(pair.feedback));
                    row.push_back(csvNumber(pair.ground));
                }
            }
        }
        // The elements of an initializer list are const, so each is copied into the loop variable,
        // which can then be moved into the row.
        for (std::string cell :
             {qs(b.qLow), qs(b.qHigh), csvNumber(b.lowMinus6Hz), csvNumber(b.highMinus6Hz),
              csvNumber(b.crossingErrorPercent), csvNumber(b.sumRippleDb),
              std::string(b.practical ? "true" : "false"),
              std::string(b.keptTyped ? "true" : "false"), joined(buildNoteTexts(b), "; ")}) {
            row.push_back(std::move(cell));
        }
        if (spread) {
            const std::optional<SpreadFigures> f = b.spread ? b.spread->figures : std::nullopt;
            for (const Percentiles SpreadFigures::*member :
                 {&SpreadFigures::lowMinus6Hz, &SpreadFigures::highMinus6Hz,
                  &SpreadFigures::crossingGapPercent, &SpreadFigures::sumRippleDb}) {
                // Missing figures become NaN, which csvNumber turns into empty cells: the row
                // keeps all twelve percentile columns.
                const Percentiles p = f ? (*f).*member : Percentiles{NAN, NAN, NAN};
                for (const double value : {p.p5, p.p50, p.p95}) {
                    row.push_back(csvNumber(value));
                }
            }
            // Can be filled while the percentiles are empty, namely when there is a spread without
            // figures; it is empty just when the build has no spread.
            row.push_back(b.spread ? std::to_string(b.spread->leftOut) : std::string());
        }
        cells.push_back(std::move(row));
    }
    return cells;
}

// Passes each cell through csvField, header included, since the joined notes are free text that
// may hold commas.
std::string designCsv(const Design& design) {
    std::string out;
    for (const std::vector<std::string>& row : designCells(design)) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely of an overlap in "," + text.
            if (i > 0) {
                out += ',';
            }
            out += csvField(row[i]);
        }
        out += '\n';
    }
    return out;
}

// Has no quoting to protect a cell's content, so separators inside a cell are replaced by blanks
// and cannot be recovered from the output.
std::string designTsv(const Design& design) {
    std::string out;
    for (const std::vector<std::string>& row : designCells(design)) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // A tab or a line break would start another cell or row.
            std::string cell = row[i];
            std::replace_if(
                cell.begin(), cell.end(),
                [](char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; }, ' ');
            if (i > 0) {
                out += '\t';
            }
            out += cell;
        }
        out += '\n';
    }
    return out;
}

} // namespace calc
