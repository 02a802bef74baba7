// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_text.hpp"

#include "calc/board_response.hpp"
#include "calc/board_spread.hpp"
#include "calc/board_words.hpp"
#include "calc/design_text.hpp"
#include "calc/json_text.hpp"
#include "calc/number_text.hpp"
#include "calc/stage_facts.hpp"
#include "calc/text_quoting.hpp"

#include <cmath>

namespace calc {

namespace {

// Renders a finished board as a readable table, as JSON and as CSV, along with single lines for
// its filters, points and spread. The three forms take their stage data from stageFacts; table and
// JSON also have the nominal ripple worked out from the board, which makes them more than plain
// formatting. Indexes of points, filters and builds count from 0 in the board and are written from
// 1. What a board lacks, such as a design or a spread, is left out of the table and becomes null
// in the JSON.
const char* madeWords(Made made) {
    switch (made) {
    case Made::Single:
        return "single";
    case Made::TwoInSeries:
        return "two in series";
    case Made::TwoInParallel:
        return "two in parallel";
    }
    return "";
}

// How the part is made is added only for a pair, so single parts stay short in the filter lines.
std::string partText(const StagePart& part) {
    std::string text = part.role + ' ' +
                       withPrefix(part.part.value, part.kind == PartKind::Resistor ? "Ohms" : "F");
    if (part.part.made != Made::Single) {
        text += std::string(" (") + madeWords(part.part.made) + ")";
    }
    return text;
}

// `p` counts from 0. A point with a design is described by the rank of its chosen build, since
// boardTable prints the ranked list right after; without one the exact R and C are given here, as
// no list follows.
std::string pointHeading(const Board& board, std::size_t p) {
    const BoardPoint& point = board.points[p];
    std::string text = "Point " + std::to_string(p + 1) + ": " +
                       readableText(point.request.target.frequencyHz, 2) + " Hz, " +
                       std::to_string(dbPerOctave(point.request.alignment)) + " dB/octave";
    if (point.design) {
        return text + ", build " + std::to_string(point.chosen + 1) + " of those ranked below\n";
    }
    return text + ", the exact values: R " + withPrefix(point.build.ohms, "Ohms") + ", C " +
           withPrefix(point.build.farads, "F") + "\n";
}

// The unit is written once, after the third figure, and brings its own leading space, as in " dB".
std::string percentilesText(const Percentiles& p, int decimals, const char* unit) {
    return readableText(p.p5, decimals) + " / " + readableText(p.p50, decimals) + " / " +
           readableText(p.p95, decimals) + unit;
}

std::string spreadText(const Board& board) {
    if (!board.spread) {
        return {};
    }
    // Tolerances are dereferenced unchecked: a board that carries a spread must also have them in
    // its request.
    const BoardSpreadLines lines = boardSpreadLines(*board.spread, *board.request.tolerances);
    std::string text = lines.heading + ":\n";
    for (const std::string& line : lines.figures) {
        text.append("  ").append(line).append("\n");
    }
    return text;
}

// The part kinds "R" and "C" are fixed text and need no quoting function; role, stage kind and
// making go through jsonString.
std::string stageJson(const StageFacts& facts) {
    std::vector<std::string> parts;
    for (const StagePart& part : facts.parts) {
        parts.push_back("{\"role\": " + jsonString(part.role) + ", \"kind\": \"" +
                        (part.kind == PartKind::Resistor ? "R" : "C") +
                        "\", \"value\": " + jsonNumber(part.part.value) +
                        ", \"made_as\": " + jsonString(madeWords(part.part.made)) + "}");
    }
    return "{\"kind\": " + jsonString(facts.kind) + ", \"f0_hz\": " + jsonNumber(facts.hertz) +
           ", \"q\": " + jsonNumber(facts.q) + ", \"op_amps\": " + std::to_string(facts.opAmps) +
           ", \"parts\": " + jsonArray(parts) + "}";
}

// Writes the numbers as they are. The caller must already have them counting from 1.
std::string intsJson(const std::vector<int>& values) {
    std::vector<std::string> items;
    for (const int value : values) {
        items.push_back(std::to_string(value));
    }
    return jsonArray(items);
}

// These names go into the CSV without quoting, so they must stay free of commas and quotes. They
// are also values in the JSON, where a reader may compare them.
const char* kindName(FilterKind kind) {
    switch (kind) {
    case FilterKind::LowPass:
        return "low pass";
    case FilterKind::HighPass:
        return "high pass";
    case FilterKind::AllPass:
        return "all-pass";
    case FilterKind::Level:
        return "level";
    case FilterKind::Inverter:
        return "inverter";
    }
    return "";
}

// Has three forms: null without a spread, the counts with null figures when no draw was kept, and
// the full object.
std::string spreadJson(const Board& board) {
    if (!board.spread) {
        return "null";
    }
    const BoardSpread& spread = *board.spread;
    // The object is left open after the key "sum_ripple_db"; each of the two returns below has to
    // supply its value, the gaps and the closing brace.
    std::string out = "{\"draws\": " + std::to_string(spread.draws) +
                      ", \"left_out\": " + std::to_string(spread.leftOut) + ", \"sum_ripple_db\": ";
    if (!spread.figures) {
        return out + "null, \"gap_pct\": null}";
    }
    std::vector<std::string> gaps;
    for (const Percentiles& gap : spread.figures->gapPercent) {
        gaps.push_back(percentilesJson(gap));
    }
    return out + percentilesJson(spread.figures->sumRippleDb) +
           ", \"gap_pct\": " + jsonArray(gaps) + "}";
}

// The band's level filter, if it has one.
const Filter* levelOf(const Board& board, std::size_t band) {
    // Takes the first filter in the band's chain that has a level. The pointer leads into the
    // board's own filters and lasts only as long as they do; null means that the band has no level
    // filter.
    for (const int f : board.bands[band]) {
        if (board.filters[std::size_t(f)].level) {
            return &board.filters[std::size_t(f)];
        }
    }
    return nullptr;
}

} // namespace

// Heading and figures are kept apart so that the caller can lay them out; spreadText indents the
// figures under the heading. With figures there is one line for the ripple and one for each point.
BoardSpreadLines boardSpreadLines(const BoardSpread& spread, const Tolerances& tolerances) {
    BoardSpreadLines lines;
    lines.heading = "Spread of " + std::to_string(spread.draws) +
                    " boards, every part drawn within R " +
                    trimmedText(tolerances.resistorPercent, 2) + " %, C " +
                    trimmedText(tolerances.capacitorPercent, 2) + " % (5 / 50 / 95 %)";
    // The count in the heading includes these draws, so the percentiles rest on the difference:
    // 1000 boards with 3 left out leave 997.
    if (spread.leftOut) {
        lines.heading += ", " + std::to_string(spread.leftOut) + " left out as beyond a double";
    }
    // The figures then consist of this one line, so a caller still has something to show under the
    // heading.
    if (!spread.figures) {
        lines.figures.emplace_back("none: every draw was left out");
        return lines;
    }
    lines.figures.push_back(
        std::string("sum ripple ").append(percentilesText(spread.figures->sumRippleDb, 3, " dB")));
    for (std::size_t p = 0; p < spread.figures->gapPercent.size(); ++p) {
        lines.figures.push_back(
            std::string("point ")
                .append(std::to_string(p + 1))
                .append(" HP - LP gap at -6 dB ")
                .append(percentilesText(spread.figures->gapPercent[p], 2, " %")));
    }
    return lines;
}

// Goes through the whole ripple grid with a fresh evaluator on each call, so a caller that needs
// the figure twice should keep it.
double nominalRippleDb(const Board& board) {
    BoardEvaluator evaluator(board);
    return boardRippleDb(evaluator, board);
}

std::vector<std::string> boardFilterLines(const Board& board) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < board.filters.size(); ++i) {
        const Filter& filter = board.filters[i];
        // The number written here is the one the band lists in boardTable refer to, so both must
        // keep counting from 1 in the order of board.filters.
        lines.push_back(std::to_string(i + 1) + ". " + filterWords(board, filter) + "; " +
                        bandsWords(filter.bands));
        for (const StageFacts& facts : stageFacts(filter)) {
            std::string text = "   " + facts.kind;
            // A stage may have no finite f0 or Q; that part of the line is then dropped, and the
            // part values follow directly after the colon.
            if (std::isfinite(facts.hertz)) {
                text += ", f0 " + readableText(facts.hertz, 2) + " Hz";
            }
            if (std::isfinite(facts.q)) {
                text += ", Q " + fixedText(facts.q, 4);
            }
            text += ':';
            for (std::size_t k = 0; k < facts.parts.size(); ++k) {
                text += (k ? ", " : " ") + partText(facts.parts[k]);
            }
            lines.push_back(text);
        }
    }
    return lines;
}

