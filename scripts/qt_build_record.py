# SPDX-License-Identifier: GPL-3.0-or-later
"""What went into each DLL of the Qt for Windows, from the record that scripts/windows-qt keeps
in its prefix (share/tarnwick-build-record/<module>/): the files each object file read, CMake's
model of the targets, and Qt's qt_attribution.json files with the licence files they name."""
import fnmatch
import json
import lzma
import os
import posixpath
import tarfile
from dataclasses import dataclass

LINKED_TYPES = ("SHARED_LIBRARY", "MODULE_LIBRARY")


@dataclass(frozen=True)
class Notice:
    file_name: str
    text: str


@dataclass
class Target:
    name: str
    type: str
    artifacts: list
    object_prefix: str
    objects: list
    libraries: list


def _read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def _as_list(value):
    if value is None:
        return []
    return [value] if isinstance(value, str) else list(value)


class ModuleBuild:
    """One module's build: its targets, what their object files read, its attributions."""

    def __init__(self, folder):
        self.folder = folder
        self.source, self.build = _read(os.path.join(folder, "folders")).split()
        self.targets = self._targets(os.path.join(folder, "cmake-model.tar.xz"))
        self.reads = self._reads(os.path.join(folder, "deps.txt.xz"))
        self.attributions = self._attributions(os.path.join(folder, "sources"))

    def _targets(self, model):
        with tarfile.open(model) as archive:
            files = {os.path.basename(member.name): member for member in archive.getmembers()}

            def load(name):
                return json.load(archive.extractfile(files[name]))

            index = load(next(name for name in files if name.startswith("index-")))
            codemodel = load(index["reply"]["codemodel-v2"]["jsonFile"])
            targets = []
            for entry in codemodel["configurations"][0]["targets"]:
                target = load(entry["jsonFile"])
                folder = target["paths"]["build"]
                prefix = f"CMakeFiles/{target['name']}.dir/"
                if folder != ".":
                    prefix = f"{folder}/{prefix}"
                objects = [self._object_path(source["path"]) for source in target.get("sources", [])
                           if source["path"].endswith((".obj", ".o"))]
                libraries = [posixpath.normpath(fragment["fragment"].strip('"'))
                             for fragment in target.get("link", {}).get("commandFragments", [])
                             if fragment["role"] == "libraries"]
                targets.append(Target(target["name"], target["type"],
                                      [artifact["path"] for artifact in target.get("artifacts", [])],
                                      prefix, objects, libraries))
            return targets

    def _object_path(self, path):
        """An object file of an object library, relative to the build folder."""
        marker = f"/{self.build}/"
        return path[path.index(marker) + len(marker):] if marker in path else path

    def _resolve(self, path):
        """A path a compiler read, relative to the work folder; None for the system's files."""
        if path.startswith("/"):
            return None
        if path.startswith((self.source + "/", "build/")):
            return posixpath.normpath(path)
        return posixpath.normpath(posixpath.join(self.build, path))

    def _reads(self, deps):
        """For each object file, the files it read, each with whether it is the one compiled:
        the compiler names that one first."""
        reads = {}
        current = None
        with lzma.open(deps, "rt", encoding="utf-8") as file:
            for line in file:
                if line.startswith("    "):
                    resolved = self._resolve(line.strip())
                    if current is not None and resolved:
                        current.add((resolved, not current))
                elif ": #deps" in line:
                    current = reads.setdefault(line.split(": #deps")[0], set())
        return reads

    def _attributions(self, sources):
        found = []
        for folder, _, files in os.walk(sources):
            if "qt_attribution.json" not in files:
                continue
            relative = os.path.relpath(folder, sources).replace(os.sep, "/")
            covered_folder = posixpath.normpath(posixpath.join(self.source, relative))
            entries = json.loads(_read(os.path.join(folder, "qt_attribution.json")), strict=False)
            for entry in entries if isinstance(entries, list) else [entries]:
                patterns = [posixpath.join(covered_folder, name)
                            for key in ("Files", "Path")
                            for value in _as_list(entry.get(key))
                            for name in value.split()]
                found.append((entry, folder, covered_folder, patterns))
        return sorted(found, key=lambda item: item[0].get("Id", item[0].get("Name", "")))

    def linked_target(self, dll):
        for target in self.targets:
            if target.type in LINKED_TYPES and any(
                    posixpath.basename(artifact) == dll for artifact in target.artifacts):
                return target
        return None

    def members(self, target):
        """The target and the static libraries linked into it."""
        members = [target]
        for library in self.targets:
            if library.type == "STATIC_LIBRARY" and any(
                    linked == artifact or linked.endswith("/" + artifact)
                    for artifact in library.artifacts for linked in target.libraries):
                members.append(library)
        return members

    def files_read(self, dll):
        target = self.linked_target(dll)
        read = set()
        for member in self.members(target):
            for object_file, files in self.reads.items():
                if object_file.startswith(member.object_prefix) or object_file in member.objects:
                    read |= files
        return read


