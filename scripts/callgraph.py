"""The program's call graph, as the compiles of its sources wrote it down (tools/fieldcheck's facts), and the
functions it makes live. The field check and the reachability check both count a function as reached when it
is live here, so the two never disagree on what the program runs.

A function is live when it is reached from `main`, from namespace-scope initialisers or from a constructor or
destructor function the loader runs, through direct calls, constructions (which reach the destructor and the
class's member initialisers too), the destruction of a local object, calls of a virtual function (which reach
every override), and functions whose address is taken, which count as called where the address is taken; an
override of a function of a library outside the program is live too (the library calls it). A class whose
constructor is live has its destructor live as well, wherever the object goes: the facts show neither the
destructors a destructor runs for its bases and members nor the virtual call through which a shared pointer's
control block (std::make_shared) destroys its object, so the constructor stands for them.

The facts lines read here:
    f <n> <name>           function number n of this file (mangled; `@file` after it for internal linkage)
    c|v <n> <m> <args>     n calls m (v: virtually, every override of m answers)
    a <n> <m>              n takes the address of m
    o <m> <base>           m overrides base
    r <n>                  n is called from outside the program's code
    B <n>                  n's body is seen here
"""

import json
import os
import re
import shlex
import subprocess
import sys
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor

def facts_files(build):
    """(facts path, compile command entry) of every compile that loads the plugin."""
    path = os.path.join(build, "compile_commands.json")
    if not os.path.exists(path):
        sys.exit(f"{path} is missing (configure the build with -DKELVARIN_FIELD_FACTS=ON)")
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    out = []
    for e in entries:
        command = e.get("command") or " ".join(e.get("arguments", []))
        if "fieldfacts" not in command:
            continue
        output = e.get("output")
        if output is None:
            words = shlex.split(command)
            output = words[words.index("-o") + 1]
        out.append((os.path.join(e["directory"], output) + ".facts", e))
    return out


def plugin_of(entry):
    command = entry.get("command") or " ".join(entry.get("arguments", []))
    for w in shlex.split(command):
        if w.startswith("-fplugin="):
            return w[len("-fplugin="):]
    return None


def make_facts(path, entry):
    """Writes one source's facts with a parse of it alone."""
    words = shlex.split(entry.get("command") or " ".join(shlex.quote(a) for a in entry["arguments"]))
    keep = []
    skip = False
    for w in words:
        if skip:
            skip = False
            continue
        if w in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if w in ("-c", "-MD", "-MMD"):
            continue
        keep.append(w)
    if os.path.basename(keep[0]) == "ccache" or keep[0].endswith("/ccache"):
        keep = keep[1:]
    if keep[0] == "sh" and keep[1].endswith("launch.sh"):
        keep = keep[2:]
        if keep and os.path.basename(keep[0]) == "ccache":
            keep = keep[1:]
    result = subprocess.run(keep + ["-fsyntax-only", f"-fplugin-arg-fieldfacts-out={path}"], cwd=entry["directory"],
                            capture_output=True, text=True)
    if result.returncode != 0:
        return f"{entry['file']}: {result.stderr[-2000:]}"
    return None


def current_facts(build, jobs, who):
    """The facts files of a build, each made again first where the build has not compiled its source since the
    plugin changed (or at all)."""
    files = facts_files(build)
    if not files:
        sys.exit(f"{who}: no compile loads the plugin (configure with -DKELVARIN_FIELD_FACTS=ON)")
    plugin = plugin_of(files[0][1])
    plugin_time = os.path.getmtime(plugin) if plugin and os.path.exists(plugin) else 0
    stale = [(p, e) for p, e in files if not os.path.exists(p) or os.path.getmtime(p) < plugin_time]
    if stale:
        print(f"{who}: {len(stale)} of {len(files)} sources have no current facts (not built since the plugin "
              f"changed): parsing them", file=sys.stderr)
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            errors = [e for e in pool.map(lambda pe: make_facts(*pe), stale) if e]
        if errors:
            sys.exit(f"{who}: a parse failed:\n" + "\n".join(errors))
    return [p for p, _ in files]


