"""The program's call graph, as the compiles of its sources wrote it down (tools/fieldcheck's facts), and the
functions it makes live. The field check and the reachability check both count a function as reached when it
is live here, so the two never disagree on what the program runs.

A function is live when it is reached from `main`, from namespace-scope initialisers or from a constructor or
destructor function the loader runs, through direct calls (a qualified call of a virtual function, `Base::f()`,
is one), constructions (which reach the destructor and the class's member initialisers too), the destruction of
a local object, and calls of a virtual function, which reach the final overrides of the whole objects the
program constructs: an override answers when a live function constructs an object of a record (not a base part
of another) whose ancestors, the record itself included, hold it and no override of it; so the override of a
base that every derived record constructed overrides again answers nothing. A virtual call in a constructor or
destructor answers as if its own record were whole (the object is that record then). An override of a function
of a library outside the program is live too (the library calls it) once a record whose final override it is,
is constructed. A record constructed (a constructor of its own live, as a base part too) has its destructor live
as well, wherever the object goes: the facts show neither the destructors a destructor runs for its bases and
members nor the virtual call through which a shared pointer's control block (std::make_shared) destroys its
object, so the construction stands for them.

A variable of static storage with an initialiser is a node of its own (`<variable ...>`): the addresses its
initialiser takes and the lambdas written there (a table's handlers) are its, and a function that reads the
variable calls it; so a table's entries are live only where a live function reads the table, and a table read
only by an unread table's initialiser makes nothing live. What the initialiser calls runs when the program
starts (the static root's).

A callable that is stored (a lambda, a function whose address is taken) is live where what holds it is
invoked: a store puts it into a slot (a field or variable, a parameter of the function it is handed to, what a
function returns), copies carry a slot's callables into another slot, and an invocation of a slot (a
std::function's call, a call through a pointer) in a live function makes them live. A store or copy counts
once the function that does it is live. A callable handed to a library that calls it (an algorithm, a thread),
or written outside a function's body, counts as called where it is written (`a` lines); one stored where the
graph cannot follow it (slot `?`) does too, and is named in `unfollowed` so the check can say so.

The facts lines read here:
    f <n> <name>           function number n of this file (mangled; `@file` after it for internal linkage)
    c|v <n> <m> <args>     n calls m (v: virtually, every override of m answers)
    a <n> <m>              n takes the address of m
    o <m> <base>           m overrides base
    r <n>                  n is called from outside the program's code
    B <n>                  n's body is seen here
    G <n>                  n is the program's own function (its body is seen here; a template's pattern too)
    i <n> <m>              n is an instantiation of the template pattern m
    M <n> <record> <c|m|d> n is a constructor (c), a virtual function (m) or the destructor (d) of record
    D <record> <base>      record derives from base
    O <n> <record>         n constructs a whole object of the record
    S <n> <m> <slot>       n stores callable m into slot (`?`: not known where)
    F <n> <slot> <slot>    n copies what the first slot holds into the second
    N <n> <slot>           n invokes what slot holds (`?`: a callable whose storage is not known)
    Y <n> <where> <jump>   a statement of n that follows an unconditional jump in its block: it never runs
"""

import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor

def command_words(entry):
    """The words of a compile command entry: its `command` split as the shell would, or its `arguments`."""
    command = entry.get("command")
    return shlex.split(command) if command else list(entry.get("arguments", []))


# Where a compile's object (and its facts) name the CMake target it belongs to.
TARGET = re.compile(r"CMakeFiles/([A-Za-z0-9_]+)\.dir/")


def target_of(path):
    """The CMake target whose compile an object or facts path belongs to, or None."""
    m = TARGET.search(path)
    return m.group(1) if m else None


def facts_files(build):
    """(facts path, compile command entry) of every compile that loads the plugin."""
    path = os.path.join(build, "compile_commands.json")
    if not os.path.exists(path):
        sys.exit(f"{path} is missing (configure the build with -DKELVARIN_FIELD_FACTS=ON)")
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    out = []
    for e in entries:
        words = command_words(e)
        if not any("fieldfacts" in w for w in words):
            continue
        output = e.get("output")
        if output is None:
            output = words[words.index("-o") + 1]
        out.append((os.path.join(e["directory"], output) + ".facts", e))
    return out


