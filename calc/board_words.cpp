// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_words.hpp"

#include "calc/number_text.hpp"

namespace calc {

namespace {

// Puts a board's filters, band lists and notes into English phrases. Filters that belong to a
// point get their words from pointWords, which takes an index from 0 and prints it counted from 1,
// so index 0 reads "point 1". Filters and notes refer to points by index alone, so the board
// passed along must be the one they came from.
std::string pointWords(const Board& board, int point) {
    const BoardPoint& p = board.points[std::size_t(point)];
    return "point " + std::to_string(point + 1) + " (" +
           trimmedText(p.request.target.frequencyHz, 2) + " Hz, " +
           std::to_string(dbPerOctave(p.request.alignment)) + " dB/octave)";
}

} // namespace

std::string filterWords(const Board& board, const Filter& filter) {
    switch (filter.kind) {
    case FilterKind::LowPass:
        return "low pass of " + pointWords(board, filter.point);
    case FilterKind::HighPass:
        return "high pass of " + pointWords(board, filter.point);
    case FilterKind::AllPass:
        return "all-pass of " + pointWords(board, filter.point);
    case FilterKind::Level:
        return "level " + trimmedText(filter.level->wantedDb, 2) + " dB, a divider and a buffer";
    case FilterKind::Inverter:
        // Of the two inverter wordings, only the one after a 12 dB/octave high pass looks up
        // filter.point.
        return filter.inversion == Inversion::TwelveDbHighPass
                   ? "inverter after the high pass of " + pointWords(board, filter.point) +
                         ": in phase, a 12 dB/octave pair cancels at the crossover"
                   : "inverter, as asked";
    }
    return {};
}

std::string bandsWords(const std::vector<int>& bands) {
    std::string words = bands.size() == 1 ? "band " : "bands ";
    for (std::size_t i = 0; i < bands.size(); ++i) {
        words += (i ? ", " : "") + std::to_string(bands[i]);
    }
    return words;
}

std::string noteWords(const BoardNote& note, const Board& board) {
    switch (note.kind) {
    // note.index counts from 1 and names the first point of the two: 1 prints points 1 and 2 and
    // reads board.points[0] and board.points[1]. It must therefore lie between 1 and the number of
    // points less one.
    case BoardNoteKind::PointsWithinOctave:
        return "Points " + std::to_string(note.index) + " and " + std::to_string(note.index + 1) +
               " (" +
               trimmedText(board.points[std::size_t(note.index - 1)].request.target.frequencyHz,
                           2) +
               " and " +
               trimmedText(board.points[std::size_t(note.index)].request.target.frequencyHz, 2) +
               " Hz) lie closer than an octave: the bands between overlap.";
    }
    return {};
}

} // namespace calc
