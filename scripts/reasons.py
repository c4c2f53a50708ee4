"""The names a reason on the field list (scripts/unwired-fields.txt) or the allow-list
(scripts/unreachable-allowed.txt) gives, checked against the program the facts show: a name of the code (a
qualified name, `Class::Operation`, or an identifier written as code, `setGUID`, `m_queue`) names a function,
field, class or namespace that exists; and a function a reason calls unreached is not live, a class it calls
never constructed has no live constructor.

What a reason calls unreached: every function of "called only from A and B, listed here as unreachable" (the
whole list must be names of functions), and the names in a part of a reason (between `;`, `: `, parentheses and
sentence ends) that says so in other words: "listed", "unreachable", "never calls", "nothing calls", "no flow ...
calls", "does not call", "never reaches". A class of a part that says "never constructs" or "nothing constructs"
has no live constructor.
"""

import re
from collections import defaultdict

# Names of the code written in a reason: a qualified name (a class, namespace or template argument list may
# stand between; `(anonymous namespace)` too), or an identifier written as code (a lower-case letter then an
# upper-case one, or an inner underscore).
QUALIFIED = re.compile(r"(?<![\w:.])(?:::)?(?:[A-Za-z_]\w*|\(anonymous namespace\))(?:::~?(?:[A-Za-z_]\w*|"
                       r"\(anonymous namespace\)))+")
IDENTIFIER = re.compile(r"(?<![\w:.\-/])[A-Za-z_]\w*(?![\w:])")
CODE_LIKE = re.compile(r"[a-z][A-Z]|[A-Za-z0-9]_[A-Za-z0-9]|^[mgk]_|^k[A-Z]")
# First components that are not the program's.
FOREIGN = {"std", "nlohmann", "testing", "benchmark", "llvm", "clang"}
# Names of the libraries under the program that reasons speak of.
EXTERNAL = {"WebKit", "glGetError"}
UNREACHED = re.compile(r"\blisted\b|\bunreachable\b|\bnever calls?\b|\bnothing calls\b|\bno flow\b[^;]*\bcalls\b|"
                       r"\bdoes not call\b|\bcalls neither\b|\bnever reach(es)?\b|\bno live flow reaches\b")
UNCONSTRUCTED = re.compile(r"\bnever constructs\b|\bnothing constructs\b|\bno code of the program constructs\b|"
                           r"\bno live code constructs\b")
CALLED_ONLY = re.compile(r"called only from (.*?), listed here as unreachable")
OPERATOR = re.compile(r"operator(?:\(\)|\[\]|<=>|->\*?|<<=?|>>=?|[<>=!+\-*/%^&|~,]=?|&&|\|\||\+\+|--| new(?:\[\])?|"
                      r" delete(?:\[\])?)")


INNERMOST_ARGUMENTS = re.compile(r"<[^<>]*>")


def _protected(text):
    """The text with `(anonymous namespace)` and the operators' symbols out of the way of a parse."""
    ops = []

    def hide(m):
        ops.append(m.group(0))
        return f"\x02{len(ops) - 1}\x03"
    return OPERATOR.sub(hide, text.replace("(anonymous namespace)", "\x01")), ops


def _restored(text, ops):
    return re.sub(r"\x02(\d+)\x03", lambda m: ops[int(m.group(1))], text).replace("\x01", "(anonymous namespace)")


def _without_arguments(text):
    while "<" in text:
        shorter = INNERMOST_ARGUMENTS.sub("", text)
        if shorter == text:
            break
        text = shorter
    return text


def components(name):
    """A qualified name's parts, template argument lists and ABI tags left out (`A<int>::B` -> [A, B])."""
    text, ops = _protected(name)
    text = re.sub(r"\[abi:\w+\]", "", _without_arguments(text))
    return [_restored(p, ops) for p in text.split("::")]


def function_parts(demangled):
    """A demangled function's qualified name as parts, without its return type, parameters and template
    arguments (`void Ns::List<int>::Add(int const&)` -> [Ns, List, Add])."""
    text, ops = _protected(demangled)
    text = _without_arguments(text)
    cut = text.find("(")
    if cut >= 0:
        text = text[:cut]
    text = text.rsplit(" ", 1)[-1]
    text = re.sub(r"\[abi:\w+\]", "", text)
    return [_restored(p, ops) for p in text.split("::")]