def option_of(entry, prefix):
    """The value of the compile's first word that starts with prefix, or None."""
    return next((w[len(prefix):] for w in command_words(entry) if w.startswith(prefix)), None)


def parse_command(entry, source=None):
    """The compile's command as a parse that writes nothing of its own: without its object, its dependency
    file and the launchers before the compiler (the compiler cache, the plugin's launch.sh), with `source` in
    place of the entry's file when given."""
    keep = []
    skip = False
    for w in command_words(entry):
        if skip:
            skip = False
            continue
        if w in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if w in ("-c", "-MD", "-MMD"):
            continue
        keep.append(source if source is not None and w == entry["file"] else w)
    if os.path.basename(keep[0]) == "ccache":
        keep = keep[1:]
    if keep[0] == "sh" and keep[1].endswith("launch.sh"):
        keep = keep[2:]
        if keep and (keep[0] == "" or os.path.basename(keep[0]) == "ccache"):
            keep = keep[1:]
    return keep


def make_facts(path, entry):
    """Writes one source's facts with a parse of it alone."""
    result = subprocess.run(parse_command(entry) + ["-fsyntax-only", f"-fplugin-arg-fieldfacts-out={path}"],
                            cwd=entry["directory"], capture_output=True, text=True)
    if result.returncode != 0:
        return f"{entry['file']}: {result.stderr[-2000:]}"
    return None


def release_command(words, definitions=None):
    """A compile's words with the release build's definitions: the sanitizers and the optimisation level left
    out, optimised as the release build is and with NDEBUG defined (its assertions compile to nothing), and
    with the release compiler's own predefined macros (`definitions`, a header release_definitions wrote)."""
    keep = [w for w in words if not (w.startswith("-fsanitize") or w.startswith("-fno-sanitize") or
                                     re.fullmatch(r"-O[0-9sgz]?", w) or w in ("-DNDEBUG", "-UNDEBUG"))]
    # The header is read by the plugin too: the program's own files see its macros, the others the parser's.
    return keep + ["-O2", "-DNDEBUG"] + (["-include", definitions, f"-fplugin-arg-fieldfacts-macros={definitions}"]
                                         if definitions else [])


def release_compiler():
    """The compiler the release build compiles with: the one scripts/build.sh release configures, CMake's
    default (CXX, or else c++)."""
    return os.environ.get("CXX") or "c++"


# The flags of a compile that change what a compiler predefines (the language, the target, the code model).
MACRO_FLAGS = re.compile(r"-std=.*|-m.*|-pthread|-f(no-)?(pic|PIC|pie|PIE|exceptions|rtti|fast-math|"
                         r"signed-char|unsigned-char|short-wchar|char8_t)")


def predefined(words):
    """The macros a compiler predefines with these words: {name: its #define line}."""
    result = subprocess.run(words + ["-dM", "-E", "-x", "c++", os.devnull], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    macros = {}
    for line in result.stdout.splitlines():
        m = re.match(r"#define ([A-Za-z_][A-Za-z0-9_]*)", line)
        if m:
            macros[m.group(1)] = line
    return macros


def release_definitions(folder, words, who, compiler=None):
    """A header that makes a parse by the checks' compiler (words[0], with these words' flags) see what the
    release build's compiler predefines: each macro only the checks' compiler predefines undefined
    (`__clang__` among them), each the release compiler predefines otherwise defined as it does
    (`__GNUC__ 12`), so that `#if defined(__clang__)` is judged as the build players run judges it. The
    language feature macros (`__cpp_...`) stay the parse's own: they say what the parser implements. Written
    into `folder` only where it differs (its time is a dependency of the parses); its path."""
    compiler = compiler or release_compiler()
    flags = [w for w in words[1:] if MACRO_FLAGS.fullmatch(w)] + ["-O2"]
    ours = predefined([words[0]] + flags)
    theirs = predefined([compiler] + flags)
    if ours is None or theirs is None:
        sys.exit(f"{who}: the predefined macros of {words[0] if ours is None else compiler} cannot be read "
                 f"(`-dM -E`), so the release build's definitions cannot be judged")
    lines = [f"// What {compiler} predefines, over what {os.path.basename(words[0])} does (written by the checks)."]
    for name in sorted(set(ours) | set(theirs)):
        if name.startswith("__cpp_") or ours.get(name) == theirs.get(name):
            continue
        lines.append(f"#undef {name}")
        if name in theirs:
            lines.append(theirs[name])
    text = "\n".join(lines) + "\n"
    key = hashlib.sha256((" ".join([words[0], compiler] + flags)).encode()).hexdigest()[:12]
    path = os.path.join(folder, f"release-definitions-{key}.h")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return path
    os.makedirs(folder, exist_ok=True)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)
    return path


