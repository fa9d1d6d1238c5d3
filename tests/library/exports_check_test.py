#!/usr/bin/env python3
"""The export check finds each kind of fault, and only those, in a fixture
library built with one of each (fixture/).

    exports_check_test.py CHECK CLANG INCLUDE LIBRARY
"""

import subprocess
import sys

check, clang, include, library = sys.argv[1:5]
done = subprocess.run(
    [sys.executable, check, "--clang", clang, "--include", include, "--library", library,
     "--cxx-only", "fx/cxx.h", "--not-ours", "getpass"],
    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
print(done.stdout, end="")
faults = [line for line in done.stdout.splitlines() if line.split(":")[0] in ("extra", "missing", "alias", "symbolic")]
expected = [
    "extra: fx_extra",
    "missing: fx_missing",
    "alias: fx_data is also the local fx_alias",
    "symbolic: the library binds its own symbols to itself (-Bsymbolic)",
]
ok = done.returncode == 1 and faults == expected
if not ok:
    print("expected exit code 1 and these faults alone:")
    print("\n".join("    " + f for f in expected))
sys.exit(0 if ok else 1)
