#!/usr/bin/env python3
"""Lists the project's own functions that the program cannot reach, and fails on any not allow-listed.

Usage: check-reach.py BUILD_DIR [--allow FILE] [--all] [--unfollowed] [--jobs N] [--facts FILE...]
                      [--release-facts FILE...]

Reached is live in the program's call graph, the same notion the field check counts by (scripts/callgraph.py):
the sanitizer build's compiles write the graph beside their objects (tools/fieldcheck's facts), and a function
is live when `main`, an initialiser or a caller outside the program reaches it through calls, constructions,
virtual calls (the final overrides in the whole objects the program constructs answer; a qualified call is a
call), stored callables (live where what holds them is invoked) and the tables of static storage that live
functions read (the addresses their initialisers take), with the destructor of every class the program
constructs. What the compiler
inlined is reached where its caller is, whether or not a copy of its own is left; a call the compiler leaves
out (under a condition it folds to false, after a return, break, continue or throw) is none. Every function
the program's sources define (a body in the graph: a header's inline function or template that no object
holds a copy of too) that the graph does not make live is unreachable, each by its own name (two of one
demangled name, a file's own functions or two lambdas of one function, are two); a lambda is named when the
function it is written in is live (otherwise that function is). A function template, or a function of a class
template, is judged through what is made of it: each instantiation by its own name, and the template as
written (`Ns::List<T>::Add(const T &)`) where nothing instantiates it. A header of the program that no source of
the program includes (only tests do) is parsed on its own, with the flags of the library whose sources read its
folder's headers, so its functions are judged too; one that no library owns so, or a build whose dependencies
cannot be read, fails the check, which cannot judge them. A function of the project's libraries (the archives'
symbols, matched by their demangled names, so that the variants of a constructor or destructor are one) whose
body no compile's facts show (a source that compiles without the plugin) fails the check, which cannot tell.

The build judged is the one players run as well as the one the tests run: each source's facts are read again
from a parse with the release build's definitions (NDEBUG, so an assertion compiles to nothing, and the
predefined macros of the compiler that builds it in the program's own files, so that `#if defined(__clang__)`
keeps what that compiler keeps), and a function that either build leaves unreached is unreachable (one the release build alone leaves so is named as
such). A function's library is the archive that holds its code, or else the first (by name)
whose sources hold its body; the program's main unit is `kelvarin`.

Callables stored where the graph cannot follow them count as called where they are written; the check says
how many (--unfollowed names them).

A statement of a live function that follows, in its block, an unconditional break, continue, return, goto or
throw, or a call of a function that does not return (whatever any constant says, in a function as written
rather than one a template makes), fails the check named by its line, in both builds; no list holds it.
Clang's own -Wunreachable-code says so only of the main file of a compile, and the unity build's sources are
all included files.

The allow-list (scripts/unreachable-allowed.txt by default) has one entry a line:
    <library> <pattern>   # why it may stay unreachable
The pattern is an fnmatch pattern over the demangled name (`Game::Foo::Bar(int)`, `Platform::Http*`); the
reason is required, and a line that matches nothing unreachable fails the check, as does a reason whose names do
not hold (scripts/reasons.py: a name of no function, field or class of the program, a caller it calls unreachable
that the program reaches). --all prints every unreachable function, allowed ones included, with its library. --facts
reads those facts files instead of the build's (the archives still come from BUILD_DIR), and --release-facts
the same sources' facts with the release build's definitions.
"""

import argparse
import fnmatch
import os
import re
import subprocess
import sys
from collections import defaultdict

import callgraph
import reasons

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


def unit_label(path):
    """The library a facts file's compile belongs to: its target (a part of the client library is the
    client's); a facts file of no target (a fixture's) is the client's."""
    target = callgraph.target_of(path)
    return "client" if target is None or target.startswith("client") else target


