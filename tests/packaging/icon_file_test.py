#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""render_svg's Windows icon files, read as the ICO format lays them out: a header, one 16-byte
entry per image, and PNG images at the offsets the entries give."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

RENDER_SVG, SVG = sys.argv[1:3]
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_chunks(data):
    position = len(PNG_SIGNATURE)
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        yield kind, data[position + 8:position + 8 + length]
        position += 12 + length


def png_size_and_ink(data):
    """The PNG's width and height, and whether any of its pixels is not blank."""
    chunks = list(png_chunks(data))
    width, height, depth, colour = struct.unpack(">IIBB", chunks[0][1][:10])
    assert chunks[0][0] == b"IHDR" and depth == 8 and colour == 6, "not an 8-bit RGBA PNG"
    rows = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride = 1 + 4 * width
    # Whatever each row's filter, a row of blank pixels filters to zeros.
    ink = any(any(rows[row * stride + 1:(row + 1) * stride]) for row in range(height))
    return width, height, ink


class IconFile(unittest.TestCase):
    def render(self, sizes):
        folder = tempfile.mkdtemp()
        path = os.path.join(folder, "icon.ico")
        result = subprocess.run([RENDER_SVG, SVG, path, sizes], capture_output=True, text=True)
        return result, path

    def test_one_image_per_size(self):
        for sizes, expected in [
            ("16,24,32,48,64,256", [16, 24, 32, 48, 64, 256]),
            ("1", [1]),
            ("256", [256]),
            ("255,256", [255, 256]),
        ]:
            with self.subTest(sizes=sizes):
                result, path = self.render(sizes)
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(path, "rb") as file:
                    data = file.read()
                reserved, kind, count = struct.unpack("<HHH", data[:6])
                self.assertEqual((reserved, kind, count), (0, 1, len(expected)))
                end_of_entries = 6 + 16 * count
                self.assertGreaterEqual(len(data), end_of_entries)
                next_image = end_of_entries
                for index, size in enumerate(expected):
                    entry = data[6 + 16 * index:6 + 16 * (index + 1)]
                    width, height, colours, _, planes, bits, length, offset = struct.unpack(
                        "<BBBBHHII", entry)
                    self.assertEqual((width or 256, height or 256), (size, size))
                    self.assertEqual((colours, planes, bits), (0, 1, 32))
                    self.assertEqual(offset, next_image)
                    self.assertLessEqual(offset + length, len(data))
                    image = data[offset:offset + length]
                    self.assertEqual(image[:8], PNG_SIGNATURE)
                    self.assertEqual(png_size_and_ink(image), (size, size, True))
                    next_image = offset + length
                self.assertEqual(next_image, len(data))

    def test_sizes_refused(self):
        for sizes in ["0", "257", "16,,32", "16,", "sixteen", "-16", ""]:
            with self.subTest(sizes=sizes):
                result, path = self.render(sizes)
                self.assertEqual(result.returncode, 2)
                self.assertIn("sizes", result.stderr)
                self.assertFalse(os.path.exists(path))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
