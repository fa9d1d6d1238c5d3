#!/usr/bin/env python3
"""bench/check-ratios on small graph_bench outputs: which figure it takes
and when it fails.

    check_ratios_test.py PATH/TO/check-ratios
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else "bench/check-ratios"


def repetitions(name, rates):
    return [{"name": name, "run_name": name, "run_type": "iteration", "repetition_index": i,
             "items_per_second": r, "real_time": 1.0, "time_unit": "ms"} for i, r in enumerate(rates)]


def aggregate(name, rate):
    return {"name": name + "_median", "run_name": name, "run_type": "aggregate", "aggregate_name": "median",
            "items_per_second": rate, "real_time": 1.0, "time_unit": "ms"}


def run(*processes):
    """Runs the checker on one JSON file per process; (exit code, table)."""
    with tempfile.TemporaryDirectory() as tmp:
        paths = []
        for i, entries in enumerate(processes):
            path = os.path.join(tmp, f"bench-{i}.json")
            with open(path, "w") as f:
                json.dump({"context": {}, "benchmarks": entries}, f)
            paths.append(path)
        p = subprocess.run([sys.executable, SCRIPT, "--partial", *paths], capture_output=True, text=True)
        return p.returncode, p.stdout


def row(table, name):
    return next(line for line in table.splitlines() if line.startswith(f"| {name} |"))


class CheckRatios(unittest.TestCase):
    def test_best_repetitions_decide_and_medians_are_shown(self):
        # Xor's reps are bimodal, as when another guest takes the machine
        # for a while: best 30 of best 35 meets 0.8, the medians do not.
        code, table = run(repetitions("BM_PutImageXor", [18, 19, 30, 18, 30])
                          + repetitions("BM_LimitMemcpy", [35, 34, 35, 33, 35]))
        self.assertEqual(0, code, table)
        cells = [c.strip() for c in row(table, "BM_PutImageXor").split("|")]
        self.assertEqual(["0.86", "≥ 0.8", "ok", "0.54"], cells[5:9])

    def test_a_ratio_below_its_target_fails(self):
        cases = [  # (xor reps, memcpy reps, exit code) in one process
            ([27.0, 27.9], [35.0], 1),
            ([28.1], [35.0], 0),
        ]
        for xor, memcpy, want in cases:
            code, table = run(repetitions("BM_PutImageXor", xor) + repetitions("BM_LimitMemcpy", memcpy))
            self.assertEqual(want, code, table)
            self.assertIn("ok" if want == 0 else "MISSED", row(table, "BM_PutImageXor"))

    def test_exclusive_or_is_held_to_memcpy_and_to_the_plain_loop(self):
        cases = [  # (xor, memcpy, plain xor loop) in one process: (exit code, verdict beside memcpy, beside the loop)
            ((30.0, 35.0, 29.0), (0, "ok", "ok")),
            ((30.0, 35.0, 31.0), (1, "ok", "MISSED")),
            ((27.0, 35.0, 20.0), (1, "MISSED", "ok")),
        ]
        for (xor, memcpy, loop), (want, beside_memcpy, beside_loop) in cases:
            code, table = run(repetitions("BM_PutImageXor", [xor]) + repetitions("BM_LimitMemcpy", [memcpy])
                              + repetitions("BM_LimitXorRows", [loop]))
            self.assertEqual(want, code, table)
            rows = {ref: [c.strip() for c in line.split("|")][7] for line in table.splitlines()
                    if line.startswith("| BM_PutImageXor |") for ref in [line.split("|")[3].strip()]}
            self.assertEqual({"BM_LimitMemcpy": beside_memcpy, "BM_LimitXorRows": beside_loop}, rows, table)

    def test_the_median_process_decides(self):
        # Three processes with ratios 0.80, 0.90 and 0.95: 0.90 is checked.
        procs = [repetitions("BM_PutImageXor", [x]) + repetitions("BM_LimitMemcpy", [100.0]) for x in (80, 95, 90)]
        code, table = run(*procs)
        self.assertEqual(0, code, table)
        self.assertIn("| 0.90 |", row(table, "BM_PutImageXor"))

    def test_ratios_come_from_the_processes_that_ran_both(self):
        # bench/run hands over the files of both binaries: a ratio is taken
        # in each file that holds both of its benchmarks, and only there.
        calls = [repetitions("BM_CallPutPixel/memory", [x]) + repetitions("BM_LimitPixelCall/put", [400.0])
                 for x in (240.0, 180.0, 220.0)]
        others = [repetitions("BM_PutImageXor", [30.0]) + repetitions("BM_LimitMemcpy", [35.0])] * 2
        code, table = run(*others, *calls)
        self.assertEqual(0, code, table)
        self.assertIn("| 0.55 |", row(table, "BM_CallPutPixel/memory"))
        self.assertIn("| 0.86 |", row(table, "BM_PutImageXor"))

    def test_files_of_aggregates_only_are_read_by_their_medians(self):
        code, table = run([aggregate("BM_PutImageXor", 25.0), aggregate("BM_LimitMemcpy", 35.0)])
        self.assertEqual(1, code, table)
        self.assertIn("| 0.71 |", row(table, "BM_PutImageXor"))

    def test_without_partial_a_target_not_run_fails(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "bench.json")
            with open(path, "w") as f:
                json.dump({"context": {}, "benchmarks": []}, f)
            p = subprocess.run([sys.executable, SCRIPT, path], capture_output=True, text=True)
            self.assertEqual(1, p.returncode)
            self.assertIn("not run", p.stdout)


if __name__ == "__main__":
    unittest.main()