// Gives R and C whether or not the point has a design, and ends without a newline, unlike
// pointHeading. `point` counts from 0 and must be within the board's points.
std::string boardPointText(const Board& board, std::size_t point) {
    const BoardPoint& chosen = board.points[point];
    return "Point " + std::to_string(point + 1) + ": " +
           readableText(chosen.request.target.frequencyHz, 2) + " Hz, " +
           std::to_string(dbPerOctave(chosen.request.alignment)) + " dB/octave, " +
           (chosen.design ? "build " + std::to_string(chosen.chosen + 1) : "the exact values") +
           ": R " + withPrefix(chosen.build.ohms, "Ohms") + ", C " +
           withPrefix(chosen.build.farads, "F");
}

// Runs from the general to the particular: notes, points with their ranked builds, filters, bands,
// ripple and spread. The filters come before the bands because the bands name them by number.
std::string boardTable(const Board& board) {
    std::string text =
        "Tarnwick LR: " + std::to_string(board.bands.size()) + "-way crossover board, " +
        (board.request.compensated ? "compensated by all-passes" : "without the all-passes") + "\n";
    for (const BoardNote& note : board.request.notes) {
        text += noteWords(note, board) + '\n';
    }
    for (std::size_t p = 0; p < board.points.size(); ++p) {
        text += '\n' + pointHeading(board, p);
        // Only a point with a design has ranked builds to list; the heading already holds the
        // values of the others.
        if (board.points[p].design) {
            text += tableText(designTable(*board.points[p].design));
        }
    }
    text += "\nFilters, from the input:\n";
    for (const std::string& line : boardFilterLines(board)) {
        text += line + '\n';
    }
    text += "\nBands:\n";
    for (std::size_t b = 0; b < board.bands.size(); ++b) {
        text += "band " + std::to_string(b + 1) + ": filters";
        for (const int f : board.bands[b]) {
            text += ' ' + std::to_string(f + 1);
        }
        // A band without a level filter gets no level text at all.
        if (const Filter* level = levelOf(board, b)) {
            // The error is achieved minus wanted: -5.98 dB for a wanted -6 dB is an error of 0.02
            // dB, so a positive error means louder than asked.
            const double achieved = achievedDb(*level->level);
            text += "; level " + trimmedText(level->level->wantedDb, 2) + " dB, achieved " +
                    fixedText(achieved, 3) + " dB, error " +
                    fixedText(achieved - level->level->wantedDb, 3) + " dB";
        }
        // Comes from what was asked for, not from whether an inverter stands among the band's
        // filters.
        text += board.request.inverted[b] ? "; inverted as asked\n" : "\n";
    }
    // Names the same limits as the ripple's grid, a tenth of the lowest point and ten times the
    // highest: points at 300 Hz and 3000 Hz give 30 Hz to 30000 Hz. If the grid's range changes,
    // this text must change with it.
    text += "\nSum ripple " + fixedText(nominalRippleDb(board), 4) + " dB from " +
            readableText(board.points.front().request.target.frequencyHz / 10, 2) + " Hz to " +
            readableText(board.points.back().request.target.frequencyHz * 10, 2) + " Hz\n";
    // The spread's text is empty for a board without one, so the table then ends with the ripple
    // line.
    return text + spreadText(board);
}