# The variants of one constructor or destructor (complete, base, allocating; deleting): compilers emit and
# inline them differently, so they count as one function (an inherited constructor's too, CI1/CI2).
STRUCTOR = re.compile(r"(?<=[0-9A-Za-z_])([CD]I?)[0-3](?=[EIBN0-9])")
# A lambda that no rule of the ABI names is numbered by each compiler's own count (`$_10` in the object, `$_8`
# in the facts): a function made for one is known by the function that holds the lambda.
LAMBDA = re.compile(r"\d+\$_\d+")


def symbol_key(name):
    """What the facts' name of a function and the symbol of its code in an object have in common."""
    return LAMBDA.sub("$_", STRUCTOR.sub(lambda m: m.group(1) + "x", name.partition("@")[0]))


# Where a constructor's mangled name may end its class's nested name: C1/C2/C3, then the parameters or a
# template's arguments, or an inherited constructor's CI1/CI2. The plugin names every destructor by its
# complete variant, D1, with no parameters.
CONSTRUCTOR = re.compile(r"(?<=[0-9A-Za-z_])(?:C[123](?=[EI])|CI[12])")


def destructor_names(name):
    """The names the destructor of the class whose constructor this may be would have in the facts (one for
    each place the name could end its class's name: a parameter's type may look like one too)."""
    plain, at, where = name.partition("@")
    if not plain.startswith("_ZN"):
        return []
    return [plain[:m.start()] + "D1Ev" + at + where for m in CONSTRUCTOR.finditer(plain)]


class Graph:
    def __init__(self):
        self.names = {}  # function name -> number
        self.calls = defaultdict(set)  # caller -> {(callee, args, virtual)}
        self.addresses = defaultdict(set)  # function -> functions whose address it takes
        self.overrides = defaultdict(set)  # base -> overriders
        self.roots = set()
        self.bodies = set()  # functions whose body some unit has seen
        self._overriders = {}

    def number(self, name):
        n = self.names.get(name)
        if n is None:
            n = self.names[name] = len(self.names)
        return n

    def take(self, p, local):
        """Reads one facts line (split at tabs) if it is one of the graph's; `local` maps the file's function
        numbers to the graph's. Returns whether it was."""
        kind = p[0]
        if kind == "f":
            local[p[1]] = self.number(p[2])
        elif kind in ("c", "v"):
            if p[1] in local and p[2] in local:
                self.calls[local[p[1]]].add((local[p[2]], p[3] if len(p) > 3 else "", kind == "v"))
        elif kind == "a":
            if p[1] in local and p[2] in local:
                self.addresses[local[p[1]]].add(local[p[2]])
        elif kind == "o":
            if p[1] in local and p[2] in local:
                self.overrides[local[p[2]]].add(local[p[1]])
        elif kind == "r":
            if p[1] in local:
                self.roots.add(local[p[1]])
        elif kind == "B":
            if p[1] in local:
                self.bodies.add(local[p[1]])
        else:
            return False
        return True

    def read(self, path):
        """Reads the graph's lines of one facts file."""
        local = {}
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                self.take(line.rstrip("\n").split("\t"), local)

    def overriders(self, f):
        """Every function that overrides f, directly or through another override."""
        found = self._overriders.get(f)
        if found is not None:
            return found
        found, todo = set(), [f]
        while todo:
            g = todo.pop()
            for h in self.overrides.get(g, ()):
                if h not in found:
                    found.add(h)
                    todo.append(h)
        self._overriders[f] = found
        return found

    def live(self):
        """The numbers of the live functions."""
        destructors = {}
        for name, n in self.names.items():
            for dtor in destructor_names(name):
                if dtor in self.names:
                    destructors[n] = self.names[dtor]
        todo = list(self.roots)
        for name in ("main", "<static>"):
            if name in self.names:
                todo.append(self.names[name])
        live = set()
        while todo:
            f = todo.pop()
            if f in live:
                continue
            live.add(f)
            for callee, _, virtual in self.calls.get(f, ()):
                todo.append(callee)
                if virtual:
                    todo.extend(self.overriders(callee))
            for target in self.addresses.get(f, ()):
                todo.append(target)
                todo.extend(self.overriders(target))
            if f in destructors:
                todo.append(destructors[f])
        return live