def variants(definitions):
    """The builds the checks judge: the sanitizer build's own compiles (the tests run them), and a parse of each
    with the release build's definitions (what players run; `definitions`: a compile's words -> the header of
    the release compiler's macros for them). Each: its name, the suffix of its facts files, and how its
    compile's words are made from the sanitizer build's."""
    return (("sanitizer", "", lambda words: words),
            ("release", ".release", lambda words: release_command(words, definitions(words))))


def fresh_parse(facts, plugin_time):
    """Whether a parse's facts are newer than the plugin and every file the parse read (its dependency file)."""
    deps = facts + ".d"
    if not (os.path.exists(facts) and os.path.exists(deps) and os.path.getmtime(facts) >= plugin_time):
        return False
    with open(deps, encoding="utf-8") as f:
        read_files = f.read().replace("\\\n", " ").split()[1:]
    stamp = os.path.getmtime(facts)
    return all(os.path.exists(x) and os.path.getmtime(x) <= stamp for x in read_files)


def make_release_facts(path, entry, command):
    """Writes one source's facts with a parse of it alone with the release build's definitions (`command`
    makes its words)."""
    words = command(parse_command(entry)) + ["-fsyntax-only", "-MD", "-MF", path + ".d", "-MT", path,
                                             f"-fplugin-arg-fieldfacts-out={path}"]
    result = subprocess.run(words, cwd=entry["directory"], capture_output=True, text=True)
    if result.returncode != 0:
        return f"{entry['file']} (release definitions): {result.stderr[-2000:]}"
    return None


def current_facts(build, jobs, who):
    """The facts files of a build: {variant: files} for the sanitizer build and the release build (variants()).
    The sanitizer build's are made again first where the build has not compiled its source since the plugin
    changed (or at all); the release build's are parsed where older than the plugin or a file they read. Each
    has those of the program's headers that no source of the program includes too."""
    files = facts_files(build)
    if not files:
        sys.exit(f"{who}: no compile loads the plugin (configure with -DKELVARIN_FIELD_FACTS=ON)")
    plugin = option_of(files[0][1], "-fplugin=")
    plugin_time = os.path.getmtime(plugin) if plugin and os.path.exists(plugin) else 0
    stale = [(p, e) for p, e in files if not os.path.exists(p) or os.path.getmtime(p) < plugin_time]
    if stale:
        print(f"{who}: {len(stale)} of {len(files)} sources have no current facts (not built since the plugin "
              f"changed): parsing them", file=sys.stderr)
    # The release compiler's macros, for each set of flags that changes them: written before the parses' ages
    # are judged, as a parse that read an older header is stale.
    headers_of = {}

    def definitions(words):
        flags = tuple([words[0]] + [w for w in words[1:] if MACRO_FLAGS.fullmatch(w)])
        if flags not in headers_of:
            headers_of[flags] = release_definitions(os.path.join(os.path.abspath(build), "fieldcheck"), list(flags), who)
        return headers_of[flags]

    builds = variants(definitions)
    release_words = builds[1][2]
    for _, entry in files:
        definitions(parse_command(entry))
    release = [(p[:-len(".facts")] + ".release.facts", e) for p, e in files]
    stale_release = [(p, e) for p, e in release if not fresh_parse(p, plugin_time)]
    if stale_release:
        print(f"{who}: parsing {len(stale_release)} of {len(files)} sources with the release build's definitions",
              file=sys.stderr)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        errors = [e for e in pool.map(lambda pe: make_facts(*pe), stale) if e]
        errors += [e for e in pool.map(lambda pe: make_release_facts(*pe, release_words), stale_release) if e]
    if errors:
        sys.exit(f"{who}: a parse failed:\n" + "\n".join(errors))
    headers = header_facts(build, files, plugin_time, jobs, who, builds)
    return {"sanitizer": [p for p, _ in files] + headers["sanitizer"],
            "release": [p for p, _ in release] + headers["release"]}


