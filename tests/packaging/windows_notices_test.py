#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/windows-notices check, on a Windows package folder made here by hand: it passes the
whole one, and fails, naming the file, on each way a notice can go missing."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = sys.argv[1]
HEADING = "Which notices cover which file (paths within this folder):"
INDEX = {
    "Qt6Core.dll": ["LGPL-3.0.txt", "GPL-3.0.txt", "Qt/zlib.txt"],
    "libstdc++-6.dll": ["GPL-3.0.txt", "GCC-runtime-library-exception.txt"],
    "libwinpthread-1.dll": ["winpthreads.txt"],
    "platforms/qwindows.dll": ["LGPL-3.0.txt", "GPL-3.0.txt"],
    "tarnwick-lr.exe": ["GPL-3.0.txt", "OFL-1.1.txt"],
}
NOTICES = ["GPL-3.0.txt", "LGPL-3.0.txt", "SOURCE-OFFER.txt", "OFL-1.1.txt", "winpthreads.txt",
           "GCC-runtime-library-exception.txt", "Qt/zlib.txt"]


def readme(index, heading=HEADING):
    blocks = "".join(f"{name}\n" + "".join(f"    {notice}\n" for notice in notices)
                     for name, notices in index.items())
    return f"Licences and notices\n\nSome words.\n\n{heading}\n\n{blocks}"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


def without(index, name):
    return {key: value for key, value in index.items() if key != name}


class WindowsNoticesCheck(unittest.TestCase):
    def stage(self, index=INDEX, heading=HEADING, shipped=tuple(INDEX), notices=tuple(NOTICES),
              empty=()):
        stage = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, stage)
        for name in shipped:
            write(os.path.join(stage, name), "MZ")
        for name in notices:
            write(os.path.join(stage, "licenses", name), "" if name in empty else f"text of {name}\n")
        write(os.path.join(stage, "licenses", "README.txt"), readme(index, heading))
        return stage

    def check(self, stage):
        return subprocess.run([sys.executable, os.path.join(SCRIPTS, "windows-notices"), "check",
                               stage], capture_output=True, text=True)

    def test_complete_package_passes(self):
        result = self.check(self.stage())
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")

    def test_each_missing_notice_fails(self):
        core_without_lgpl = dict(INDEX, **{"Qt6Core.dll": ["GPL-3.0.txt", "Qt/zlib.txt"]})
        for case, stage_arguments, message in [
            ("a notice file removed", {"notices": [n for n in NOTICES if n != "Qt/zlib.txt"]},
             "Qt6Core.dll: its notice licenses/Qt/zlib.txt is missing or empty"),
            ("a notice file empty", {"empty": ["winpthreads.txt"]},
             "libwinpthread-1.dll: its notice licenses/winpthreads.txt is missing or empty"),
            ("a DLL the index leaves out", {"shipped": list(INDEX) + ["Qt6PrintSupport.dll"]},
             "Qt6PrintSupport.dll has no notice"),
            ("a plugin's entry removed", {"index": without(INDEX, "platforms/qwindows.dll")},
             "platforms/qwindows.dll has no notice"),
            ("a program with no notices", {"index": dict(INDEX, **{"tarnwick-lr.exe": []})},
             "tarnwick-lr.exe has no notice"),
            ("a Qt DLL without the LGPL", {"index": core_without_lgpl},
             "Qt6Core.dll is a Qt library without LGPL-3.0.txt"),
            ("an entry for a file not shipped", {"shipped": [n for n in INDEX if n != "Qt6Core.dll"]},
             "the index names Qt6Core.dll, which is not shipped"),
            ("the source offer removed", {"notices": [n for n in NOTICES if n != "SOURCE-OFFER.txt"]},
             "licenses/SOURCE-OFFER.txt is missing"),
            ("no index", {"heading": "Files:"}, "has no index of the notices"),
        ]:
            with self.subTest(case=case):
                result = self.check(self.stage(**stage_arguments))
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
