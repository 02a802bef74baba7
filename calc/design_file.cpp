// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/design_file.hpp"

#include "calc/board_request.hpp"
#include "calc/crossover.hpp"
#include "calc/design_text.hpp"
#include "calc/json_value.hpp"
#include "calc/number_text.hpp"
#include "calc/text_quoting.hpp"

#include <cmath>
#include <variant>

namespace calc {

namespace {

using Kind = JsonValue::Kind;

// Gives a JSON array on one line; the separator precedes each value but the first, so no values
// give "[]".
std::string numbers(const std::vector<double>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += (i > 0 ? ", " : "") + shortestText(values[i]);
    }
    return out + ']';
}

// A template because the alignments and inverted bands are int while the chosen builds are
// std::size_t.
template <typename Whole> std::string wholeNumbers(const std::vector<Whole>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += (i > 0 ? ", " : "") + std::to_string(values[i]);
    }
    return out + ']';
}

// Both arguments go in as they are and must already be JSON: series names pass through jsonString
// first, percentages are bare numbers.
std::string pair(const std::string& first, const std::string& second) {
    return "{\"r\": " + first + ", \"c\": " + second + '}';
}

// Why the document is refused; the reader's problems are in the file's terms.
struct Refusal {
    // The final full stop decides how readDesignFile shows it. A reason with one is a whole
    // sentence and stands as it is; one without is a fragment, so "notes" is too long becomes: It
    // is damaged: "notes" is too long.
    std::string why;
};

// Gives a reference into `object`, valid only as long as the parsed document is.
const JsonValue& need(const JsonValue& object, std::string_view name, Kind kind) {
    const JsonValue* value = object.member(name);
    if (value == nullptr) {
        throw Refusal{"\"" + std::string(name) + "\" is missing"};
    }
    // An explicit null is refused here as the wrong kind, whereas maybe takes it for an absent
    // member.
    if (value->kind != kind) {
        throw Refusal{"\"" + std::string(name) + "\" is of the wrong kind"};
    }
    return *value;
}

// An optional member: null when absent or null.
const JsonValue* maybe(const JsonValue& object, std::string_view name, Kind kind) {
    const JsonValue* value = object.member(name);
    if (value == nullptr || value->kind == Kind::Null) {
        return nullptr;
    }
    // Optional covers only absence: a member that is there with another kind is refused, not
    // skipped.
    if (value->kind != kind) {
        throw Refusal{"\"" + std::string(name) + "\" is of the wrong kind"};
    }
    return value;
}

// A whole number within first..last.
long long whole(const JsonValue& value, std::string_view name, long long first, long long last) {
    // The comparison with the floor turns away fractions, and the bounds have to be checked before
    // the cast below, since converting a double too large for long long is undefined.
    if (value.kind != Kind::Number || value.number != std::floor(value.number) ||
        value.number < double(first) || value.number > double(last)) {
        throw Refusal{"\"" + std::string(name) + "\" holds an unusable number"};
    }
    return static_cast<long long>(value.number);
}

// Checks the length first, then the kind of each entry, so callers can read number or text without
// asking again. The pointers lead into `array` and must not outlive it.
std::vector<const JsonValue*> itemsOf(const JsonValue& array, std::string_view name,
                                      std::size_t most, Kind kind) {
    if (array.items.size() > most) {
        throw Refusal{"\"" + std::string(name) + "\" has too many entries"};
    }
    std::vector<const JsonValue*> items;
    for (const JsonValue& item : array.items) {
        if (item.kind != kind) {
            throw Refusal{"\"" + std::string(name) + "\" holds an entry of the wrong kind"};
        }
        items.push_back(&item);
    }
    return items;
}

// `most` counts bytes, not characters, so text outside ASCII reaches the limit sooner.
std::string text(const JsonValue& object, std::string_view name, std::size_t most) {
    const std::string& value = need(object, name, Kind::String).text;
    if (value.size() > most) {
        throw Refusal{"\"" + std::string(name) + "\" is too long"};
    }
    return value;
}

