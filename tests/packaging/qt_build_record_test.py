#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The notices each library gets, from a record that scripts/windows-qt's own recording code
keeps of a small CMake build made here, whose parts are known: static and object libraries
linked in, a part of headers alone, a C file included, attributions that name only some files
of their folder, the header of a part compiled elsewhere (declarations, not the part), and a
part whose sources nothing compiles."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = sys.argv[1]
sys.path.insert(0, SCRIPTS)
import qt_build_record  # noqa: E402

PROJECT = {
    "CMakeLists.txt": """cmake_minimum_required(VERSION 3.16)
project(small C)
add_library(bundled STATIC 3rdparty/zz/zz.c)
add_library(objects OBJECT 3rdparty/oo/oo.c)
set_target_properties(bundled objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
add_library(Core SHARED core.c)
target_link_libraries(Core PRIVATE bundled objects)
add_library(Other SHARED gui/plain.c)
add_library(plugin MODULE gui/raster.c)
""",
    "core.c": '#include "3rdparty/hh/hh.h"\nint zz(void);\nint oo(void);\n'
              "int core(void) { return zz() + oo() + hh(); }\n",
    "gui/plain.c": '#include "../3rdparty/zz/zz.h"\nint plain(void) { return zz(); }\n',
    "3rdparty/zz/zz.h": "int zz(void);\n",
    "gui/raster.c": '#include "../3rdparty/inc/inc.c"\nint raster(void) { return inc(); }\n',
    "gui/other.c": "int other(void) { return 2; }\n",
    "3rdparty/zz/zz.c": "int zz(void) { return 3; }\n",
    "3rdparty/oo/oo.c": "int oo(void) { return 4; }\n",
    "3rdparty/hh/hh.h": "static inline int hh(void) { return 5; }\n",
    "3rdparty/inc/inc.c": "static int inc(void) { return 6; }\n",
    "3rdparty/unused/unused.c": "int unused(void) { return 7; }\n",
}
ATTRIBUTIONS = {
    "3rdparty/zz": [{"Id": "zz", "Name": "Zed", "License": "Zed Licence", "LicenseFile": "COPYING",
                     "Copyright": "Copyright 1999 Zed"},
                    {"Id": "zz-tables", "Name": "Zed tables", "License": "Public Domain"}],
    "3rdparty/oo": {"Id": "oo", "Name": "Oh", "License": "MIT", "LicenseFile": "LICENSE"},
    "3rdparty/hh": {"Id": "hh", "Name": "Aitch", "License": "BSD"},
    "3rdparty/inc": {"Id": "inc", "Name": "Inc", "License": "Zlib"},
    "3rdparty/unused": {"Id": "unused", "Name": "Unused", "License": "MIT"},
    "gui": [{"Id": "raster", "Name": "Raster", "License": "FTL", "Files": "raster.c other.c"},
            {"Id": "plain", "Name": "Plain", "License": "MIT", "Path": "plain.c"}],
}
LICENCE_FILES = {"3rdparty/zz/COPYING": "The Zed licence text.\n",
                 "3rdparty/oo/LICENSE": "The Oh licence text.\n"}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


class QtBuildRecord(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        work = os.path.join(cls.folder, "work")
        prefix = os.path.join(cls.folder, "prefix")
        source = os.path.join(work, "small")
        for name, text in PROJECT.items():
            write(os.path.join(source, name), text)
        for folder, entries in ATTRIBUTIONS.items():
            write(os.path.join(source, folder, "qt_attribution.json"), json.dumps(entries))
        for name, text in LICENCE_FILES.items():
            write(os.path.join(source, name), text)
        write(os.path.join(source, "LICENSES", "LGPL-3.0-only.txt"), "The LGPL text.\n")
        recording = ("eval \"$(sed -n '/^record=/p; /^ask_cmake_for_targets() {/,/^}$/p; "
                     "/^record_build() {/,/^}$/p' \"$0\")\"\n"
                     'ask_cmake_for_targets "$work/build/small"\n'
                     'cmake -S "$work/small" -B "$work/build/small" -G Ninja >/dev/null\n'
                     'cmake --build "$work/build/small" >/dev/null\n'
                     'record_build small "$work/small"\n')
        subprocess.run(["bash", "-euo", "pipefail", "-c", recording,
                        os.path.join(SCRIPTS, "windows-qt")], check=True,
                       env=dict(os.environ, work=work, prefix=prefix))
        cls.record = qt_build_record.QtRecord(prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_notices_of_what_each_library_holds(self):
        for library, expected in [
            ("libCore.so", ["hh", "oo", "zz", "zz-tables"]),
            ("libOther.so", ["plain"]),
            ("libplugin.so", ["inc", "raster"]),
        ]:
            with self.subTest(library=library):
                self.assertTrue(self.record.has_library(library))
                names = sorted(notice.file_name for notice in self.record.notices_of(library))
                self.assertEqual(names, sorted(f"{name}.txt" for name in expected))

    def test_notice_text_holds_the_licence(self):
        notices = {notice.file_name: notice.text for notice in self.record.notices_of("libCore.so")}
        self.assertIn("zz.txt", notices)
        for text in ("Zed", "Copyright 1999 Zed", "Licence: Zed Licence", "The Zed licence text."):
            self.assertIn(text, notices["zz.txt"])
        self.assertIn("oo.txt", notices)
        self.assertIn("The Oh licence text.", notices["oo.txt"])

    def test_only_built_libraries_are_known(self):
        for name in ("libbundled.a", "nothing.dll", "libobjects.so"):
            with self.subTest(name=name):
                self.assertFalse(self.record.has_library(name))

    def test_lgpl_text_from_the_sources(self):
        self.assertEqual(self.record.licence_text("LGPL-3.0"), "The LGPL text.\n")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
