#!/usr/bin/env python3
"""Runs the smallest case of every benchmark of one Google Benchmark program once, so that the test command
sees each benchmark still runs (its fixtures load, its loop ends, the sanitizers find nothing) without
measuring anything.

Usage: run_smallest.py PROGRAM [ARG...]

A benchmark's cases are named NAME/ARG/... (a fixture's NAME is FIXTURE/METHOD); of each benchmark the case
with the smallest arguments runs (the first listed where they tie), for one iteration unless the benchmark
fixes its own count. A case whose benchmark asks for a minimum running time of a second or more is left out:
it cannot run once in less. Where the program lists file markers ("file:FooBench", bench/BatchedFile.h),
the cases of each file run in a process of their own, as in that file's own program. The program fails the
run by its exit status, and so does a case that reports an error (SkipWithError) or a program that lists no
case.
"""
import re
import subprocess
import sys

FILE_MARKER = "file:"
# The console reporter's colours, where it keeps them.
ANSI = re.compile(r"\x1b\[[0-9;]*m")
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


def min_time(name):
    for part in name.split("/"):
        if part.startswith("min_time:"):
            return float(part.split(":", 1)[1])
    return 0.0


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


def groups(names):
    """The listed cases by file marker, in order: [(file or None, [case...])]."""
    result = [(None, [])]
    for name in names:
        if name.startswith(FILE_MARKER):
            result.append((name[len(FILE_MARKER):], []))
        else:
            result[-1][1].append(name)
    return [(file, cases) for file, cases in result if cases]


def run_cases(argv, cases):
    """Runs the cases in one process: its output, and whether it failed."""
    pattern = "^(" + "|".join(re.escape(case) for case in cases) + ")$"
    run = subprocess.run(argv + ["--benchmark_min_time=0", "--benchmark_color=false",
                                 "--benchmark_filter=" + pattern],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    lines = [ANSI.sub("", line) for line in run.stdout.splitlines()]
    errors = [line for line in lines if "ERROR OCCURRED" in line]
    # A filter that matches fewer cases than chosen runs too little, and says nothing of it.
    reported = {line.split()[0] for line in lines if line.split()}
    missing = [case for case in cases if case not in reported]
    if missing:
        sys.stderr.write("run_smallest.py: did not run: %s\n" % ", ".join(missing))
    return run.stdout, run.returncode != 0 or bool(errors) or bool(missing)


def main(argv):
    if not argv:
        sys.stderr.write("usage: run_smallest.py PROGRAM [ARG...]\n")
        return 2
    listed = subprocess.run(argv + ["--benchmark_list_tests=true"], stdout=subprocess.PIPE, text=True)
    if listed.returncode != 0:
        return listed.returncode
    names = [line.strip() for line in listed.stdout.splitlines() if line.strip()]
    failed = []
    ran = 0
    for file, cases in groups(names):
        chosen = smallest_cases(cases)
        long_ones = [case for case in chosen if min_time(case) >= 1.0]
        chosen = [case for case in chosen if min_time(case) < 1.0]
        if long_ones:
            print("not run (a minimum time of a second or more): " + ", ".join(long_ones))
        if not chosen:
            continue
        ran += len(chosen)
        output, bad = run_cases(argv, chosen)
        sys.stdout.write(output)
        if bad:
            failed.append(file or argv[0])
    if ran == 0:
        sys.stderr.write("run_smallest.py: %s lists no benchmark to run\n" % argv[0])
        return 1
    if failed:
        sys.stderr.write("run_smallest.py: failed or reported an error: %s\n" % ", ".join(failed))
        return 1
    print("%d cases ran once" % ran)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