Series series(const JsonValue& object, std::string_view name) {
    const std::optional<Series> named = seriesNamed(text(object, name, 8));
    if (!named) {
        throw Refusal{"\"" + std::string(name) + "\" names no series"};
    }
    return *named;
}

// Checks the form of the members and the limits of single values. Whether they make a design that
// can be built is left to boardRequest, which readDesignFile calls afterwards.
BoardInputs boardOf(const JsonValue& board) {
    BoardInputs inputs;
    constexpr std::size_t most = maxBoardPoints + 1; // the bands of the most points
    for (const JsonValue* point : itemsOf(need(board, "points_hz", Kind::Array), "points_hz",
                                          maxBoardPoints, Kind::Number)) {
        inputs.pointsHertz.push_back(point->number);
    }
    for (const JsonValue* alignment : itemsOf(need(board, "alignments", Kind::Array), "alignments",
                                              maxBoardPoints, Kind::Number)) {
        // The range alone would let 13 through, so the next test admits just the three slopes.
        const long long db = whole(*alignment, "alignments", 12, 48);
        if (db != 12 && db != 24 && db != 48) {
            throw Refusal{"\"alignments\" holds neither 12, 24 nor 48"};
        }
        inputs.alignments.push_back(db == 12   ? Alignment::TwelveDb
                                    : db == 24 ? Alignment::TwentyFourDb
                                               : Alignment::FortyEightDb);
    }
    const JsonValue& typed = need(board, "typed", Kind::Object);
    const std::string part = text(typed, "part", 16);
    if (part != "resistance" && part != "capacitance") {
        throw Refusal{"\"part\" is neither resistance nor capacitance"};
    }
    inputs.typed = {part == "resistance" ? Box::Resistance : Box::Capacitance,
                    need(typed, "value", Kind::Number).number};
    for (const JsonValue* level :
         itemsOf(need(board, "levels_db", Kind::Array), "levels_db", most, Kind::Number)) {
        inputs.levelsDb.push_back(level->number);
    }
    for (const JsonValue* band : itemsOf(need(board, "inverted_bands", Kind::Array),
                                         "inverted_bands", most, Kind::Number)) {
        // Bands count from 1, and n points make n + 1 of them, hence the upper bound of
        // maxBoardPoints + 1. The bound also keeps the cast to int within range.
        inputs.invertedBands.push_back(int(whole(*band, "inverted_bands", 1, long(most))));
    }
    inputs.compensated = need(board, "compensated", Kind::Bool).boolean;
    // The series may be missing as a whole, but once the object is there both its r and its c are
    // needed.
    if (const JsonValue* chosen = maybe(board, "series", Kind::Object)) {
        inputs.series = PartSeries{series(*chosen, "r"), series(*chosen, "c")};
    }
    if (const JsonValue* tolerance = maybe(board, "tolerance_pct", Kind::Object)) {
        inputs.tolerances = Tolerances{need(*tolerance, "r", Kind::Number).number,
                                       need(*tolerance, "c", Kind::Number).number};
        for (const double percent :
             {inputs.tolerances->resistorPercent, inputs.tolerances->capacitorPercent}) {
            // Both ends are allowed: 0 stands for exact parts. The 50 in the message repeats
            // maxTolerancePercent and has to change with it.
            if (percent < 0 || percent > maxTolerancePercent) {
                throw Refusal{"a tolerance lies outside 0 to 50 %"};
            }
        }
    }
    for (const JsonValue* build : itemsOf(need(board, "chosen_builds", Kind::Array),
                                          "chosen_builds", maxBoardPoints, Kind::Number)) {
        // Six values pass, 0 to 5, as many as a design lists at most by default: five builds and
        // the one keeping the typed part that may follow them.
        inputs.chosenBuilds.push_back(std::size_t(whole(*build, "chosen_builds", 0, 5)));
    }
    return inputs;
}

