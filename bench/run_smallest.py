#!/usr/bin/env python3
"""Runs the smallest case of every benchmark of one Google Benchmark program once, so that the test command
sees each benchmark still runs (its fixtures load, its loop ends, the sanitizers find nothing) without
measuring anything.

Usage: run_smallest.py PROGRAM [ARG...]

A benchmark's cases are named NAME/ARG/... (a fixture's NAME is FIXTURE/METHOD); of each benchmark the case
with the smallest arguments runs (the first listed where they tie), for one iteration unless the benchmark
fixes its own count. The program's exit status is the script's; a program that lists no case fails.
"""
import re
import subprocess
import sys

# Parts of a case name that are settings of the run, not arguments of the case.
RUN_SETTING = re.compile(r"^(iterations|repeats|min_time|min_warmup_time|threads|real_time|manual_time|"
                         r"process_time)(:.*)?$")


def is_argument(part):
    """An argument (8, or name:8) or a setting of the run, as opposed to a part of the benchmark's name."""
    if RUN_SETTING.match(part):
        return True
    try:
        float(part.rsplit(":", 1)[-1])
        return True
    except ValueError:
        return False


def split_case(name):
    """(benchmark, its numeric arguments in order) of a case's name."""
    parts = name.split("/")
    first = next((i for i, part in enumerate(parts) if i > 0 and is_argument(part)), len(parts))
    values = [float(part.rsplit(":", 1)[-1]) for part in parts[first:] if not RUN_SETTING.match(part)]
    return "/".join(parts[:first]), values


def smallest_cases(names):
    chosen = {}
    order = []
    for name in names:
        benchmark, values = split_case(name)
        if benchmark not in chosen:
            chosen[benchmark] = (values, name)
            order.append(benchmark)
        elif values < chosen[benchmark][0]:
            chosen[benchmark] = (values, name)
    return [chosen[benchmark][1] for benchmark in order]


def main(argv):
    if not argv:
        sys.stderr.write("usage: run_smallest.py PROGRAM [ARG...]\n")
        return 2
    listed = subprocess.run(argv + ["--benchmark_list_tests=true"], stdout=subprocess.PIPE, text=True)
    if listed.returncode != 0:
        return listed.returncode
    names = [line.strip() for line in listed.stdout.splitlines() if line.strip()]
    if not names:
        sys.stderr.write("run_smallest.py: %s lists no benchmark\n" % argv[0])
        return 1
    cases = smallest_cases(names)
    pattern = "^(" + "|".join(re.escape(case) for case in cases) + ")$"
    print("running once: " + ", ".join(cases), flush=True)
    return subprocess.run(argv + ["--benchmark_filter=" + pattern, "--benchmark_min_time=0"]).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