# The program's own code: what the headers of these folders define is the program's, whoever includes them.
PROGRAM_DIRS = ("Game", "engine", "sdk", "netkit", "platform", "shell", "app")


def header_facts(build, files, plugin_time, jobs, who, builds):
    """Facts of each header of the program that no compile of the program reads (only tests include it): a
    parse of a unit that includes the header alone, with the flags of a compile of the library whose sources
    read the headers of its folder, so that what it defines is known to the checks. Kept while the plugin and
    every file the parse read are older. Where the headers cannot be found (the build's dependencies unread, no
    source folder named) or one has no library to parse it with, the check exits naming them."""
    build = os.path.abspath(build)
    objects = sorted(os.path.relpath(path[:-len(".facts")], build) for path, _ in files)
    result = subprocess.run(["ninja", "-C", build, "-t", "deps", *objects], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{who}: the build's dependencies cannot be read (ninja -t deps), so the headers no source "
                 f"includes cannot be found and judged:\n{(result.stdout + result.stderr)[-2000:]}")
    root = next((r for r in (option_of(e, "-fplugin-arg-fieldfacts-root=") for _, e in files) if r), None)
    if root is None:
        sys.exit(f"{who}: no compile that loads the plugin names the source folder "
                 f"(-fplugin-arg-fieldfacts-root=), so the headers no source includes cannot be found and judged")
    root = os.path.realpath(root)
    read = set()
    by_folder = defaultdict(lambda: defaultdict(int))  # folder -> {target: headers of it read}
    target = None
    for line in result.stdout.splitlines():
        if not line.startswith(" "):
            target = target_of(line)
            continue
        name = os.path.normpath(os.path.join(build, line.strip()))
        rel = os.path.relpath(name, root)
        read.add(rel)
        if target is not None and rel.endswith(".h"):
            by_folder[os.path.dirname(rel)][target] += 1
    entries = {}
    for path, entry in files:
        target = target_of(path)
        if target is not None:
            entries.setdefault(target, entry)
    # A header no library can be told to own, or whose library has no compile to parse it with, would go
    # unjudged: the check fails naming it.
    groups = defaultdict(list)  # library -> its headers that nothing includes
    ownerless, uncompiled = [], []
    for top in PROGRAM_DIRS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                rel = os.path.relpath(os.path.join(folder, name), root)
                if not name.endswith(".h") or rel in read:
                    continue
                place = os.path.dirname(rel)
                while place and not by_folder.get(place):
                    place = os.path.dirname(place)
                counts = by_folder.get(place)
                if not counts:
                    ownerless.append(rel)
                    continue
                owner = max(sorted(counts), key=lambda t: counts[t])
                if owner in entries:
                    groups[owner].append(rel)
                else:
                    uncompiled.append(f"{rel} ({owner})")
    if ownerless:
        sys.exit(f"{who}: {len(ownerless)} headers of the program that no source includes have no library to parse "
                 f"them with (no source reads a header of their folder or of a folder above it), so they cannot be "
                 f"judged:\n" + "\n".join(f"  {rel}" for rel in sorted(ownerless)))
    if uncompiled:
        sys.exit(f"{who}: {len(uncompiled)} headers of the program that no source includes belong to a library "
                 f"with no compile that loads the plugin, so they cannot be judged:\n" +
                 "\n".join(f"  {rel}" for rel in sorted(uncompiled)))
    # One unit a library: its headers that nothing includes, together (a header that does not compile so fails
    # the check), parsed for each build judged.
    out, work = {name: [] for name, _, _ in builds}, []
    for owner, rels in sorted(groups.items()):
        unit = os.path.join(build, "CMakeFiles", f"{owner}.dir", "headers", "unincluded.cpp")
        for name, suffix, command in builds:
            facts = unit[:-len(".cpp")] + suffix + ".facts"
            out[name].append(facts)
            if not fresh_header_facts(facts, unit, plugin_time, rels):
                work.append(([os.path.join(root, rel) for rel in rels], unit, facts, entries[owner], command))
    if work:
        # Each unit is written once, before its parses.
        for headers, unit, _, _, _ in work:
            write_unit(unit, headers)
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            errors = [e for e in pool.map(lambda w: make_header_facts(*w), work) if e]
        if errors:
            sys.exit(f"{who}: a header's parse failed:\n" + "\n".join(errors))
    return out