// Format and version are settled before the content is touched. A file of another sort is thus
// told apart from a damaged one, and a newer file is reported as newer instead of failing on a
// member this reader does not know.
DesignDocument documentOf(const JsonValue& root) {
    // The order of the tests matters: members are looked up only in an object, and the pointer is
    // followed only once it is known not to be null.
    if (root.kind != Kind::Object || root.member("format") == nullptr ||
        root.member("format")->kind != Kind::String ||
        root.member("format")->text != designFileFormat) {
        throw Refusal{"It is not a Tarnwick LR design file."};
    }
    const JsonValue* version = root.member("version");
    if (version == nullptr || version->kind != Kind::Number || version->number < 1 ||
        version->number != std::floor(version->number)) {
        throw Refusal{"Its version is missing or unusable."};
    }
    if (version->number > designFileVersion) {
        // A version of many digits is named no more, so that the reason stays a short line.
        const std::string which = version->number <= 1e6
                                      ? "design file version " + trimmedText(version->number, 0)
                                      : std::string("a design file version far beyond");
        throw Refusal{"It was written by a newer Tarnwick LR (" + which +
                      "; this one reads up to version " + std::to_string(designFileVersion) + ")."};
    }
    // Only the board is required. Entries, section and notes keep the defaults of DesignDocument
    // when the file leaves them out or holds null.
    DesignDocument document;
    document.board = boardOf(need(root, "board", Kind::Object));
    // Entries are taken whole: with the object present, each of its four texts must be there,
    // though a text may be empty.
    if (const JsonValue* entries = maybe(root, "entries", Kind::Object)) {
        document.entries = TypedEntries{
            text(*entries, "frequency", maxEntryBytes), text(*entries, "resistance", maxEntryBytes),
            text(*entries, "capacitance", maxEntryBytes), text(*entries, "decimal_separator", 8)};
    }
    if (const JsonValue* section = maybe(root, "section", Kind::String)) {
        if (section->text != "low" && section->text != "high") {
            throw Refusal{"\"section\" is neither low nor high"};
        }
        document.section = section->text == "low" ? Section::LowPass : Section::HighPass;
    }
    if (const JsonValue* notes = maybe(root, "notes", Kind::String)) {
        if (notes->text.size() > maxNotesBytes) {
            throw Refusal{"\"notes\" is too long"};
        }
        document.notes = notes->text;
    }
    return document;
}

} // namespace

// Records a two-way design as a board with a single point and a single alignment, so both kinds of
// design share one file format.
DesignDocument twoWayDocument(const TypedEntries& entries, const Quantities& target,
                              const TwoWayChoices& choices) {
    DesignDocument document;
    document.entries = entries;
    document.section = choices.section;
    BoardInputs& board = document.board;
    board.pointsHertz = {target.frequencyHz};
    board.alignments = {choices.alignment};
    // An empty resistance entry means the capacitance was the typed part; when both were typed,
    // the resistance is recorded. The value comes from `target`, in ohms or farads, not from the
    // text of the entry.
    board.typed = entries.resistance.empty() ? TypedPart{Box::Capacitance, target.capacitanceFarads}
                                             : TypedPart{Box::Resistance, target.resistanceOhms};
    board.series = choices.series;
    board.tolerances = choices.tolerances;
    // A chosen build is a place in the list made from the series, so without a series it has no
    // meaning and is dropped.
    if (choices.series && choices.chosenBuild) {
        board.chosenBuilds = {*choices.chosenBuild};
    }
    return document;
}

// The stored texts win, as they hold what was typed, character for character. Without them the
// entries are rebuilt from the board, with only its first point and the default decimal separator.
TypedEntries entriesOf(const DesignDocument& document) {
    if (document.entries) {
        return *document.entries;
    }
    TypedEntries entries;
    const BoardInputs& board = document.board;
    entries.frequency = board.pointsHertz.empty() ? "" : shortestText(board.pointsHertz.front());
    // The two factors work in opposite directions: ohms are divided by theirs, farads multiplied.
    // The other part's entry stays empty, which is also how twoWayDocument tells which part was
    // typed.
    const bool resistance = board.typed.box == Box::Resistance;
    (resistance ? entries.resistance : entries.capacitance) =
        shortestText(board.typed.value * (resistance ? 1 / resistanceFactor : capacitanceFactor));
    return entries;
}