# Where a lambda's name leaves the function it is written in.
LAMBDA_PART = re.compile(r"::(\{lambda\(|\$_\d)")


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
            entries.append((fields[0], fields[1].strip(), number, why.strip()))
    return entries


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--allow", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                        "unreachable-allowed.txt"))
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--unfollowed", action="store_true")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--facts", nargs="+", default=None)
    parser.add_argument("--release-facts", nargs="+", default=None,
                        help="with --facts: the same sources' facts with the release build's definitions")
    args = parser.parse_args()

    # The sanitizer build's facts and the release build's (what players run): a function either leaves
    # unreached is unreachable.
    if args.facts:
        builds = {"sanitizer": args.facts}
        if args.release_facts:
            builds["release"] = args.release_facts
    else:
        builds = callgraph.current_facts(args.build, args.jobs, "check-reach")
    judged = {}
    for build, paths in builds.items():
        graph = callgraph.Graph()
        for path in paths:
            graph.read(path, unit_label(path))
        judged[build] = (graph, graph.live(), callgraph.demangled_names(graph))
    graph, live, shown = judged["sanitizer"]
    # A function of the graph and the symbols of its code in the archives have one key, the demangled name
    # (the variants of a constructor or destructor are one); a symbol is seen when a function of the graph
    # with its key is live or has its body there. Each of the program's own functions is judged by its own
    # name: two that share a key (a file's own functions of one name, the lambdas of one function) are two.
    plain = {name: name.partition("@")[0] for name in graph.names if not name.startswith("<")}
    seen = {callgraph.symbol_key(shown[p]) for name, p in plain.items()
            if graph.names[name] in live or graph.names[name] in graph.bodies}

    libraries = defaultdict(set)  # key -> the libraries whose archives hold its code
    unseen = []
    for entry in sorted(os.listdir(args.build)):
        m = LIBRARY.match(entry)
        if not m:
            continue
        for mangled, name in functions(os.path.join(args.build, entry)):
            key = callgraph.symbol_key(name)
            libraries[key].add(m.group(1))
            if key not in seen:
                unseen.append((m.group(1), name))
    if unseen:
        print(f"check-reach: {len(unseen)} functions of the libraries have no body in the call graph (a source "
              f"compiled without the plugin?), so whether they are reached cannot be told:", file=sys.stderr)
        for library, name in sorted(unseen):
            print(f"  {library} {name}", file=sys.stderr)
        return 1

    # A template's pattern is judged through the functions made from it; one that nothing instantiates is
    # judged itself.
    def unreached(graph, live, shown):
        made = {n for n, instances in graph.instances.items() if instances & graph.program}
        plain = {name: name.partition("@")[0] for name in graph.names if not name.startswith("<")}
        own = [(name, n) for name, n in graph.names.items() if n in graph.program and name in plain]
        live_shown = {shown[plain[name]] for name, n in own if n in live}
        dropped = defaultdict(set)
        for name, n in own:
            if n in live or n in made:
                continue
            text = shown[plain[name]]
            cut = None
            for cut in LAMBDA_PART.finditer(text):
                pass  # the innermost lambda's
            if cut and text[:cut.start()] not in live_shown:
                continue  # a lambda of a function that is not live: that function is named
            if cut and not re.match(r"::(\{lambda\([^{}]*\)#\d+\}|\$_\d+)::operator\(\)", text[cut.start():]):
                continue  # a closure's own copy, move, destructor or conversion: its call operator is named
            libs = libraries.get(callgraph.symbol_key(text))
            if not libs:
                libs = {min(graph.units.get(n) or {"client"})}
            for library in libs:
                dropped[library].add(text)
        return dropped

    dropped = defaultdict(set)
    builds_of = defaultdict(set)  # (library, name) -> the builds that leave it unreached
    for build, (g, l, sh) in judged.items():
        for library, names in unreached(g, l, sh).items():
            dropped[library] |= names
            for name in names:
                builds_of[(library, name)].add(build)

    def label(library, name):
        only = builds_of[(library, name)]
        return f"{library} {name}" + (" (the release build only)" if only == {"release"} else "")

    if graph.unfollowed:
        names = {n: name for name, n in graph.names.items()}
        print(f"check-reach: {len(graph.unfollowed)} stored callables go where the call graph cannot follow them; "
              f"they count as called where they are written" + ("" if args.unfollowed else " (--unfollowed names them)"))
        if args.unfollowed:
            def where(n):
                name = names[n].partition("@")[0]
                return shown.get(name, name)
            for f, m in sorted((where(f), where(m)) for f, m in graph.unfollowed):
                print(f"  {f}: {m}")

    allow = read_allow(args.allow)
    # Lines without a wildcard are looked up; the first line that matches a name excuses it.
    def literal(pattern):
        return not re.search(r"[*?[]", re.sub(r"\[(.)\]", "", pattern))

    # A reason's names hold: each names a function, field or class of the program, and one it calls unreached
    # (or never constructed) is so.
    stale_names = []
    for g, l, sh in judged.values():
        program = reasons.Program(g, l, sh)
        stale_names += [(number, why, problem) for _, _, number, why in allow
                        for problem in reasons.stale(why, program) if (number, why, problem) not in stale_names]
    stale_names.sort()

    exact, patterns = {}, []
    for e in allow:
        if literal(e[0]) and literal(e[1]):
            exact.setdefault((e[0], re.sub(r"\[(.)\]", r"\1", e[1])), e)
        else:
            patterns.append(e)
    used = set()
    failures = []
    for library in sorted(dropped):
        for name in sorted(dropped[library]):
            line = exact.get((library, name))
            hit = next((e for e in patterns if (line is None or e[2] < line[2]) and
                        fnmatch.fnmatchcase(library, e[0]) and fnmatch.fnmatchcase(name, e[1])), line)
            if hit:
                used.add(hit[2])
            else:
                failures.append((library, name))
            if args.all:
                print(label(library, name).replace(" ", "\t", 1))

    counts = ", ".join(f"{lib} {len(names)}" for lib, names in sorted(dropped.items()))
    release_only = sum(1 for b in builds_of.values() if b == {"release"})
    print(f"unreachable functions: {sum(len(v) for v in dropped.values())} ({counts or 'none'})" +
          (f", {release_only} of them in the release build only" if release_only else ""))
    stale = [(pattern, number) for _, pattern, number, _ in allow if number not in used]
    for pattern, number in stale:
        print(f"{args.allow}:{number}: '{pattern}' matches nothing unreachable now: remove it", file=sys.stderr)
    if stale_names:
        print(f"check-reach: {len(stale_names)} names in the reasons of {args.allow} do not hold:", file=sys.stderr)
        for number, why, problem in stale_names:
            print(f"  {args.allow}:{number}: {problem}", file=sys.stderr)
    # A statement of a live function that follows an unconditional jump (or a call that does not return) in its
    # block, in both builds, never runs: no list holds it.
    dead = None
    for g, l, _ in judged.values():
        here = {(where, after) for f, where, after in g.dead if f in l}
        dead = here if dead is None else dead & here
    if dead:
        print(f"check-reach: {len(dead)} statements can never run (remove them, or the jump before them):",
              file=sys.stderr)
        for where, after in sorted(dead):
            print(f"  {where.rsplit(':', 1)[0]}: never runs: it follows the jump at {after.rsplit(':', 1)[0]}",
                  file=sys.stderr)
    if failures:
        print(f"check-reach: {len(failures)} unreachable functions are not in {args.allow}:", file=sys.stderr)
        for library, name in failures:
            print(f"  {label(library, name)}", file=sys.stderr)
        return 1
    if dead:
        return 1
    if stale:
        print(f"check-reach: {len(stale)} lines of {args.allow} match nothing unreachable", file=sys.stderr)
        return 1
    if stale_names:
        return 1
    print("reachability: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