def fresh_header_facts(facts, unit, plugin_time, rels):
    """Whether the facts are newer than the plugin and every file their parse read, and of these headers."""
    if not os.path.exists(unit):
        return False
    with open(unit, encoding="utf-8") as f:
        text = f.read()
    if text.count("#include") != len(rels) or not all(rel in text for rel in rels):
        return False
    return fresh_parse(facts, plugin_time)


def write_unit(unit, headers):
    """The unit that includes the headers, rewritten only where it differs (its time is a dependency)."""
    text = "".join(f'#include "{header}"\n' for header in headers)
    if os.path.exists(unit):
        with open(unit, encoding="utf-8") as f:
            if f.read() == text:
                return
    os.makedirs(os.path.dirname(unit), exist_ok=True)
    with open(unit, "w", encoding="utf-8") as f:
        f.write(text)


def make_header_facts(headers, unit, path, entry, command=lambda words: words):
    """Writes the facts of the unit that includes the headers, with the compile's flags (made by `command`).
    Its namespace-scope initialisers are no root: nothing of the program runs them."""
    keep = command(parse_command(entry, unit))
    result = subprocess.run(keep + ["-fsyntax-only", "-MD", "-MF", path + ".d", "-MT", path,
                                    f"-fplugin-arg-fieldfacts-out={path}"],
                            cwd=entry["directory"], capture_output=True, text=True)
    if result.returncode != 0:
        return f"{', '.join(headers)}: {result.stderr[-2000:]}"
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    static = next((l.split("\t")[1] for l in lines if l.startswith("f\t") and l.endswith("\t<static>")), None)
    kept = []
    for line in lines:
        if static is not None and line == f"f\t{static}\t<static>":
            line = f"f\t{static}\t<static of the headers no source includes>"
        elif static is not None and line == f"r\t{static}":
            continue
        kept.append(line)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n".join(kept))
    os.replace(path + ".tmp", path)
    return None


def demangle(names):
    """The demangled form of each name (c++filt, one process)."""
    if not names:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(names) + "\n", check=True, capture_output=True,
                         text=True).stdout.splitlines()
    return dict(zip(names, out))


def demangled_names(graph):
    """The demangled form of each function name of the graph, by its name with the file after `@` left out."""
    return demangle(sorted({name.partition("@")[0] for name in graph.names if not name.startswith("<")}))


# A lambda that no rule of the ABI names is numbered by each compiler's own count (`$_10` in the object, `$_8`
# in the facts): a function made for one is known by the function that holds the lambda.
LAMBDA = re.compile(r"\$_\d+")


def symbol_key(demangled):
    """What the facts' name of a function and the symbol of its code in an object have in common: the
    demangled name (one for the variants of a constructor or destructor, C1/C2, CI1/CI2, D0/D1/D2) with the
    lambda numbers left out."""
    return LAMBDA.sub("$_", demangled)


# Where a constructor's mangled name may end its class's nested name: C1/C2/C3, then the parameters or a
# template's arguments, or an inherited constructor's CI1/CI2. The plugin names every destructor by its
# complete variant, D1, with no parameters.
CONSTRUCTOR = re.compile(r"(?<=[0-9A-Za-z_])(?:C[123](?=[EI])|CI[12])")


def destructor_names(name):
    """The names the destructor of the class whose constructor this may be would have in the facts (one for
    each place the name could end its class's name: a parameter's type may look like one too). The program's
    own records name their destructors (M lines); this is for a library's, whose construction runs it too."""
    plain, at, where = name.partition("@")
    if not plain.startswith("_ZN"):
        return []
    return [plain[:m.start()] + "D1Ev" + at + where for m in CONSTRUCTOR.finditer(plain)]