class Program:
    """The program's names: its functions (each by its bare name, live or not), fields and classes. `shown`
    gives the demangled form of each function name of the graph, its file after `@` left out
    (callgraph.demangled_names)."""

    def __init__(self, graph, live, shown):
        self.functions = defaultdict(list)  # qualified name without template arguments -> [live]
        self.last = defaultdict(set)  # last component -> {live}
        self.scopes = set()  # classes and namespaces, as qualified names without template arguments
        self.constructed = set()  # classes (qualified) with a live constructor (an inherited one too)
        for name, n in graph.names.items():
            text = shown.get(name.partition("@")[0])
            if text is None or "{lambda" in text or "$_" in text:
                continue
            parts = function_parts(text)
            if not parts or parts[0] in FOREIGN:
                continue
            alive = n in live
            self.functions["::".join(parts)].append(alive)
            self.last[parts[-1]].add(alive)
            for k in range(1, len(parts)):
                self.scopes.add("::".join(parts[:k]))
            if alive and n in graph.constructors:
                self.constructed.add("::".join(parts[:-1]))
        self.fields = set()
        self.field_last = set()
        for name in graph.field_names:
            parts = components(name.lstrip(":")) if not name.startswith("::") else [name[2:]]
            self.fields.add("::".join(parts))
            self.field_last.add(parts[-1])
            for k in range(1, len(parts)):
                self.scopes.add("::".join(parts[:k]))
        self.scope_last = {s.rsplit("::", 1)[-1] for s in self.scopes}
        self._index = {}

    def suffixes(self, table, token):
        """The keys of table whose qualified name ends with the token's parts."""
        want = components(token.lstrip(":") if token.startswith("::") else token)
        index = self._index.get(id(table))
        if index is None:
            index = self._index[id(table)] = defaultdict(list)
            for k in table:
                index[k.rsplit("::", 1)[-1]].append(k)
        n = len(want)
        return [k for k in index.get(want[-1], ()) if k.split("::")[-n:] == want]

    def kind(self, token):
        """function, field, scope or None for a qualified token."""
        parts = components(token)
        key = "::".join(parts)
        if key in self.functions or self.suffixes(self.functions, token):
            return "function"
        # A field is known by its class and name (`Class::field`), however the reason qualifies the class.
        if key in self.fields or "::".join(parts[-2:]) in self.fields or self.suffixes(self.fields, token):
            return "field"
        if key in self.scopes or self.suffixes(self.scopes, token):
            return "scope"
        return None

    def live_functions(self, token):
        """[live] of the functions a qualified token names (by its whole name, or else as the end of theirs)."""
        key = "::".join(components(token))
        keys = [key] if key in self.functions else self.suffixes(self.functions, token)
        return [alive for k in keys for alive in self.functions[k]]


def clauses(reason):
    """The parts of a reason: between `;`, `: `, parentheses and sentence ends."""
    text = re.sub(r"\(anonymous namespace\)", "\x01", reason)
    return [p.replace("\x01", "(anonymous namespace)") for p in re.split(r";|: |\(|\)|\.\s", text)]


def tokens(text):
    """The qualified names and code-like identifiers of a text, outside double quotes."""
    text = re.sub(r'"[^"]*"', " ", text)
    qualified = [m.group(0) for m in QUALIFIED.finditer(text)]
    rest = QUALIFIED.sub(" ", text)
    # A path or file name (`engine/render/GLFont.cpp:151`) is no name of the code.
    rest = re.sub(r"\S*[/.]\w+(:\d+)?", " ", rest)
    bare = [m.group(0) for m in IDENTIFIER.finditer(rest) if CODE_LIKE.search(m.group(0))]
    return qualified, bare


def split_callers(segment, program):
    """The function names a "called only from" list is made of (None if some part names none)."""
    seps = [m.start() for m in re.finditer(r", | and ", segment)] + [len(segment)]
    ends = {0: []}
    for start in sorted(set([0] + [s + (2 if segment.startswith(", ", s) else 5) for s in seps[:-1]])):
        if start not in ends:
            continue
        for end in seps:
            if end <= start:
                continue
            piece = segment[start:end]
            if program.live_functions(piece):
                nxt = end + (2 if segment.startswith(", ", end) else 5) if end < len(segment) else end
                if nxt not in ends:
                    ends[nxt] = ends[start] + [piece]
    return ends.get(len(segment))


def stale(reason, program):
    """What is wrong with the names of one reason: a list of messages (empty when it is sound)."""
    problems = []
    for m in CALLED_ONLY.finditer(reason):
        callers = split_callers(m.group(1), program)
        if callers is None:
            problems.append(f"'called only from {m.group(1)}' names no function of the program")
            continue
        for caller in callers:
            alive = program.live_functions(caller)
            if alive and all(alive):
                problems.append(f"it calls {caller} unreachable, and the program reaches it")
    rest = CALLED_ONLY.sub(" ", reason)
    for clause in clauses(rest):
        qualified, bare = tokens(clause)
        unreached = bool(UNREACHED.search(clause))
        unconstructed = bool(UNCONSTRUCTED.search(clause))
        for token in qualified:
            if token.lstrip(":").split("::")[0] in FOREIGN:
                continue
            kind = program.kind(token)
            if kind is None:
                problems.append(f"it names {token}, which is no function, field or class of the program")
            elif kind == "function" and unreached and all(program.live_functions(token)):
                problems.append(f"it calls {token} unreached, and the program reaches it")
            elif kind == "scope" and unconstructed and "::".join(components(token)) in program.constructed:
                problems.append(f"it calls {token} never constructed, and the program constructs it")
        for token in bare:
            if token in program.last:
                if unreached and all(program.last[token]):
                    problems.append(f"it calls {token} unreached, and the program reaches every function of "
                                    f"that name")
            elif token in program.scope_last:
                if unconstructed and any(s.rsplit("::", 1)[-1] == token for s in program.constructed):
                    problems.append(f"it calls {token} never constructed, and the program constructs it")
            elif token not in program.field_last and token not in EXTERNAL:
                problems.append(f"it names {token}, which is no function, field or class of the program")
    return problems