def _is_header(path):
    return path.endswith((".h", ".hh", ".hpp", ".hxx"))


def _covers(covered_folder, patterns, path):
    """Whether an attribution covers a file: the files it names, or else its whole folder."""
    if patterns:
        return any(path == pattern or path.startswith(pattern + "/") or
                   fnmatch.fnmatch(path, pattern) for pattern in patterns)
    return path.startswith(covered_folder + "/")


def _holds(attribution, read, compiled_somewhere):
    """Whether a DLL whose object files read these files holds the attributed part. A part with
    sources of its own that the build compiles is in the DLLs that compile (or include) one of
    them, not in every one that reads its headers for the declarations; a part of headers alone
    is in every DLL that reads one."""
    _, _, covered_folder, patterns = attribution
    for path, compiled in read:
        if _covers(covered_folder, patterns, path) and (
                compiled or not _is_header(path) or not compiled_somewhere):
            return True
    return False


def _notice_text(entry, folder):
    name = entry.get("Name", entry.get("Id", "?"))
    lines = [f"{name} {entry['Version']}" if entry.get("Version") else name, ""]
    for key, label in (("Description", ""), ("Homepage", "Homepage: "),
                       ("DownloadLocation", "From: ")):
        if entry.get(key):
            lines.append(label + entry[key])
    copyrights = _as_list(entry.get("Copyright"))
    lines += ["", "Copyright:"] + [f"  {line}" for text in copyrights for line in text.splitlines()]
    licence = entry.get("License", "")
    if entry.get("LicenseId"):
        licence += f" ({entry['LicenseId']})"
    lines += ["", f"Licence: {licence}", ""]
    for key in ("LicenseFile", "LicenseFiles"):
        for licence_file in _as_list(entry.get(key)):
            path = os.path.normpath(os.path.join(folder, licence_file))
            if os.path.isfile(path):
                lines += [_read(path).rstrip(), ""]
    return "\n".join(lines).rstrip() + "\n"


class QtRecord:
    def __init__(self, prefix):
        root = os.path.join(prefix, "share", "tarnwick-build-record")
        if not os.path.isdir(root):
            raise SystemExit(f"windows-notices: {prefix} has no record of its build ({root})")
        self.builds = [ModuleBuild(os.path.join(root, name)) for name in sorted(os.listdir(root))]
        self._compiled = None

    def _build_of(self, dll):
        return next((build for build in self.builds if build.linked_target(dll)), None)

    def _compiled_somewhere(self, attribution):
        """Whether any object file of any module compiles or includes a source of the part."""
        if self._compiled is None:
            self._compiled = {path for build in self.builds for files in build.reads.values()
                              for path, compiled in files if compiled or not _is_header(path)}
        _, _, covered_folder, patterns = attribution
        return any(_covers(covered_folder, patterns, path) for path in self._compiled)

    def has_library(self, dll):
        return self._build_of(dll) is not None

    def notices_of(self, dll):
        """The attributions whose sources the DLL's object files read, from every module: a
        module's DLL reads the headers of Qt Base's too."""
        read = self._build_of(dll).files_read(dll)
        notices = []
        for build in self.builds:
            for attribution in build.attributions:
                entry, folder, covered_folder, patterns = attribution
                if _holds(attribution, read, self._compiled_somewhere(attribution)):
                    identifier = entry.get("Id", entry.get("Name", "unnamed")).replace("/", "-")
                    notices.append(Notice(f"{identifier}.txt", _notice_text(entry, folder)))
        return notices

    def licence_text(self, name):
        """The text of a licence as Qt Base's sources ship it."""
        candidates = {"LGPL-3.0": ("LICENSES/LGPL-3.0-only.txt", "LICENSE.LGPL3")}[name]
        for build in self.builds:
            for candidate in candidates:
                path = os.path.join(build.folder, "sources", candidate)
                if os.path.isfile(path):
                    return _read(path)
        raise SystemExit(f"windows-notices: no {name} text in Qt's sources")
