#!/usr/bin/env python3
"""Lists the project's own functions that the program cannot reach, and fails on any not allow-listed.

Usage: check-reach.py BUILD_DIR [--allow FILE] [--program NAME] [--all]

The build links the program a second time as `kelvarin_reach`, from the same objects (compiled with function
sections) with the linker's section garbage collection on and no dynamic export, so a function that nothing
reachable from `main` calls is dropped; virtual functions of classes that are constructed stay, through their
vtables. Every function defined in the project's libraries and missing from that program is unreachable, unless
the program's debugging information shows it inlined into code the link kept (a small function called only
where the compiler inlines it leaves no copy of its own behind). The build compiles with clang's
-fdebug-info-for-profiling, so its line tables name inlined functions by their linkage names; a body that
folds away into its caller entirely (a function returning a constant table) leaves no entry at all, and is
listed with that reason.

The allow-list (scripts/unreachable-allowed.txt by default) has one entry a line:
    <library> <pattern>   # why it may stay unreachable
The pattern is an fnmatch pattern over the demangled name (`Game::Foo::Bar(int)`, `Platform::Http*`); the
reason is required. --all prints every unreachable function, allowed ones included, with its library.
"""

import argparse
import fnmatch
import os
import re
import subprocess
import sys
from collections import defaultdict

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
        if "{lambda(" in name or "._omp" in name or name.startswith("_GLOBAL__"):
            continue
        out.add((mangled, name))
    return out


# readelf's lines: a debugging entry's head, and one attribute of it.
DIE_HEAD = re.compile(r"^\s*<(\d+)><([0-9a-f]+)>: Abbrev Number: \d+ \((DW_TAG_\w+)\)")
DIE_ATTRIBUTE = re.compile(r"^\s*<[0-9a-f]+>\s+(DW_AT_\w+)\s*:\s*(.*)$")
DIE_REFERENCE = re.compile(r"<0x([0-9a-f]+)>")
ADDRESS = re.compile(r"(?:^|: )(0x[0-9a-f]+)\s*$")


def inlined(path):
    """Mangled names of the functions inlined into code the program keeps: inlined copies inside a function the
    link kept, or with an entry address of their own that is not the zero a discarded section's debugging entries
    are left with."""
    proc = subprocess.Popen(["readelf", "--debug-dump=info", path], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, bufsize=1 << 20)
    names, links, origins = {}, {}, set()
    offset, tag, pc, origin, depth = None, None, None, None, 0
    # Per nesting depth: whether that entry is a function whose code the program keeps.
    kept_code = []

    def close():
        if tag == "DW_TAG_inlined_subroutine" and origin is not None and (pc or any(kept_code[:depth])):
            origins.add(origin)

    for line in proc.stdout:
        head = DIE_HEAD.match(line)
        if head:
            close()
            depth, offset, tag, pc, origin = int(head.group(1)), int(head.group(2), 16), head.group(3), None, None
            del kept_code[depth:]
            kept_code.extend([False] * (depth + 1 - len(kept_code)))
            continue
        if tag not in ("DW_TAG_subprogram", "DW_TAG_inlined_subroutine"):
            continue
        attribute = DIE_ATTRIBUTE.match(line)
        if not attribute:
            continue
        key, value = attribute.groups()
        if key == "DW_AT_linkage_name":
            names[offset] = value.rsplit(": ", 1)[-1].strip()
        elif key in ("DW_AT_specification", "DW_AT_abstract_origin"):
            reference = DIE_REFERENCE.search(value)
            if not reference:
                continue
            if tag == "DW_TAG_inlined_subroutine" and key == "DW_AT_abstract_origin":
                origin = int(reference.group(1), 16)
            else:
                links[offset] = int(reference.group(1), 16)
        elif key in ("DW_AT_entry_pc", "DW_AT_low_pc"):
            # "0x4011d0", or with an address index (DWARF 5): "(index: 0x1ae): 0x4011d0".
            address = ADDRESS.search(value)
            if address:
                pc = int(address.group(1), 16)
                if tag == "DW_TAG_subprogram" and pc:
                    kept_code[depth] = True
    close()
    proc.wait()
    found = set()
    for entry in origins:
        for _ in range(8):  # an inlined copy names its abstract entry, which may name the declaration
            if entry in names or entry not in links:
                break
            entry = links[entry]
        if entry in names:
            found.add(names[entry])
    return found


# The variants of one constructor or destructor (complete, base, allocating; deleting): compilers emit and
# inline them differently, so they count as one function.
STRUCTOR = re.compile(r"(?<=[A-Za-z_])([CD])[0-3](?=[EIB])")


def structor_neutral(mangled):
    return STRUCTOR.sub(lambda m: m.group(1) + "x", mangled)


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
    parser.add_argument("--program", default=os.path.join("app", "kelvarin_reach"))
    parser.add_argument("--all", action="store_true")
    args = parser.parse_args()

    program = os.path.join(args.build, args.program)
    if not os.path.exists(program):
        sys.exit(f"check-reach: {program} is missing (build the target kelvarin_reach)")
    kept = {structor_neutral(m) for m in {m for m, _ in functions(program)} | inlined(program)}

    dropped = defaultdict(set)
    for entry in sorted(os.listdir(args.build)):
        m = LIBRARY.match(entry)
        if not m:
            continue
        for mangled, name in functions(os.path.join(args.build, entry)):
            if structor_neutral(mangled) not in kept:
                dropped[m.group(1)].add(name)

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
