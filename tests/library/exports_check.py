#!/usr/bin/env python3
"""Checks a shared library's dynamic symbols against its public headers.

    exports_check.py --clang CLANG --include DIR --library LIB
                     [--cxx-only HEADER]... [--not-ours NAME]...

Every header under DIR is public. They are parsed by clang as C (all but the
--cxx-only ones) and as C++20 (all of them), and every function and variable
with linkage that they declare, by its link name (asm labels and mangling
applied), must be a defined dynamic symbol of LIB, and nothing else may be.
--not-ours names a declaration that some other library defines (conio.h
declares the C library's getpass). Data the headers declare must keep its
one address: no local alias of it in the library, and no -Bsymbolic.

Prints one line per fault and exits 1 when there is one.
"""

import argparse
import collections
import json
import os
import subprocess
import sys
import tempfile

# Kinds of nm's symbol types that are data, not code.
DATA_TYPES = set("BDRVuGS")


def declared_names(clang, include, headers, language):
    """{link name: "function" | "data"} of what the headers declare."""
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "all." + ("c" if language == "c" else "cpp"))
        with open(source, "w") as f:
            for header in headers:
                f.write('#include "%s"\n' % header)
        args = [clang, "-fsyntax-only", "-Xclang", "-ast-dump=json", "-I", include]
        args += ["-x", "c"] if language == "c" else ["-x", "c++", "-std=c++20"]
        done = subprocess.run(args + [source], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.exit("the headers do not compile as %s:\n%s" % (language, done.stderr))
    ours = os.path.realpath(include) + os.sep
    found = {}
    # clang names a location's file only where it differs from the location
    # printed before: follow them in the order they are printed.
    last_file = [""]

    def file_of(loc):
        for part in ("spellingLoc", "expansionLoc"):
            if part in loc:
                file_of(loc[part])
        if "file" in loc:
            last_file[0] = loc["file"]
        return last_file[0]

    def walk(node, scope_is_file):
        where = last_file[0]
        if "loc" in node:
            where = file_of(node["loc"])
        if "range" in node:
            for end in ("begin", "end"):
                if end in node["range"]:
                    file_of(node["range"][end])
        kind = node.get("kind")
        if scope_is_file and kind in ("FunctionDecl", "VarDecl") and has_linkage(node, language):
            if os.path.realpath(where).startswith(ours):
                found[node["mangledName"]] = "function" if kind == "FunctionDecl" else "data"
        inner_is_file = kind in ("TranslationUnitDecl", "LinkageSpecDecl") or (
            kind == "NamespaceDecl" and "name" in node)
        for child in node.get("inner", []):
            walk(child, inner_is_file)

    walk(json.loads(done.stdout), True)
    return found


def has_linkage(decl, language):
    """The declaration names a symbol some library must define."""
    if decl.get("isImplicit") or decl.get("inline") or decl.get("constexpr"):
        return False
    storage = decl.get("storageClass")
    if storage == "static":
        return False
    if decl["kind"] == "VarDecl" and language == "c++" and storage != "extern":
        # A const variable at namespace scope is the file's own in C++.
        if decl["type"]["qualType"].startswith("const "):
            return False
    return "mangledName" in decl


def symbols(library, dynamic):
    """[(name, type, address)] of the defined symbols."""
    args = ["nm", "--defined-only", "--format=posix"] + (["-D"] if dynamic else []) + [library]
    out = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if out.returncode != 0 and dynamic:
        sys.exit("nm cannot read %s:\n%s" % (library, out.stderr))
    table = []
    for line in out.stdout.splitlines():
        fields = line.split()
        if len(fields) >= 3:
            table.append((fields[0], fields[1], fields[2]))
    return table


def readable(names):
    if not names:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(names), stdout=subprocess.PIPE, text=True)
    shown = out.stdout.splitlines() if out.returncode == 0 else names
    return ["%s%s" % (n, "" if s == n else "  (" + s + ")") for n, s in zip(names, shown)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--clang", required=True)
    parser.add_argument("--include", required=True)
    parser.add_argument("--library", required=True)
    parser.add_argument("--cxx-only", action="append", default=[])
    parser.add_argument("--not-ours", action="append", default=[])
    opts = parser.parse_args()

    headers = sorted(
        os.path.relpath(os.path.join(folder, name), opts.include)
        for folder, _, names in os.walk(opts.include) for name in names if name.endswith(".h"))
    if not headers:
        sys.exit("no headers under " + opts.include)
    public = declared_names(opts.clang, opts.include, [h for h in headers if h not in opts.cxx_only], "c")
    public.update(declared_names(opts.clang, opts.include, headers, "c++"))
    for name in opts.not_ours:
        public.pop(name, None)
    data = {name for name, what in public.items() if what == "data"}

    exported = symbols(opts.library, True)
    if not exported:
        sys.exit(opts.library + " exports nothing")
    names = {name for name, _, _ in exported}
    # The address sanitizer's mark of a visible variable goes with it.
    extra = sorted(n for n in names - set(public) if not (n.startswith("__odr_asan.") and n[11:] in data))
    missing = sorted(set(public) - names)
    faults = ["extra: " + n for n in readable(extra)] + ["missing: " + n for n in readable(missing)]

    # Data reached by one name only: a local symbol at the same address is a
    # hidden alias the library would write through past a program's copy.
    by_address = collections.defaultdict(set)
    for name, kind, address in symbols(opts.library, False):
        if kind.islower():
            by_address[address].add(name)
    for name, kind, address in exported:
        if kind in DATA_TYPES and name in data:
            for alias in sorted(by_address[address] - {name}):
                faults.append("alias: %s is also the local %s" % (name, alias))
    dynamic = subprocess.run(["readelf", "-d", "-W", opts.library], stdout=subprocess.PIPE, text=True).stdout
    if "SYMBOLIC" in dynamic:
        faults.append("symbolic: the library binds its own symbols to itself (-Bsymbolic)")

    for fault in faults:
        print(fault)
    print("%d public names (%d data), %d exported, %d faults" % (len(public), len(data), len(names), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
