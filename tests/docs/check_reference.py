#!/usr/bin/env python3
"""Checks the library's reference, the manual pages in docs/man/.

  check_reference.py names SOURCE_DIR ALIAS_DIR
      Every function the public headers declare is described by a page
      that `man NAME` opens, under a heading of its own, with the header's
      declaration in the page's synopsis, and listed in the page's NAME
      line. The names the C library documents itself have no alias page.
  check_reference.py render SOURCE_DIR
      Every page turns into roff with scdoc without a word on standard
      error, and man renders that without a warning.
  check_reference.py index SOURCE_DIR
      docs/api.md links every library page and no page that is not there.

Each prints one line per failure and a closing count.
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

# The C++ interface's page; its headings name functions as graph::name.
CXX_PAGE = "dosgraph-graph.3"
HEADING_LINE = re.compile(r"^\*(graph::)?[A-Za-z0-9_\\]+\*\([_)]")
HEADING_NAME = re.compile(r"\*(graph::)?([A-Za-z0-9_\\]+)\*\([_)]")


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL: " + what)

    def close(self):
        print(f"{self.passed} passed, {self.failed} failed")
        return 0 if self.failed == 0 and self.passed > 0 else 1


# --- the headers ---

def without_balanced(text, start):
    """text without every `start(...)` group, nested parentheses included."""
    out, i = [], 0
    while True:
        j = text.find(start, i)
        if j < 0:
            out.append(text[i:])
            return "".join(out)
        out.append(text[i:j])
        k = text.index("(", j)
        depth = 0
        while True:
            if text[k] == "(":
                depth += 1
            elif text[k] == ")":
                depth -= 1
                if depth == 0:
                    break
            k += 1
        i = k + 1


def normalised(text):
    """A declaration with the spacing, linkage and `inline` that do not
    change it taken out."""
    text = text.replace('extern "C"', " ")
    text = re.sub(r"\binline\b", " ", text)
    text = re.sub(r"\s+", " ", text).strip()
    return re.sub(r"\s*([*&(),<>:=;{}\[\]])\s*", r"\1", text)


def declarations(path):
    """(name, declaration) for each function a header declares, under the
    name a program calls it by (a macro such as `#define gettext
    dosgraph_gettext` gives the name its classic one)."""
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    classic = {}
    kept = []
    for line in text.split("\n"):
        m = re.match(r"\s*#\s*define\s+(\w+)(\([^)]*\))?\s+(dosgraph_\w+)\b", line)
        if m:
            classic[m.group(3)] = m.group(1)
        if not line.lstrip().startswith("#"):
            kept.append(line)
    text = "\n".join(kept)
    text = without_balanced(text, "DOSGRAPH_LINK_NAME")
    text = without_balanced(text, "__attribute__")
    found = []
    for statement in re.split(r"[;{}]", text):
        m = re.match(r"^([^()]*?)\b(\w+)\s*\((.*)\)\s*(const)?\s*$", statement.strip(), re.S)
        if not m:
            continue
        kind = normalised(m.group(1))
        if not kind or re.match(r"(return|struct|enum|union|typedef|using|namespace|if|while|for)\b", kind):
            continue
        name = classic.get(m.group(2), m.group(2))
        found.append((name, normalised(f"{m.group(1)} {name}({m.group(3)});")))
    return found


# --- the pages ---

def section(text, title):
    m = re.search(r"^# " + re.escape(title) + r"\n(.*?)(?=^# |\Z)", text, re.M | re.S)
    return m.group(1) if m else ""


class Page:
    def __init__(self, path):
        self.file = os.path.basename(path)[: -len(".scd")]
        self.name = self.file[: -len(".3")]
        self.text = open(path, encoding="utf-8").read()
        self.c_names, self.cxx_names = [], []
        for line in self.text.split("\n"):
            if HEADING_LINE.match(line):
                for scope, name in HEADING_NAME.findall(line):
                    (self.cxx_names if scope else self.c_names).append(name.replace("\\_", "_"))
        synopsis = section(self.text, "SYNOPSIS").replace("```", " ")
        self.synopsis = normalised(synopsis)
        listed = " ".join(section(self.text, "NAME").split()).split(" - ", 1)[0]
        self.listed = [n.strip().replace("\\_", "_") for n in listed.split(",")]


def library_pages(source):
    return [Page(p) for p in sorted(glob.glob(os.path.join(source, "docs/man/*.3.scd")))]


def c_library_names(source):
    path = os.path.join(source, "docs/man/c-library-names")
    return {line.strip() for line in open(path, encoding="utf-8") if re.match(r"[A-Za-z_]", line)}


def public_headers(source):
    return (sorted(glob.glob(os.path.join(source, "include/*.h")))
            + sorted(glob.glob(os.path.join(source, "include/dosgraph/*.h")))
            + [os.path.join(source, "platform/graph/graph.h")])


def alias_target(alias_dir, name):
    """The page NAME.3.gz links to (its target lies beside it once
    installed), or None."""
    path = os.path.join(alias_dir, name + ".3.gz")
    if not os.path.islink(path):
        return None
    target = os.readlink(path)
    return target[: -len(".gz")] if target.endswith(".gz") and "/" not in target else "(link to " + target + ")"


def check_names(source, alias_dir):
    report = Report()
    pages = library_pages(source)
    libc = c_library_names(source)
    c_owner = {}
    for page in pages:
        for name in page.c_names:
            report.check(c_owner.setdefault(name, page) is page,
                         f"{name} has headings in both {c_owner[name].file} and {page.file}")
    cxx = next((p for p in pages if p.file == CXX_PAGE), None)
    report.check(cxx is not None, f"no page {CXX_PAGE}")
    page_names = {p.name for p in pages}

    for header in public_headers(source):
        shown = os.path.relpath(header, source)
        is_cxx = header.endswith("graph/graph.h")
        decls = declarations(header)
        report.check(decls or "colours.h" in header or "process.h" in header,
                     f"{shown}: no declarations found (the parser no longer reads it)")
        for name, decl in decls:
            owner = cxx if is_cxx else c_owner.get(name)
            where = f"{shown}: {name}"
            if owner is None or (is_cxx and name not in owner.cxx_names):
                report.check(False, f"{where} has no heading in any page"
                             + (f" (graph::{name} in {CXX_PAGE})" if is_cxx else ""))
                continue
            report.check(decl in owner.synopsis,
                         f"{where}: the synopsis of {owner.file} lacks the declaration {decl}")
            if name in libc:
                report.check(alias_target(alias_dir, name) is None,
                             f"{where} is the C library's name, yet has an alias page")
                continue
            # `man NAME` opens the C page where there is one.
            owner = c_owner.get(name, owner)
            if name in page_names:
                report.check(owner.name == name, f"{where}: the page {name}.3 does not describe it")
                continue
            report.check(alias_target(alias_dir, name) == owner.file,
                         f"{where}: `man {name}` does not open {owner.file} "
                         f"(alias: {alias_target(alias_dir, name)})")

    for page in pages:
        # NAME lists the page's headings, and may begin with the page's own
        # name; a page without C headings lists its name alone.
        expected = set(page.c_names) or {page.name}
        listed = set(page.listed)
        differ = (listed - {page.name}) ^ (expected - {page.name})
        if page.name in expected and page.name not in listed:
            differ.add(page.name)
        report.check(not differ, f"{page.file}: NAME and the headings differ in {sorted(differ)}")
    for name in sorted(libc):
        report.check(name in c_owner, f"{name} (C library) is listed by no page's headings")
        report.check(alias_target(alias_dir, name) is None, f"{name} (C library) has an alias page")
    return report.close()


def check_render(source):
    report = Report()
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    with tempfile.TemporaryDirectory() as tmp:
        for scd in sorted(glob.glob(os.path.join(source, "docs/man/*.scd"))):
            name = os.path.basename(scd)[: -len(".scd")]
            roff = os.path.join(tmp, name)
            with open(scd, "rb") as i, open(roff, "wb") as o:
                run = subprocess.run(["scdoc"], stdin=i, stdout=o, stderr=subprocess.PIPE)
            said = run.stderr.decode(errors="replace").strip()
            report.check(run.returncode == 0 and not said, f"scdoc {name}.scd: {said or run.returncode}")
            if run.returncode != 0:
                continue
            man = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", roff],
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE, env=env)
            said = man.stderr.decode(errors="replace").strip()
            report.check(man.returncode == 0 and not said, f"man -l {name}: {said or man.returncode}")
    return report.close()


def check_index(source):
    report = Report()
    index = open(os.path.join(source, "docs/api.md"), encoding="utf-8").read()
    linked = set(re.findall(r"\]\(man/([^)]+)\)", index))
    for page in library_pages(source):
        report.check(page.file + ".scd" in linked, f"docs/api.md does not link man/{page.file}.scd")
    for target in sorted(linked):
        report.check(os.path.exists(os.path.join(source, "docs/man", target)),
                     f"docs/api.md links man/{target}, which is not there")
    return report.close()


def main(argv):
    if len(argv) == 4 and argv[1] == "names":
        return check_names(argv[2], argv[3])
    if len(argv) == 3 and argv[1] == "render":
        return check_render(argv[2])
    if len(argv) == 3 and argv[1] == "index":
        return check_index(argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