// Builds a single object by hand, key after key, so each piece added to `out` has to start with
// its own comma. The lists are gathered as finished items first and joined by jsonArray.
std::string boardJson(const Board& board) {
    const BoardRequest& request = board.request;
    std::string out = "{\"ways\": " + std::to_string(board.bands.size()) +
                      ", \"compensated\": " + (request.compensated ? "true" : "false") +
                      ", \"standard_parts\": " + (request.standardParts ? "true" : "false");
    out += ", \"tolerance_pct\": ";
    out += tolerancesJson(request.tolerances);
    std::vector<std::string> notes;
    for (const BoardNote& note : request.notes) {
        notes.push_back(noteWords(note, board));
    }
    out += ", \"notes\": " + jsonStrings(notes);
    std::vector<std::string> points;
    for (const BoardPoint& point : board.points) {
        std::string design = point.design ? designJson(*point.design) : "null";
        // A final newline is cut off because the design is embedded here in a larger object.
        if (!design.empty() && design.back() == '\n') {
            design.pop_back();
        }
        // r_ohms and c_farads hold the values in use in either case, while chosen_build, counted
        // from 1, and design are null for a point with exact values.
        points.push_back(
            "{\"hz\": " + jsonNumber(point.request.target.frequencyHz) +
            ", \"alignment\": " + std::to_string(dbPerOctave(point.request.alignment)) +
            ", \"r_ohms\": " + jsonNumber(point.build.ohms) +
            ", \"c_farads\": " + jsonNumber(point.build.farads) +
            ", \"chosen_build\": " + (point.design ? std::to_string(point.chosen + 1) : "null") +
            ", \"design\": " + design + "}");
    }
    out += ", \"points\": " + jsonArray(points);
    std::vector<std::string> filters;
    for (const Filter& filter : board.filters) {
        std::vector<std::string> stages;
        for (const StageFacts& facts : stageFacts(filter)) {
            stages.push_back(stageJson(facts));
        }
        // A negative point or from index means that there is none and becomes null. The filter's
        // bands are written unchanged, while the filter indexes in the bands below get 1 added.
        filters.push_back(
            "{\"kind\": " + jsonString(kindName(filter.kind)) +
            ", \"point\": " + (filter.point >= 0 ? std::to_string(filter.point + 1) : "null") +
            ", \"from\": " + (filter.from >= 0 ? std::to_string(filter.from + 1) : "null") +
            ", \"bands\": " + intsJson(filter.bands) + ", \"stages\": " + jsonArray(stages) + "}");
    }
    out += ", \"filters\": " + jsonArray(filters);
    std::vector<std::string> bands;
    for (std::size_t b = 0; b < board.bands.size(); ++b) {
        std::vector<int> filters;
        for (const int f : board.bands[b]) {
            filters.push_back(f + 1);
        }
        const Filter* level = levelOf(board, b);
        // Without a level filter the band passes at 0 dB as far as levels go, so the error below
        // is 0 minus the level asked for, which is 0 for a band asked for at 0 dB.
        const double achieved = level ? achievedDb(*level->level) : 0;
        // Reads levelsDb and inverted by band index, so both must hold one entry per band.
        bands.push_back("{\"band\": " + std::to_string(b + 1) + ", \"filters\": " +
                        intsJson(filters) + ", \"level_db\": " + jsonNumber(request.levelsDb[b]) +
                        ", \"achieved_db\": " + jsonNumber(achieved) +
                        ", \"level_error_db\": " + jsonNumber(achieved - request.levelsDb[b]) +
                        ", \"inverted\": " + (request.inverted[b] ? "true" : "false") + "}");
    }
    out += ", \"bands\": " + jsonArray(bands);
    out += ", \"sum_ripple_db\": " + jsonNumber(nominalRippleDb(board));
    return out + ", \"spread\": " + spreadJson(board) + "}\n";
}

