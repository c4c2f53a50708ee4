#!/usr/bin/env python3
"""Lists the project's own functions that the program cannot reach, and fails on any not allow-listed.

Usage: check-reach.py BUILD_DIR [--allow FILE] [--all] [--jobs N] [--facts FILE...]

Reached is live in the program's call graph, the same notion the field check counts by (scripts/callgraph.py):
the sanitizer build's compiles write the graph beside their objects (tools/fieldcheck's facts), and a function
is live when `main`, an initialiser or a caller outside the program reaches it through calls, constructions,
virtual calls (every override answers) and taken addresses, with the destructor of every class the program
constructs. What the compiler inlined or folded away is reached where its caller is, whether or not a copy of
its own is left. Every function the project's libraries define (the archives' symbols) and the graph does not
make live is unreachable; one whose body no compile's facts show (a source that compiles without the plugin)
fails the check, which cannot tell.

The allow-list (scripts/unreachable-allowed.txt by default) has one entry a line:
    <library> <pattern>   # why it may stay unreachable
The pattern is an fnmatch pattern over the demangled name (`Game::Foo::Bar(int)`, `Platform::Http*`); the
reason is required. --all prints every unreachable function, allowed ones included, with its library. --facts
reads those facts files instead of the build's (the archives still come from BUILD_DIR).
"""

import argparse
import fnmatch
import os
import re
import subprocess
import sys
from collections import defaultdict

import callgraph

# The project's own libraries, as archives in the build folder.
LIBRARY = re.compile(r"^lib((client|shell|netkit|sdk_[a-z0-9_]+|platform_[a-z0-9_]+))\.a$")
# First name components that are not the project's: the standard library, its helpers, JSON, the compiler.
FOREIGN = {"__gnu_cxx", "__cxxabiv1", "nlohmann", "testing", "benchmark", "__sanitizer", "__asan", "__ubsan"}


def first_component(mangled):
    """The outermost name of an Itanium-mangled symbol, 'std' for the standard library, or None when the symbol
    is no function of its own (vtables, type info, guard variables, thunks, locals of a function)."""
    if not mangled.startswith("_Z"):
        return mangled
    s = mangled[2:]
    if s[:1] in ("T", "G", "Z"):  # special names and entities local to a function
        return None
    if s.startswith("L"):
        s = s[1:]
    if s.startswith("N"):
        s = s[1:]
        while s[:1] in ("r", "V", "K", "R", "O"):
            s = s[1:]
    if s.startswith("St") or re.match(r"S[absiod]", s):
        return "std"
    m = re.match(r"(\d+)", s)
    if not m:
        return None
    n = int(m.group(1))
    name = s[len(m.group(1)):len(m.group(1)) + n]
    if name.startswith("_GLOBAL__N"):  # an anonymous namespace: the name inside it is the project's
        return first_component("_ZN" + s[len(m.group(1)) + n:])
    return name


def functions(path):
    """(mangled, demangled) of the functions an archive or program defines."""
    args = ["nm", "--defined-only", "--no-sort", path]
    raw = subprocess.run(args, check=True, capture_output=True, text=True).stdout.splitlines()
    dem = subprocess.run(args[:1] + ["-C"] + args[1:], check=True, capture_output=True, text=True).stdout.splitlines()
    out = set()
    for a, b in zip(raw, dem):
        fa, fb = a.split(None, 2), b.split(None, 2)
        if len(fa) < 3 or fa[1] not in "TtWw" or len(fb) < 3:
            continue
        mangled, name = fa[2], fb[2]
        comp = first_component(mangled)
        if comp is None or comp == "std" or comp in FOREIGN or comp.startswith("__") or comp.startswith("."):
            continue
        # Lambdas are reached as the functions they stand in; a name with a dot is the compiler's (a module's
        # sanitizer constructor, a function's cold part).
        if "{lambda(" in name or "." in mangled or name.startswith("_GLOBAL__"):
            continue
        out.add((mangled, name))
    return out


def read_allow(path):
    entries = []
    if not os.path.exists(path):
        return entries
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text, _, why = line.partition("#")
            fields = text.split(None, 1)
            if not fields:
                continue
            if len(fields) != 2 or not why.strip():
                sys.exit(f"{path}:{number}: expected '<library> <pattern>  # why'")
            entries.append((fields[0], fields[1].strip(), number))
    return entries


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--allow", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                        "unreachable-allowed.txt"))
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--facts", nargs="+", default=None)
    args = parser.parse_args()

    graph = callgraph.Graph()
    for path in args.facts or callgraph.current_facts(args.build, args.jobs, "check-reach"):
        graph.read(path)
    live = graph.live()
    reached, seen = set(), set()
    for name, n in graph.names.items():
        key = callgraph.symbol_key(name)
        if n in live:
            reached.add(key)
        if n in graph.bodies:
            seen.add(key)

    dropped = defaultdict(set)
    unseen = []
    for entry in sorted(os.listdir(args.build)):
        m = LIBRARY.match(entry)
        if not m:
            continue
        for mangled, name in functions(os.path.join(args.build, entry)):
            key = callgraph.symbol_key(mangled)
            if key in reached:
                continue
            if key in seen:
                dropped[m.group(1)].add(name)
            else:
                unseen.append((m.group(1), name))
    if unseen:
        print(f"check-reach: {len(unseen)} functions of the libraries have no body in the call graph (a source "
              f"compiled without the plugin?), so whether they are reached cannot be told:", file=sys.stderr)
        for library, name in sorted(unseen):
            print(f"  {library} {name}", file=sys.stderr)
        return 1

    allow = read_allow(args.allow)
    used = set()
    failures = []
    for library in sorted(dropped):
        for name in sorted(dropped[library]):
            hit = next((e for e in allow if fnmatch.fnmatchcase(library, e[0]) and fnmatch.fnmatchcase(name, e[1])),
                       None)
            if hit:
                used.add(hit[2])
            else:
                failures.append((library, name))
            if args.all:
                print(f"{library}\t{name}")

    counts = ", ".join(f"{lib} {len(names)}" for lib, names in sorted(dropped.items()))
    print(f"unreachable functions: {sum(len(v) for v in dropped.values())} ({counts or 'none'})")
    for _, pattern, number in allow:
        if number not in used:
            print(f"{args.allow}:{number}: '{pattern}' matches nothing unreachable now: remove it", file=sys.stderr)
    if failures:
        print(f"check-reach: {len(failures)} unreachable functions are not in {args.allow}:", file=sys.stderr)
        for library, name in failures:
            print(f"  {library} {name}", file=sys.stderr)
        return 1
    print("reachability: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