def ancestry(bases):
    """A function that gives a record and every record it derives from, by `bases` (a record's direct
    bases), each record's found once."""
    known = {}

    def ancestors(record):
        found = known.get(record)
        if found is None:
            found, stack = set(), [record]
            while stack:
                r = stack.pop()
                if r not in found:
                    found.add(r)
                    stack.extend(bases.get(r, ()))
            known[record] = found
        return found
    return ancestors


class Graph:
    def __init__(self):
        self.names = {}  # function name -> number
        self.calls = defaultdict(set)  # caller -> {(callee, args, virtual)}
        self.addresses = defaultdict(set)  # function -> functions whose address it takes
        self.overrides = defaultdict(set)  # base -> overriders
        self.roots = set()
        self.bodies = set()  # functions whose body some unit has seen
        self.program = set()  # the program's own functions
        self.units = defaultdict(set)  # the program's function -> labels of the units that hold its body
        self.unit = None  # the label read() gives the file it reads
        self.records = {}  # constructor, virtual function or destructor -> its record
        self.constructors = set()
        self.destructors = defaultdict(set)  # record -> its destructors
        self.bases = defaultdict(set)  # record -> the records it derives from
        self.makes = defaultdict(set)  # function -> records it constructs whole objects of
        self.instances = defaultdict(set)  # template pattern -> the functions made from it
        self.field_names = set()  # the program's fields, `Class::name`
        self.stores = defaultdict(set)  # function -> {(callable, slot)}
        self.flows = defaultdict(set)  # function -> {(slot, slot)}
        self.invokes = defaultdict(set)  # function -> {slot}
        self.unfollowed = set()  # (function, callable) stored where the graph cannot follow it
        self.blind = set()  # functions that invoke a callable whose storage the graph cannot name
        self.dead = set()  # (function, where, the jump before it): a statement that can never run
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
        elif kind == "G":
            if p[1] in local:
                self.program.add(local[p[1]])
                if self.unit is not None:
                    self.units[local[p[1]]].add(self.unit)
        elif kind == "M":
            if p[1] in local:
                self.records[local[p[1]]] = p[2]
                if p[3] == "c":
                    self.constructors.add(local[p[1]])
                elif p[3] == "d":
                    self.destructors[p[2]].add(local[p[1]])
        elif kind == "D":
            self.bases[p[1]].add(p[2])
        elif kind == "O":
            if p[1] in local:
                self.makes[local[p[1]]].add(p[2])
        elif kind == "d":
            self.field_names.add(p[2])
            return False  # the field check reads the rest of it
        elif kind == "i":
            if p[1] in local and p[2] in local:
                self.instances[local[p[2]]].add(local[p[1]])
        elif kind == "S":
            if p[1] in local and p[2] in local:
                if p[3] == "?":
                    self.unfollowed.add((local[p[1]], local[p[2]]))
                    self.addresses[local[p[1]]].add(local[p[2]])
                else:
                    self.stores[local[p[1]]].add((local[p[2]], self.slot(p[3], local)))
        elif kind == "F":
            if p[1] in local:
                self.flows[local[p[1]]].add((self.slot(p[2], local), self.slot(p[3], local)))
        elif kind == "Y":
            if p[1] in local:
                self.dead.add((local[p[1]], p[2], p[3]))
        elif kind == "N":
            if p[1] in local:
                if p[2] == "?":
                    self.blind.add(local[p[1]])
                else:
                    self.invokes[local[p[1]]].add(self.slot(p[2], local))
        else:
            return False
        return True

    def slot(self, text, local):
        """A slot of one file's facts in the graph's numbers: p:<function>:<k>, r:<function>; the others name
        themselves."""
        if text.startswith("p:"):
            _, n, k = text.split(":", 2)
            return ("p", local[n], k) if n in local else text
        if text.startswith("r:"):
            n = text[2:]
            return ("r", local[n]) if n in local else text
        return text

    def read(self, path, unit=None):
        """Reads the graph's lines of one facts file (`unit`: a label for the functions whose bodies it holds)."""
        self.unit = unit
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
        self.destructor_set = {f for fs in self.destructors.values() for f in fs}
        destructors = {}
        for name, n in self.names.items():
            if n in self.records:
                continue
            for dtor in destructor_names(name):
                if dtor in self.names:
                    destructors[n] = self.names[dtor]
        live = set()
        constructed = set()
        whole = set()  # records the program constructs whole objects of
        under = defaultdict(set)  # record -> the whole records whose ancestors hold it
        waiting = defaultdict(set)  # record -> its virtual functions called before a whole record answered
        ancestors = ancestry(self.bases)

        def final_in(f, record):
            """Whether f is the final override of its function in an object of the record."""
            held = ancestors(record)
            return self.records.get(f) in held and not any(self.records.get(h) in held for h in self.overriders(f))
        contents = defaultdict(set)  # slot -> callables stored in it
        onward = defaultdict(set)  # slot -> slots its callables are copied into
        invoked = set()
        todo = []

        # A parameter of a virtual function is every override's too; what an override returns, the virtual
        # function returns.
        mentioned = {slot for stores in self.stores.values() for _, slot in stores}
        mentioned |= {slot for flows in self.flows.values() for pair in flows for slot in pair}
        mentioned |= {slot for slots in self.invokes.values() for slot in slots}
        for slot in mentioned:
            if isinstance(slot, tuple):
                for h in self.overriders(slot[1]):
                    if slot[0] == "p":
                        onward[slot].add(("p", h, slot[2]))
                    else:
                        onward[("r", h)].add(slot)

        def construct(record):
            """The record and its bases are constructed: their destructors run."""
            stack = [record]
            while stack:
                r = stack.pop()
                if r in constructed:
                    continue
                constructed.add(r)
                todo.extend(self.destructors.get(r, ()))
                stack.extend(self.bases.get(r, ()))

        def make(record):
            """A whole object of the record is constructed: the final overrides in it answer."""
            if record in whole:
                return
            whole.add(record)
            for r in ancestors(record):
                under[r].add(record)
                for f in [f for f in waiting.get(r, ()) if final_in(f, record)]:
                    waiting[r].discard(f)
                    todo.append(f)

        def dispatch(f):
            """f answers a virtual call (or a call from a library): live once a whole record constructed has it
            as its final override."""
            record = self.records.get(f)
            if record is None:
                todo.append(f)
            elif any(final_in(f, r) for r in under.get(record, ())):
                todo.append(f)
            else:
                waiting[record].add(f)

        def reached(m):
            todo.append(m)
            for h in self.overriders(m):
                dispatch(h)

        def put(slot, m):
            stack = [slot]
            while stack:
                s = stack.pop()
                if m in contents[s]:
                    continue
                contents[s].add(m)
                if s in invoked:
                    reached(m)
                stack.extend(onward[s])

        def copy(a, b):
            if b not in onward[a]:
                onward[a].add(b)
                for m in list(contents[a]):
                    put(b, m)

        def invoke(slot):
            if slot not in invoked:
                invoked.add(slot)
                for m in contents[slot]:
                    reached(m)

        for f in self.roots:
            dispatch(f)
        for name in ("main", "<static>"):
            if name in self.names:
                todo.append(self.names[name])
        while todo:
            f = todo.pop()
            if f in live:
                continue
            live.add(f)
            if f in self.constructors:
                construct(self.records[f])
            for record in self.makes.get(f, ()):
                make(record)
            # In a constructor or destructor the object is of its record while it runs.
            own = self.records.get(f) if f in self.constructors or f in self.destructor_set else None
            for callee, _, virtual in self.calls.get(f, ()):
                if virtual:
                    for h in [callee] + sorted(self.overriders(callee)):
                        if own is not None and final_in(h, own):
                            todo.append(h)
                        else:
                            dispatch(h)
                else:
                    todo.append(callee)
            for target in self.addresses.get(f, ()):
                reached(target)
            for m, slot in self.stores.get(f, ()):
                put(slot, m)
            for a, b in self.flows.get(f, ()):
                copy(a, b)
            for slot in self.invokes.get(f, ()):
                invoke(slot)
            if f in destructors:
                todo.append(destructors[f])
        return live