// Writes the members documentOf reads, so a name or unit changed here must change there too. An
// absent series or tolerance is written as null, which maybe reads back as absent.
std::string designFileText(const DesignDocument& document) {
    const BoardInputs& board = document.board;
    // Alignments are stored as their slope in dB per octave, which boardOf turns back into the
    // enumeration.
    std::vector<int> alignments;
    for (const Alignment alignment : board.alignments) {
        alignments.push_back(dbPerOctave(alignment));
    }
    std::string out = "{\n  \"format\": " + jsonString(designFileFormat) +
                      ",\n  \"version\": " + std::to_string(designFileVersion) + ",\n";
    // Absent entries are left out altogether, so that entriesOf rebuilds them after reading.
    if (document.entries) {
        const TypedEntries& e = *document.entries;
        out += "  \"entries\": {\"frequency\": " + jsonString(e.frequency) +
               ", \"resistance\": " + jsonString(e.resistance) +
               ", \"capacitance\": " + jsonString(e.capacitance) +
               ", \"decimal_separator\": " + jsonString(e.decimalSeparator) + "},\n";
    }
    out += std::string("  \"section\": \"") +
           (document.section == Section::LowPass ? "low" : "high") + "\",\n";
    out += "  \"board\": {\n    \"points_hz\": " + numbers(board.pointsHertz) +
           ",\n    \"alignments\": " + wholeNumbers(alignments) +
           ",\n    \"typed\": {\"part\": \"" +
           (board.typed.box == Box::Capacitance ? "capacitance" : "resistance") +
           "\", \"value\": " + shortestText(board.typed.value) +
           "},\n    \"levels_db\": " + numbers(board.levelsDb) +
           ",\n    \"inverted_bands\": " + wholeNumbers(board.invertedBands) +
           ",\n    \"compensated\": " + (board.compensated ? "true" : "false") +
           ",\n    \"series\": " +
           (board.series ? pair(jsonString(seriesName(board.series->resistors)),
                                jsonString(seriesName(board.series->capacitors)))
                         : "null") +
           ",\n    \"tolerance_pct\": " +
           (board.tolerances ? pair(shortestText(board.tolerances->resistorPercent),
                                    shortestText(board.tolerances->capacitorPercent))
                             : "null") +
           ",\n    \"chosen_builds\": " + wholeNumbers(board.chosenBuilds) + "\n  },\n";
    // This member closes the object and has no comma after it, while the blocks above each end in
    // one; a new member belongs before it.
    out += "  \"notes\": " + jsonString(document.notes) + "\n}\n";
    return out;
}

// Each step runs only when the one before succeeded: size, JSON, document, then the design itself.
// A Refusal thrown by the helpers is caught here and becomes the problem text, so callers get
// either a document or a reason.
DesignFileReading readDesignFile(std::string_view bytes) {
    // Tested ahead of readJson, so an oversized file is turned down without being parsed.
    if (bytes.size() > maxDesignFileBytes) {
        return {std::nullopt, "It is too large to be a design file."};
    }
    const JsonReading json = readJson(bytes);
    if (!json.value) {
        return {std::nullopt, "It is damaged: " + json.problem + '.'};
    }
    try {
        DesignDocument document = documentOf(*json.value);
        // Only the issue matters here: the request made from a sound board is dropped, and the
        // document is what the caller receives.
        const auto checked = boardRequest(document.board);
        if (const auto* issue = std::get_if<BoardIssue>(&checked)) {
            return {std::nullopt, "Its design cannot be built: " + message(*issue) + '.'};
        }
        return {std::move(document), {}};
    } catch (const Refusal& refusal) {
        // The test for empty comes first because back() on an empty string is undefined.
        const bool sentence = !refusal.why.empty() && refusal.why.back() == '.';
        return {std::nullopt, sentence ? refusal.why : "It is damaged: " + refusal.why + '.'};
    }
}

} // namespace calc