// Writes one row per stage, repeating the filter's own columns on each, so a row can be read
// alone. A filter for which stageFacts returns nothing leaves no row, but the numbers of the
// filters after it do not shift.
std::string boardCsv(const Board& board) {
    std::string csv = "filter,kind,point_hz,bands,stage,circuit,f0_hz,q,op_amps,parts\n";
    // An f0 or Q that is not finite becomes an empty field, which keeps the columns in place
    // without putting a word in a numeric column.
    const auto csvNumber = [](double value) {
        return std::isfinite(value) ? shortestText(value) : std::string();
    };
    for (std::size_t i = 0; i < board.filters.size(); ++i) {
        const Filter& filter = board.filters[i];
        std::string bands;
        for (const int band : filter.bands) {
            // Bands are separated by spaces so that the list stays one field and needs no quoting:
            // bands 1 and 2 are written as "1 2".
            bands.append(bands.empty() ? "" : " ").append(std::to_string(band));
        }
        // The negative index of a filter that belongs to no point is tested before it is used to
        // look one up; the field is then empty.
        const std::string point =
            filter.point >= 0
                ? shortestText(board.points[std::size_t(filter.point)].request.target.frequencyHz)
                : "";
        const std::vector<StageFacts> facts = stageFacts(filter);
        for (std::size_t k = 0; k < facts.size(); ++k) {
            std::string parts;
            for (const StagePart& part : facts[k].parts) {
                // Each part reads as role=value in base units, followed by (series) or (parallel)
                // for a pair; a single part has no suffix.
                parts += (parts.empty() ? "" : " ") + part.role + '=' +
                         shortestText(part.part.value) +
                         (part.part.made == Made::Single        ? ""
                          : part.part.made == Made::TwoInSeries ? "(series)"
                                                                : "(parallel)");
            }
            // Circuit and parts are put together from text that may contain separators, so they
            // pass through csvField. The other fields are numbers, number lists or the fixed kind
            // names.
            csv += std::to_string(i + 1) + ',' + kindName(filter.kind) + ',' + point + ',' + bands +
                   ',' + std::to_string(k + 1) + ',' + csvField(facts[k].kind) + ',' +
                   csvNumber(facts[k].hertz) + ',' + csvNumber(facts[k].q) + ',' +
                   std::to_string(facts[k].opAmps) + ',' + csvField(parts) + '\n';
        }
    }
    return csv;
}

} // namespace calc
