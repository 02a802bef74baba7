# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the lettering of the drawings from Liberation Sans Bold.

Every word is a filled path marked with aria-label="WORD" in its SVG; this writes its outline,
13 px high, from the baseline origin listed below, each letter at the advance of the one before
(no kerning). With --check it only tells whether the files hold what it would write.
"""
import argparse
import re
import sys
from pathlib import Path

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

SIZE = 13  # pixels to the em

# File: the words in the order of their paths, each with its baseline origin (x, y).
PLACES = {
    "resources/icons/tarnwick-lr.svg": [("twk", 5.074, 13.156)],
    "resources/icons/tarnwick-lr-unframed.svg": [("twk", 5.074, 13.156)],
    "packaging/launcher-icon.svg": [("twk", 5.074, 13.156)],
    "resources/schematics/lp12.svg": [
        ("Input", 3.997, 87.0),
        ("R", 38.819, 56.998),
        ("R", 76.819, 56.998),
        ("C", 84.626, 25.0),
        ("C", 78.626, 107.0),
        ("Output", 199.994, 76.999),
    ],
    "resources/schematics/hp12.svg": [
        ("Input", 3.997, 87.0),
        ("C", 37.312, 52.001),
        ("C", 77.312, 52.001),
        ("R", 97.819, 22.998),
        ("R", 84.633, 107.997),
        ("Output", 199.994, 76.999),
    ],
    "resources/schematics/lopass.svg": [
        ("Input", 6.183, 89.0),
        ("R", 40.819, 58.998),
        ("R", 74.819, 58.998),
        ("2C", 98.403, 22.998),
        ("C", 80.626, 114.0),
        ("R", 190.819, 54.998),
        ("R", 233.819, 54.998),
        ("2C", 253.403, 22.998),
        ("C", 236.626, 114.0),
        ("Output", 347.291, 115.999),
    ],
    "resources/schematics/hipass.svg": [
        ("Input", 6.183, 89.0),
        ("C", 39.312, 54.001),
        ("C", 79.312, 54.001),
        ("R", 111.819, 20.998),
        ("2R", 79.406, 114.996),
        ("C", 191.312, 50.001),
        ("C", 235.312, 50.001),
        ("R", 266.819, 20.998),
        ("2R", 235.406, 114.996),
        ("Output", 347.291, 115.999),
    ],
}

MARKED_PATH = re.compile(r'(<path aria-label="([^"]*)" d=")([^"]*)(")')


class PathPen(BasePen):
    """SVG path data in pixels, y down: quadratic pieces become cubics, and every contour ends
    with a line back to its start, as filled outlines need no Z."""

    def __init__(self, glyph_set, place):
        super().__init__(glyph_set)
        self.place = place
        self.parts = []
        self.start = None
        self.last = None

    def point(self, p):
        x, y = self.place(p)
        return f"{x:.2f} {y:.2f}"

    def _moveTo(self, p):
        self.start = self.last = p
        self.parts.append("M" + self.point(p))

    def _lineTo(self, p):
        self.last = p
        self.parts.append("L" + self.point(p))

    def _curveToOne(self, a, b, c):
        self.last = c
        self.parts.append("C" + " ".join(self.point(p) for p in (a, b, c)))

    def _closePath(self):
        if self.last != self.start:
            self._lineTo(self.start)

    _endPath = _closePath


def word_path(font, text, x, y):
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = SIZE / font["head"].unitsPerEm
    parts = []
    advance = 0
    for letter in text:
        name = cmap[ord(letter)]
        origin = advance

        def place(p, origin=origin):
            return x + (origin + p[0]) * scale, y - p[1] * scale

        pen = PathPen(glyph_set, place)
        glyph_set[name].draw(pen)
        parts += pen.parts
        advance += glyph_set[name].width
    return "".join(parts)


def font_version(font):
    return font["name"].getDebugName(5)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("font", help="LiberationSans-Bold.ttf, version 2.1")
    parser.add_argument("--check", action="store_true", help="change nothing; fail on a difference")
    parser.add_argument("--root", default=".", help="the source tree")
    args = parser.parse_args()

    font = TTFont(args.font)
    version = font_version(font)
    family = font["name"].getDebugName(4)
    if family != "Liberation Sans Bold" or not version.startswith("Version 2.1"):
        sys.exit(f"{args.font} is {family} {version}, not Liberation Sans Bold 2.1")
    print(f"Lettering from {family}, {version}")

    differing = []
    for file, words in PLACES.items():
        path = Path(args.root) / file
        svg = path.read_text()
        marked = MARKED_PATH.findall(svg)
        labels = [label for _, label, _, _ in marked]
        if labels != [text for text, _, _ in words]:
            sys.exit(f"{file}: its marked paths say {labels}, the places here {words}")
        pieces = iter(words)

        def redraw(match):
            text, x, y = next(pieces)
            return match.group(1) + word_path(font, text, x, y) + match.group(4)

        drawn = MARKED_PATH.sub(redraw, svg)
        if drawn != svg:
            differing.append(file)
            if not args.check:
                path.write_text(drawn)
    if args.check and differing:
        sys.exit("Lettering not drawn from this font: " + ", ".join(differing))
    print(("Redrawn: " + ", ".join(differing)) if differing else "All lettering is drawn from it")


if __name__ == "__main__":
    main()
