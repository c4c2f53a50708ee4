#!/usr/bin/env python3
"""Lists the fields of the program's code that one side of the program never uses, and fails on any not listed.

Usage: check-fields.py [ROOT] [--allow FILE] [--all] [--explain CLASS::FIELD]

A field is one piece of state: what the program writes into it is what some reader of the program reads back.
Two shapes break that, and each is listed:
  read-unwritten   the program reads it, and only constructors, resets, functions the program never calls, or
                   tests write it (a reader that waits for a writer somewhere else, often on another field);
  written-unread   the program writes it, and nothing in the program reads it (a writer whose reader reads
                   another field, or a value nobody needs).

The scan is token-level. Fields are the data members declared in class bodies of the program's libraries
(constants, references, const members and locks are not state that flows and are left out). Each use of a
field's name is attributed to the classes it can mean: a bare name in a member function to its class (or a base;
a parameter of that name hides it), `x.name` and `p->name` to every class that declares `name`. A use is a write
when it is assigned, incremented, passed to a mutating member function or to a non-const reference or pointer
parameter, or written through (`memcpy(name, ...)`, `&name`, `*name = v`); a read otherwise; an unknown member
call is both. A class built with values (`T{a, b}`, `T rows[] = {...}`) without a constructor of its own, or
viewed over bytes (`reinterpret_cast<const T*>`), has all its fields written there. Name-pasting and
function-defining macros of the program are expanded first.

A use counts for the program when the function around it is live: reached from `main` or from namespace-scope
code (tables of handlers, static initialisers). A member call on an object whose class the code states plainly
(a parameter, local or field declared with one class, `this`, `T::GetInstance()`, a `PointerTo<T>` through
`->`) reaches that member of the class, its bases and the classes derived from it; any other call reaches every
function of its name; a function's declaration is no call of it. A member access `x.name` on such an object
likewise counts for its class only.

Defaults do not count as writes: what a class's own default constructor, destructor, copy operator or
argument-less reset (Reset, Clear, Finalize ...) puts into its own fields, unless it makes the value there
(calls something with arguments); and a type's zero (`= 0`, `= false`, `= nullptr`,
`= {}`, `.clear()`) wherever it is stored, directly or through a setter that every live call passes a zero, unless
the field's default is not its zero. A field the program only ever clears is read-unwritten when read and
written-unread when not.

The list (scripts/unwired-fields.txt by default) has one entry a line:
    <Class>::<field> <read-unwritten|written-unread>  # why it stays so
The name may be an fnmatch pattern (`CNetConfig::*`) where one reason holds for a whole class.
Every listed entry must still be found, so the list never outlives its reason. --all prints every finding,
listed ones included; --explain prints the uses the scan saw for one field.
"""

import argparse
import fnmatch
import os
import re
import sys
from collections import defaultdict

PROGRAM_DIRS = ("Game", "engine", "sdk", "netkit", "platform", "shell", "app")
FIELD_DIRS = ("Game", "engine", "sdk", "netkit", "platform", "shell")
OTHER_DIRS = ("tests", "devworld", "tools", "fuzz", "bench")
SUFFIXES = (".h", ".hpp", ".cc", ".cpp")

TOKEN = re.compile(
    r"""
    (?P<ws>[ \t\r\f\v]+|\\\n)
  | (?P<nl>\n)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<str>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<chr>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
  | (?P<num>\.?\d(?:[\w.]|'(?=\w)|[eEpP][+-])*)
  | (?P<id>[A-Za-z_]\w*)
  | (?P<op><<=|>>=|->\*|\.\.\.|::|->|\+\+|--|<<|>>|<=|>=|==|!=|&&|\|\||\+=|-=|\*=|/=|%=|&=|\|=|\^=|.)
""",
    re.S | re.X,
)

KEYWORDS = set(
    """alignas alignof and asm auto bool break case catch char char8_t char16_t char32_t class const consteval
    constexpr constinit const_cast continue co_await co_return co_yield decltype default delete do double
    dynamic_cast else enum explicit export extern false float for friend goto if inline int long mutable
    namespace new noexcept not nullptr operator or private protected public register reinterpret_cast requires
    return short signed sizeof static static_assert static_cast struct switch template this thread_local throw
    true try typedef typeid typename union unsigned using virtual void volatile wchar_t while override final
    size_t""".split()
)
ASSIGN = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="}
CONTROL = {"if", "for", "while", "switch", "catch", "return", "sizeof", "alignof", "decltype", "noexcept",
           "static_assert", "typeid", "co_return", "throw"}
RESET_NAME = re.compile(r"^(Reset|Clear|Finalize|Finalise|Release|Shutdown|Destroy)\w*$")
# Member calls that only look: everything else may change the object, and counts as both.
LOOKING = re.compile(
    r"^(Get|Is|Has|Find|Count|Can|Contains|To[A-Z]|As[A-Z]|size|empty|c_str|data|length|find|rfind|count|"
    r"contains|begin|end|cbegin|cend|rbegin|rend|at|front|back|substr|compare|str|get|load|value|has_value|"
    r"starts_with|ends_with|find_first_of|find_last_of|find_first_not_of|find_last_not_of|capacity|"
    r"max_size|lower_bound|upper_bound|equal_range|key_comp|test|any|none|all|to_string|to_ulong|"
    r"time_since_epoch|native_handle|use_count|joinable|operator\w*)$"
)
CASTS = {"static_cast", "reinterpret_cast", "const_cast", "dynamic_cast", "int", "float", "double", "bool",
         "char", "int8_t", "uint8_t", "int16_t", "uint16_t", "int32_t", "uint32_t", "int64_t", "uint64_t",
         "size_t", "sizeof"}
SYNC_TYPE = re.compile(r"(?i)^(\w*mutex\w*|condition_variable\w*|once_flag|\w*CriticalSection|\w*SpinLock|\w*Semaphore)$")
# Free functions whose arguments they write.
WRITING_CALL = re.compile(
    r"^(mem(cpy|move|set)|str(n?cpy|n?cat|lcpy)|w?s?n?printf|v?snprintf|swap|fill|fill_n|copy|copy_n|getline|"
    r"iota|generate|transform|sort|reverse|shuffle|exchange|tie|(Read|Parse|Decode|Load|Fill|Copy|Swap|"
    r"Receive|Take|Extract|Unpack|Deserialize|Deserialise|Restore|Unserialize|Serialize|Get\w*Into)\w*)$"
)


class Source:
    def __init__(self, path, program):
        self.path = path
        self.program = program


class Func:
    __slots__ = ("name", "cls", "params", "kind", "calls", "program", "path", "mutable_return", "param_names",
                 "param_list", "ref_params", "typed_calls", "local_types")

    def __init__(self, name, cls, params, kind, program, path):
        self.name = name
        self.cls = cls
        self.params = params
        self.kind = kind  # "plain", "init" (default constructor, destructor, copy, reset) or "ctor"
        self.calls = set()
        self.program = program
        self.path = path
        self.mutable_return = False
        self.param_names = set()
        self.param_list = []
        self.ref_params = set()
        self.typed_calls = set()  # (member function name, class of the object it is called on)
        self.local_types = {}  # parameter or local variable -> its class (None where two declarations differ)


STATIC_INIT = Func("<static init>", None, False, "init", True, "")


def tokenize(text):
    """Tokens (kind, text, line) without comments, whitespace and preprocessor lines."""
    out = []
    line = 1
    at_line_start = True
    in_directive = False
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        value = m.group()
        if kind == "delim":
            kind = "raw"
        if kind == "nl":
            line += 1
            at_line_start = True
            in_directive = False
            continue
        if kind in ("ws", "comment"):
            line += value.count("\n")
            if kind == "ws" and value == "\\\n":
                continue
            continue
        if at_line_start and value == "#":
            in_directive = True
        at_line_start = False
        line += value.count("\n")
        if in_directive:
            continue
        if kind in ("raw", "chr"):
            kind = "str"
        out.append((kind, value, line))
    return out


DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+(\w+)\(([^)]*)\)((?:[^\n]*\\\n)*[^\n]*)", re.M)
DEFINE_ANY = re.compile(r"^[ \t]*#[ \t]*define[ \t]+(\w+)(?:\([^)]*\))?((?:[^\n]*\\\n)*[^\n]*)", re.M)


def collect_macros(text, macros, bodies=None):
    """Function-like macros that paste names or define functions (accessor generators): NAME -> (parameters,
    body tokens). Into `bodies`, every macro's name -> the names its body uses: a use of a macro the scan does
    not expand (a log line, a table of calls) reaches what its body calls."""
    if bodies is not None:
        for m in DEFINE_ANY.finditer(text):
            bodies[m.group(1)].update(t[1] for t in tokenize(m.group(2).replace("\\\n", " ")) if t[0] == "id")
    for m in DEFINE.finditer(text):
        body = m.group(3).replace("\\\n", " ")
        params = [p.strip() for p in m.group(2).split(",") if p.strip()]
        # Name-pasting macros and macros that define functions; a variadic one (a log line) stays as written.
        if ("##" not in body and "{" not in body) or "..." in params:
            continue
        macros[m.group(1)] = (params, [t for t in tokenize(body) if True])


def expand(toks, macros):
    """The tokens with every use of a name-pasting macro replaced by its expansion."""
    if not macros:
        return toks
    out = []
    i = 0
    n = len(toks)
    while i < n:
        t = toks[i]
        if t[0] == "id" and t[1] in macros and i + 1 < n and toks[i + 1][1] == "(":
            params, body = macros[t[1]]
            args, j = split_arguments(toks, i + 1)
            binding = dict(zip(params, args))
            line = t[2]
            result = []
            k = 0
            while k < len(body):
                b = body[k]
                if b[1] == "#" and k + 1 < len(body) and body[k + 1][1] in binding:
                    result.append(("str", '""', line))
                    k += 2
                    continue
                if b[1] == "##" or (b[1] == "#" and k + 1 < len(body) and body[k + 1][1] == "#"):
                    k += 1 if b[1] == "##" else 2
                    if k < len(body) and result:
                        nxt = binding.get(body[k][1], [body[k]])
                        last = result.pop()
                        glued = last[1] + (nxt[0][1] if nxt else "")
                        result.append(("id", glued, line))
                        result.extend((x[0], x[1], line) for x in nxt[1:])
                    k += 1
                    continue
                if b[0] == "id" and b[1] in binding:
                    result.extend((x[0], x[1], line) for x in binding[b[1]])
                else:
                    result.append((b[0], b[1], line))
                k += 1
            out.extend(result)
            i = j + 1
            continue
        out.append(t)
        i += 1
    return out


class Scope:
    __slots__ = ("kind", "name", "func", "stmt", "bases", "ctor_init")

    def __init__(self, kind, name=None, func=None, bases=()):
        self.kind = kind  # namespace, class, enum, function, block, init
        self.name = name
        self.func = func
        self.stmt = []  # tokens of the statement being read at this depth (class and namespace scopes)
        self.bases = list(bases)
        self.ctor_init = False


# Holders whose `->` reaches the object they hold, while `.` reaches the holder itself.
POINTERS = {"PointerTo", "WeakPointerTo", "IndexTo", "RefCount", "unique_ptr", "shared_ptr", "weak_ptr", "optional"}


def declared_type(words, classes):
    """The classes a member access reaches through an object declared with these type words, as (through `.`,
    through `->`); None where the words do not name one class plainly."""
    if "<" in words:
        k = words.index("<")
        holder = words[k - 1] if k > 0 else ""
        inner = {w for w in words[k + 1:] if w in classes}
        if holder in POINTERS and len(inner) == 1 and words.count("<") == 1:
            held = inner.pop()
            return (holder if holder in classes else None, held)
        return None
    named = {w for w in words if w in classes}
    if len(named) != 1:
        return None
    cls = named.pop()
    return (cls, cls)


class Scan:
    def __init__(self):
        self.fields = defaultdict(dict)  # class -> field -> (path, line)
        self.classes_of = defaultdict(set)  # field name -> classes declaring it
        self.bases = defaultdict(set)  # class -> base class names
        self.funcs = []  # every function definition
        self.uses = []  # (field name, target class or None, access, Func or None, program, path, line)
        self.root_calls = set()  # names used in program code outside any function
        self.field_types = defaultdict(set)  # (class, field) -> identifiers of its declaration
        self.field_names = set()
        self.class_names = set()
        self.macros = {}
        self.decl_uses = []  # writes seen with the declarations (first pass)
        self.nonzero_default = set()  # (class, field) whose default is not the type's zero
        self.setter_names = set()  # functions that store a parameter into a field (first pass)
        self.call_sites = []  # (callee, argument token lists, calling function) of those functions
        self.has_ctor = set()  # classes with a constructor of their own: they build their fields themselves
        self.member_words = {}  # (class, field) -> the words of its type
        self.all_classes = set()  # every class with a body
        self.macro_bodies = defaultdict(set)  # macro -> the names its body uses

    # --- declarations -------------------------------------------------------------------------------------
    def class_head(self, toks, i):
        """At a class-key: (name, bases, index of '{') when a class body follows, else None."""
        j = i + 1
        name = None
        n = len(toks)
        while j < n and toks[j][1] in ("alignas",) or (j < n and toks[j][1] == "[" and j + 1 < n and toks[j + 1][1] == "["):
            depth = 0
            while j < n:
                if toks[j][1] in ("(", "["):
                    depth += 1
                elif toks[j][1] in (")", "]"):
                    depth -= 1
                    if depth == 0:
                        j += 1
                        break
                j += 1
        while j < n and (toks[j][0] == "id" or toks[j][1] == "::"):
            if toks[j][1] == "final":
                j += 1
                continue
            if toks[j][0] == "id":
                name = toks[j][1]
            j += 1
            if j < n and toks[j][1] == "<":
                j = skip_angles(toks, j)
        bases = []
        if j < n and toks[j][1] == ":":
            j += 1
            last = None
            while j < n and toks[j][1] not in ("{", ";"):
                t = toks[j]
                if t[1] == "<":
                    j = skip_angles(toks, j)
                    continue
                if t[1] == ",":
                    if last:
                        bases.append(last)
                    last = None
                elif t[0] == "id" and t[1] not in ("public", "private", "protected", "virtual"):
                    last = t[1]
                elif t[1] in ("(", ")", "=", ">", "*", "&"):
                    return None
                j += 1
            if last:
                bases.append(last)
        if j < n and toks[j][1] == "{":
            return name, bases, j
        return None

    def declare(self, cls, stmt, path):
        """A statement at class scope: the fields it declares."""
        words = [t[1] for t in stmt]
        if not words or cls is None:
            return
        first = words[0]
        if first in ("using", "typedef", "friend", "static_assert", "template", "enum", "public", "private",
                     "protected", "namespace", "operator"):
            return
        if first in ("class", "struct", "union"):
            if "{}" not in words:
                if len(words) <= 2:
                    return  # a forward declaration
            else:
                stmt = stmt[words.index("{}") + 1:]  # `struct X { ... } name;` declares what follows the body
                words = [t[1] for t in stmt]
                if not words:
                    return
        if "operator" in words:
            return
        # Declarators split by top-level commas (`int a = 0, b = 1;`), each cut at its top-level '=' or brace
        # initialiser.
        segments = []
        seg_start = 0
        for k, v in top_level(stmt + [("op", ";", 0)]):
            if v in (",", ";") and k >= seg_start:
                segments.append((seg_start, k))
                seg_start = k + 1
        declarators = []  # (head tokens, initialiser tokens or None)
        paren_groups = []
        for n_seg, (a, b) in enumerate(segments):
            seg = stmt[a:b]
            cut = len(seg)
            for k, v in top_level(seg):
                if v == "(" and n_seg == 0:
                    paren_groups.append(k)
                elif v in ("=", "{}"):
                    cut = k
                    break
            init = seg[cut + 1:] if cut < len(seg) and seg[cut][1] == "=" else None
            declarators.append((seg[:cut], init))
            if n_seg == 0 and paren_groups and paren_groups[0] < cut:
                break  # a function: its parameters' commas are no declarators
        if not declarators:
            return
        head = declarators[0][0]
        cut = len(head)
        hw = [t[1] for t in head]
        if "constexpr" in hw or "consteval" in hw:
            return
        if paren_groups and paren_groups[0] < cut:
            k = paren_groups[0]
            # A function pointer member: ( * name ) ( ... ) or ( Class :: * name ).
            if k + 1 < len(stmt) and stmt[k + 1][1] == "*" or (
                    k + 3 < len(stmt) and stmt[k + 2][1] == "::" and stmt[k + 3][1] == "*"):
                m = k + 1
                while m < len(stmt) and stmt[m][1] != ")":
                    m += 1
                name_tok = stmt[m - 1] if m - 1 > k else None
                if name_tok and name_tok[0] == "id":
                    self.add_field(cls, name_tok[1], path, name_tok[2], head)
                return
            if k > 0 and stmt[k - 1][1] == cls:
                self.has_ctor.add(cls)
            return  # a member function declaration
        names = []
        for part, init in declarators:
            # The name: the last identifier before a subscript or a bit-field width.
            end = len(part)
            for m, p in enumerate(part):
                if p[1] in ("[", ":") and not (p[1] == ":" and m + 1 < len(part) and part[m + 1][1] == ":"):
                    if p[1] == ":" and m > 0 and part[m - 1][1] == ":":
                        continue
                    end = m
                    break
            part = part[:end]
            if part and part[-1][0] == "id" and part[-1][1] not in KEYWORDS:
                names.append((part[-1], part, init))
        for tok, part, _ in names:
            self.add_field(cls, tok[1], path, tok[2], head if len(names) == 1 else part, names[0][1])
        for tok, _, init in names:
            if not init:
                continue
            # A default member initialiser that makes its value (opens a handle, builds a table) writes it.
            if computed(init + [("op", ";", 0)], 0, (";",)):
                self.decl_uses.append((tok[1], cls, "W", None, True, path, tok[2]))
            # A default other than the type's zero: storing the zero there is a real setting.
            words = [t[1] for t in init]
            if words not in ([z] for z in ZERO) and words != ["{", "}"]:
                self.nonzero_default.add((cls, tok[1]))

    def add_field(self, cls, name, path, line, part, first_part=None):
        words = [t[1] for t in (first_part or part)]
        mine = [t[1] for t in part]
        if name in KEYWORDS:
            return
        # What a member call through the field reaches (`T* name`, `T& name`, `PointerTo<T> name`), kept for
        # reference and const members too.
        self.member_words[(cls, name)] = mine[:-1]
        # A lock is used through guards, never read or written as a value.
        if any(SYNC_TYPE.search(w) for w in words[:-1]):
            return
        # A reference member or a const member is fixed at construction: not state that flows.
        if len(mine) >= 2 and mine[-2] in ("&", "&&"):
            return
        if len(mine) >= 2 and mine[-2] == "const":
            return
        if words and (words[0] == "const" or words[:2] in (["static", "const"], ["mutable", "const"])):
            if "*" not in mine:
                return
        if len(words) >= 2 and words[0] == "static" and words[1] == "inline" and "const" in words:
            return
        self.fields[cls].setdefault(name, (path, line))
        self.classes_of[name].add(cls)
        # The class a field holds by value (`T name`, `ns::T name[4]`): writing the field whole writes it.
        if len(mine) >= 2 and mine[-2] not in ("*", "&", "&&", ">") and part[-2][0] == "id":
            self.field_types[(cls, name)].add(mine[-2])

    # --- the pass over one file ---------------------------------------------------------------------------
    def scan(self, path, text, program, collect_fields):
        toks = expand(tokenize(text), self.macros)
        stack = [Scope("namespace")]
        n = len(toks)
        i = 0
        pending_class = None  # (name, bases) for the next '{'
        while i < n:
            kind, v, line = toks[i]
            top = stack[-1]
            in_decl_scope = top.kind in ("namespace", "class")
            if v in ("class", "struct", "union") and (i == 0 or toks[i - 1][1] not in ("enum",)):
                head = self.class_head(toks, i)
                if head is not None and (i == 0 or toks[i - 1][1] not in ("<", ",", "typename")):
                    name, bases, brace = head
                    if in_decl_scope:
                        top.stmt.extend(toks[i:brace])
                    pending_class = (name, bases)
                    i = brace
                    continue
            if v == "enum" and in_decl_scope:
                # Skip the whole enum.
                j = i + 1
                while j < n and toks[j][1] not in ("{", ";"):
                    j += 1
                if j < n and toks[j][1] == "{":
                    j = closing(toks, j)
                    top.stmt.append(("op", "enum", line))
                    top.stmt.append(("op", "{}", line))
                    i = j + 1
                    continue
            if v == "{":
                if pending_class is not None:
                    name, bases = pending_class
                    pending_class = None
                    if name is not None:
                        full_bases = set(bases)
                        self.bases[name].update(full_bases)
                    stack.append(Scope("class", name, bases=bases))
                    i += 1
                    continue
                if in_decl_scope:
                    stmt = top.stmt
                    sw = [t[1] for t in stmt]
                    if sw[:1] == ["namespace"] or (sw[:1] == ["extern"] and len(sw) <= 2) or sw[:1] == ["export"]:
                        top.stmt = []
                        stack.append(Scope("namespace"))
                        i += 1
                        continue
                    # A braced initialiser in the constructor's initialiser list, or a lambda inside one of
                    # its parentheses.
                    open_parens = sum(1 if t[1] == "(" else -1 if t[1] == ")" else 0 for t in stmt)
                    if top.ctor_init and stmt and (stmt[-1][0] == "id" or stmt[-1][1] == ">" or open_parens > 0):
                        stmt.append(("op", "{}", line))
                        stack.append(Scope("init"))
                        i += 1
                        continue
                    func = self.function_head(stmt, top, path, program)
                    if func is not None:
                        self.funcs.append(func)
                        # The constructor's initialiser list: uses of members there.
                        self.record_stmt_uses(stmt, func, stack, program, path, in_init_list=True)
                        top.stmt = []
                        top.ctor_init = False
                        stack.append(Scope("function", func=func))
                        i += 1
                        continue
                    stmt.append(("op", "{}", line))
                    stack.append(Scope("init"))
                    i += 1
                    continue
                stack.append(Scope("block"))
                i += 1
                continue
            if v == "}":
                closed = stack.pop() if len(stack) > 1 else stack[0]
                top = stack[-1]
                if closed.kind == "function" and top.kind in ("namespace", "class"):
                    top.stmt = []
                elif closed.kind in ("namespace",):
                    top.stmt = []
                elif closed.kind == "class" and top.kind in ("namespace", "class"):
                    top.stmt.append(("op", "{}", line))
                i += 1
                continue
            if in_decl_scope:
                if v == ";":
                    if top.kind == "class" and collect_fields:
                        self.declare(top.name, top.stmt, path)
                    self.record_stmt_uses(top.stmt, None, stack, program, path)
                    top.stmt = []
                    top.ctor_init = False
                    i += 1
                    continue
                if v == ":" and top.kind == "class" and len(top.stmt) == 1 and top.stmt[0][1] in (
                        "public", "private", "protected"):
                    top.stmt = []
                    i += 1
                    continue
                if v == ":" and top.stmt and top.stmt[-1][1] in (")", "noexcept", "override", "final") \
                        and self.looks_like_function(top.stmt):
                    top.ctor_init = True
                top.stmt.append(toks[i])
                i += 1
                continue
            # Inside a function body, block or initialiser.
            func = self.current_func(stack)
            if kind == "id":
                if func is not None:
                    self.note_local(toks, i, func)
                    receiver = self.receiver_type(toks, i, func, stack) if i + 1 < n and toks[i + 1][1] in (
                        "(", "<") else None
                    if receiver is not None:
                        func.typed_calls.add((v, receiver))
                    else:
                        func.calls.add(v)
                elif program:
                    self.root_calls.add(v)
                if program and i + 1 < n and toks[i + 1][1] == "(" and v in self.setter_names:
                    self.call_sites.append((v, arguments(toks, i + 1), func))
                if v in self.field_names:
                    self.record_use(toks, i, func, stack, program, path)
                if v in self.class_names:
                    built = constructs(toks, i, self.all_classes)
                    if built:
                        self.uses.append(("<built>", v, built, func, program, path, line))
            i += 1

    def note_local(self, toks, i, func):
        """Records the class of a local variable declared at toks[i]: `T* x = ...`, `const T& x`, `T x(...)`,
        and `auto* x = ...` whose initialiser names one class (`As<T>()`, `T::GetInstance()`, `new T`)."""
        n = len(toks)
        v = toks[i][1]
        if v not in self.all_classes and v not in POINTERS and v != "auto":
            return
        if i > 0 and toks[i - 1][1] in (".", "->", "<", ","):
            return
        j = i + 1
        words = [v]
        if j < n and toks[j][1] == "<":
            if v not in POINTERS:
                return
            end = skip_angles(toks, j)
            words += [t[1] for t in toks[j:end]]
            j = end
        while j < n and toks[j][1] in ("const", "*", "&", "&&"):
            j += 1
        if j + 1 >= n or toks[j][0] != "id" or toks[j][1] in KEYWORDS or toks[j + 1][1] not in (
                "=", ";", "(", "{", ":", ",", ")", "["):
            return
        name = toks[j][1]
        cls = declared_type(words, self.all_classes) if v != "auto" else None
        if v != "auto" and cls is None:
            return
        if v == "auto":
            if toks[j + 1][1] != "=":
                return
            cls = None
            k = j + 2
            while k < n and k < j + 60 and toks[k][1] != ";":
                t = toks[k][1]
                # `As<T>()`, `dynamic_cast<const T*>(...)`, `new T`, `T::GetInstance()`
                cast = toks[k - 1][1] in ("<", "new") or toks[k - 1][1] == "const" and toks[k - 2][1] == "<"
                single = toks[k + 1][1] == "::" and k + 2 < n and toks[k + 2][1] == "GetInstance"
                if t in self.all_classes and (cast and toks[k + 1][1] in (">", "*", "&") or single):
                    cls = (t, t)
                    break
                k += 1
            if cls is None:
                func.local_types[name] = None  # a local of an unknown class hides a field of its name
                return
        if name in func.local_types and func.local_types[name] != cls:
            func.local_types[name] = None
        else:
            func.local_types[name] = cls

    def receiver_type(self, toks, i, func, stack, depth=0):
        """The class of the object whose member stands at toks[i] (after `.` or `->`), when the code says it
        plainly: a parameter, local or field of a known class, `this`, or `T::GetInstance()`; else None."""
        if i < 2 or toks[i - 1][1] not in (".", "->"):
            return None
        arrow = toks[i - 1][1] == "->"
        r = i - 2
        t = toks[r]
        cls = self.current_class(stack, func)
        found = None
        if t[1] == "this":
            found = cls
        elif t[0] == "id" and r >= 2 and toks[r - 1][1] in (".", "->") and depth < 4:
            # `a.b->name`: the member b of a's class.
            outer = self.receiver_type(toks, r, func, stack, depth + 1)
            words = self.member_decl(outer, t[1]) if outer is not None else None
            typed = declared_type(words, self.all_classes) if words is not None else None
            if typed is not None:
                found = typed[1] if arrow else typed[0]
        elif t[0] == "id" and (r == 0 or toks[r - 1][1] not in (".", "->", "::")):
            typed = None
            if func is not None and t[1] in func.local_types:
                typed = func.local_types[t[1]]
            else:
                words = self.member_decl(cls, t[1])
                if words is not None:
                    typed = declared_type(words, self.all_classes)
            if typed is not None:
                found = typed[1] if arrow else typed[0]
        elif t[1] == ")":
            depth = 0
            j = r
            while j >= 0:
                if toks[j][1] == ")":
                    depth += 1
                elif toks[j][1] == "(":
                    depth -= 1
                    if depth == 0:
                        break
                j -= 1
            if j >= 3 and toks[j - 1][1] == "GetInstance" and toks[j - 2][1] == "::" and toks[j - 3][0] == "id":
                found = toks[j - 3][1]
        return found if found in self.all_classes else None

    def looks_like_function(self, stmt):
        depth = 0
        for k, t in enumerate(stmt):
            if t[1] == "(" and depth == 0:
                return k > 0 and (stmt[k - 1][0] == "id")
            if t[1] == "=":
                return False
        return False

    def function_head(self, stmt, top, path, program):
        """A function definition's head (the statement before its body), or None."""
        first = None
        for k, v in top_level(stmt):
            if v == "=":
                return None
            if v == "(":
                first = k
                break
        if first is None or first == 0:
            return None
        name_tok = stmt[first - 1]
        name = name_tok[1]
        operator = False
        # operator()(...), operator==(...), operator bool(...)
        for k in range(max(0, first - 4), first):
            if stmt[k][1] == "operator":
                operator = True
                name = "operator"
        if not operator and name_tok[0] != "id":
            return None
        if name in CONTROL:
            return None
        # Its class: the qualifier before the name, else the class being defined.
        cls = top.name if top.kind == "class" else None
        destructor = first >= 2 and stmt[first - 2][1] == "~"
        k = first - 2 if not destructor else first - 3
        if k >= 0 and stmt[k][1] == "::":
            q = k - 1
            if q >= 0 and stmt[q][1] == ">":
                depth = 0
                while q >= 0:
                    if stmt[q][1] == ">":
                        depth += 1
                    elif stmt[q][1] == "<":
                        depth -= 1
                        if depth == 0:
                            q -= 1
                            break
                    q -= 1
            if q >= 0 and stmt[q][0] == "id":
                cls = stmt[q][1]
        # Parameters.
        depth = 0
        params = []
        names_order = []
        for t in stmt[first:]:
            if t[1] == "(":
                depth += 1
                if depth == 1:
                    continue
            elif t[1] == ")":
                depth -= 1
                if depth == 0:
                    break
            params.append(t[1])
        noargs = params in ([], ["void"])
        # Each parameter: its name, and whether the function may write through it (a non-const reference or
        # pointer).
        names, refs, part, depth, ordered = set(), set(), [], 0, []
        func_types = {}
        for t in params + [","]:
            if t in ("(", "<", "[", "{"):
                depth += 1
            elif t in (")", ">", "]", "}"):
                depth -= 1
            if t == "," and depth == 0:
                if part:
                    head = part[:part.index("=")] if "=" in part else part
                    named = head and re.match(r"^[A-Za-z_]\w*$", head[-1]) and head[-1] not in KEYWORDS and \
                        len(head) > 1
                    if named:
                        names.add(head[-1])
                        typed = declared_type(head[:-1], self.all_classes)
                        if typed is not None:
                            func_types[head[-1]] = typed
                    ordered.append(head[-1] if named else None)
                    if ("&" in head or "*" in head) and "const" not in head:
                        refs.add(len(names_order))
                    names_order.append(part)
                part = []
                continue
            if t == "," and depth != 0 or t != ",":
                part.append(t)
        copy = cls is not None and name == cls and (cls in params and ("&" in params or "&&" in params))
        if destructor:
            fkind, name = "init", "~" + name
        elif operator or copy:
            fkind = "init"
        elif cls is not None and name == cls:
            fkind = "init" if noargs else "ctor"
        elif noargs and RESET_NAME.match(name):
            fkind = "init"
        else:
            fkind = "plain"
        if cls is not None and name == cls and not destructor:
            self.has_ctor.add(cls)
        if not noargs:
            self.setter_names.add(name)
        func = Func(name, cls, not noargs, fkind, program, path)
        func.param_names = names
        func.param_list = ordered
        func.ref_params = refs
        func.local_types = func_types
        before = [t[1] for t in stmt[:first - 1]]
        func.mutable_return = ("&" in before or "*" in before) and "const" not in before
        return func

    @staticmethod
    def current_func(stack):
        for s in reversed(stack):
            if s.kind == "function":
                return s.func
            if s.kind == "class":
                return None
        return None

    @staticmethod
    def current_class(stack, func):
        if func is not None and func.cls is not None:
            return func.cls
        for s in reversed(stack):
            if s.kind == "class":
                return s.name
        return None

    def record_stmt_uses(self, stmt, func, stack, program, path, in_init_list=False):
        """Uses in a statement read at declaration scope: initialisers of namespace-scope objects, default member
        initialisers and a constructor's initialiser list."""
        # A function's declaration (`void Name(int);`) names the function without calling it.
        declared = None
        if func is None:
            for k, v in top_level(stmt):
                if v == "=":
                    break
                if v == "(":
                    if k > 0 and stmt[k - 1][0] == "id":
                        declared = k - 1
                    break
        for k, t in enumerate(stmt):
            if t[0] != "id" or k == declared:
                continue
            if t[1] in self.class_names and not (k + 1 < len(stmt) and stmt[k + 1][1] == "("):
                built = constructs(stmt, k, self.all_classes)
                if built:
                    self.uses.append(("<built>", t[1], built, func, program, path, t[2]))
            if func is None and program:
                self.root_calls.add(t[1])
            elif func is not None and not (in_init_list and t[1] == func.name):
                # (a function's head names the function itself: that is no call)
                func.calls.add(t[1])
            if t[1] in self.field_names and in_init_list and func is not None and k + 1 < len(stmt) \
                    and stmt[k + 1][1] in ("(", "{}") and k > 0 and stmt[k - 1][1] in (":", ","):
                cls = func.cls
                made = stmt[k + 1][1] == "(" and computed(stmt, k + 2, (")",))
                cleared = stmt[k + 1][1] == "(" and (k + 3 < len(stmt) and stmt[k + 2][1] in ZERO and
                                                     stmt[k + 3][1] == ")" or stmt[k + 2][1] == ")")
                fixed = stmt[k + 1][1] == "(" and constant(stmt, k + 2, (")",))
                acc = "W" if made else "w0" if cleared else "wk" if fixed else "w"
                self.uses.append((t[1], cls, acc, func, program, path, t[2]))
            elif t[1] in self.field_names and (k == 0 or stmt[k - 1][1] in (".", "->", "::")) \
                    and k + 1 < len(stmt) and stmt[k + 1][1] == "=" and func is None:
                # `.field = v` in a designated initialiser writes; `Class::s_field = v` at namespace scope is the
                # static member's definition, its default.
                static = k > 0 and stmt[k - 1][1] == "::"
                owner = stmt[k - 2][1] if static and k >= 2 else None
                self.uses.append((t[1], owner if static and owner in self.fields else None, "w",
                                  STATIC_INIT if static else None, program, path, t[2]))

    def record_use(self, toks, i, func, stack, program, path):
        name = toks[i][1]
        prev = toks[i - 1][1] if i > 0 else ""
        if prev in (".", "->"):
            # The class of the object where the code says it plainly, else any class declaring the name.
            receiver = self.receiver_type(toks, i, func, stack)
            target = self.owner(receiver, name) if receiver is not None else None
        elif prev == "::":
            q = toks[i - 2][1] if i >= 2 else ""
            target = q if q in self.fields and name in self.fields[q] else None
        else:
            if func is not None and name in func.param_names:
                return  # the parameter of that name
            cls = self.current_class(stack, func)
            target = self.owner(cls, name)
            if target is None:
                return  # a local of that name
        acc = access(toks, i)
        if func is not None and func.mutable_return and prev in ("return", "&") and acc == "r":
            acc = "rw"  # handed out to be changed by the caller
        if acc == "r":
            arg = call_argument(toks, i)
            if arg is not None:
                acc = ("arg",) + arg  # decided once every function's parameters are known
        elif acc == "w" and func is not None:
            index = passed_on(toks, i, func)
            if index is not None:
                acc = ("param", func.name, index)  # a setter: its callers' arguments decide
        self.uses.append((name, target, acc, func, program, path, toks[i][2]))

    def member_decl(self, cls, name, seen=None):
        """The type words of the member `name` of the class or its bases (references and constants too)."""
        if cls is None:
            return None
        if (cls, name) in self.member_words:
            return self.member_words[(cls, name)]
        seen = seen or set()
        seen.add(cls)
        for base in self.bases.get(cls, ()):
            if base not in seen:
                found = self.member_decl(base, name, seen)
                if found is not None:
                    return found
        return None

    def owner(self, cls, name, seen=None):
        if cls is None:
            return None
        if name in self.fields.get(cls, {}):
            return cls
        seen = seen or set()
        seen.add(cls)
        for base in self.bases.get(cls, ()):
            if base not in seen:
                found = self.owner(base, name, seen)
                if found:
                    return found
        return None


def closing(toks, j, opening="{", close="}"):
    """The index of the token that closes the group opened at toks[j] (or the end)."""
    depth = 0
    while j < len(toks):
        if toks[j][1] == opening:
            depth += 1
        elif toks[j][1] == close:
            depth -= 1
            if depth == 0:
                return j
        j += 1
    return j


def object_start(toks, i):
    """The start of the object expression that ends in the name at toks[i]: `a` of `a.b->name`."""
    start = i
    while start >= 2 and toks[start - 1][1] in (".", "->") and toks[start - 2][0] == "id":
        start -= 2
    return start


def top_level(stmt):
    """(index, text) of a statement's tokens outside parentheses, brackets and template arguments; the opening
    parenthesis or bracket of each group at that level comes too."""
    depth = angle = 0
    for k, t in enumerate(stmt):
        v = t[1]
        if v in ("(", "["):
            if depth == 0 and angle == 0:
                yield k, v
            depth += 1
        elif v in (")", "]"):
            depth -= 1
        elif depth == 0 and v == "<" and k > 0 and (stmt[k - 1][0] == "id" or stmt[k - 1][1] == "::") \
                and stmt[k - 1][1] != "operator":
            angle += 1
        elif depth == 0 and v in (">", ">>") and angle > 0:
            angle = max(0, angle - (2 if v == ">>" else 1))
        elif depth == 0 and angle == 0:
            yield k, v


def skip_angles(toks, j):
    depth = 0
    n = len(toks)
    while j < n:
        v = toks[j][1]
        if v == "<":
            depth += 1
        elif v == ">":
            depth -= 1
        elif v == ">>":
            depth -= 2
        elif v in ("{", ";"):
            return j
        j += 1
        if depth <= 0:
            return j
    return j


def constructs(toks, i, classes=()):
    """Whether the class name at toks[i] builds an object with values there: `T{a, b}`, `T(a)`, `T x{a}`,
    `T x = {a}`, `T rows[] = {...}`, `std::vector<T> x = {...}`, or a view of bytes (`reinterpret_cast<T*>`,
    `(const T*)p`)."""
    n = len(toks)
    prev = toks[i - 1][1] if i > 0 else ""
    # `Ns::T{...}` builds; `T::Nested`, `T::member`, `~T`, `x.T` do not.
    if prev == "::" and (i < 2 or toks[i - 2][1] in classes or toks[i - 2][0] != "id"):
        return False
    if prev in ("~", ".", "->", "class", "struct", "union", "enum"):
        return False
    # A view of outside bytes as the record.
    k = i - 1
    if k >= 0 and toks[k][1] == "const":
        k -= 1
    nxt = toks[i + 1][1] if i + 1 < n else ""
    if nxt == "*" and k >= 0 and toks[k][1] in ("<", "("):
        if toks[k][1] == "<" and k > 0 and toks[k - 1][1] in ("reinterpret_cast", "bit_cast"):
            return "view"
        # `(T*)p` casts what follows; `f(T* /*name*/)` declares an unnamed parameter.
        if toks[k][1] == "(" and i + 3 < n and toks[i + 2][1] == ")" and (
                toks[i + 3][0] in ("num", "str") or toks[i + 3][1] in ("(", "*", "&", "::", "this")
                or toks[i + 3][0] == "id" and toks[i + 3][1] not in KEYWORDS):
            return "view"
    def filled(j):
        if j >= n:
            return False
        if toks[j][1] == "{}":
            return True
        if toks[j][1] in ("{", "("):
            return j + 1 < n and toks[j + 1][1] not in ("}", ")")
        return False
    j = i + 1
    if filled(j):
        return "build"
    # Through the end of template arguments: `std::array<T, 3> x = {...}`.
    while j < n and toks[j][1] in (">", ">>", ",") or (j < n and toks[j][0] == "num"):
        j += 1
    if j < n and toks[j][0] == "id" and toks[j][1] not in KEYWORDS:
        j += 1
        if j < n and toks[j][1] == "[":
            while j < n and toks[j][1] != "]":
                j += 1
            j += 1
        if filled(j):
            return "build"
        if j + 1 < n and toks[j][1] == "=" and filled(j + 1):
            return "build"
    return False


ZERO = {"0", "0u", "0U", "0.0", "0.0f", "0.f", "false", "nullptr", "NULL", "'\\0'", '""', "0L", "0LL", "0ULL"}


def zero(toks, j):
    """Whether the value assigned from toks[j] is a type's zero: 0, false, nullptr, an empty string or `{}`."""
    n = len(toks)
    ends = (";", ",", ")")
    if j < n and toks[j][1] in ZERO and j + 1 < n and toks[j + 1][1] in ends:
        return True
    if j + 2 < n and toks[j][1] == "{" and toks[j + 1][1] == "}" and toks[j + 2][1] in ends:
        return True
    return False


def constant(toks, j, ends):
    """Whether the value from toks[j] is one literal other than a zero (`true`, `1`, `-1`, `1.3f`)."""
    n = len(toks)
    if j < n and toks[j][1] == "-":
        j += 1
    return j + 1 < n and (toks[j][0] in ("num", "str") or toks[j][1] == "true") and toks[j][1] not in ZERO and \
        toks[j + 1][1] in ends


def computed(toks, j, ends):
    """Whether the expression from toks[j] to the first of `ends` at its own depth calls something with
    arguments: a value the program makes, where a default is a constant."""
    depth = 0
    n = len(toks)
    while j < n:
        v = toks[j][1]
        if depth == 0 and v in ends:
            return False
        if v in ("(", "[", "{"):
            if v == "(" and j > 0 and toks[j - 1][0] == "id" and toks[j - 1][1] not in CASTS and \
                    j + 1 < n and toks[j + 1][1] != ")":
                return True
            depth += 1
        elif v in (")", "]", "}"):
            if depth == 0:
                return False
            depth -= 1
        j += 1
    return False


def passed_on(toks, i, func):
    """The index of the parameter that `field = param;` (or `= param ? 1 : 0;`) at toks[i] stores, or None."""
    n = len(toks)
    j = i + 1
    if j + 2 >= n or toks[j][1] != "=" or toks[j + 1][1] not in func.param_names:
        return None
    rest = [t[1] for t in toks[j + 2:j + 7]]
    if rest[:1] == [";"] or (rest[:1] == ["?"] and len(rest) >= 5 and rest[2] == ":" and rest[4] == ";"):
        return func.param_list.index(toks[j + 1][1])
    return None


def split_arguments(toks, j):
    """The arguments (token lists) of the call whose '(' is toks[j], and the index of its ')'."""
    args, cur, depth = [], [], 0
    n = len(toks)
    j += 1
    while j < n:
        v = toks[j][1]
        if v in ("(", "[", "{"):
            depth += 1
        elif v in (")", "]", "}"):
            if depth == 0:
                break
            depth -= 1
        if v == "," and depth == 0:
            args.append(cur)
            cur = []
        else:
            cur.append(toks[j])
        j += 1
    args.append(cur)
    return args, j


def arguments(toks, j):
    """The argument token texts of the call whose '(' is toks[j]."""
    args, _ = split_arguments(toks, j)
    return [tuple(t[1] for t in arg) for arg in args if arg]


def call_argument(toks, i):
    """(callee, argument index) when the name at toks[i] (or `&name`, `name[k]`) is a whole argument of a call."""
    n = len(toks)
    start = object_start(toks, i)
    if start >= 1 and toks[start - 1][1] == "&":
        start -= 1
    j = i + 1
    if j < n and toks[j][1] == "[":
        j = closing(toks, j, "[", "]") + 1
    if j >= n or toks[j][1] not in (",", ")"):
        return None
    index = 0
    depth = 0
    k = start - 1
    while k >= 0:
        v = toks[k][1]
        if v in (")", "]", "}"):
            depth += 1
        elif v in ("(", "[", "{"):
            if depth == 0:
                if v == "(" and k > 0 and toks[k - 1][0] == "id" and toks[k - 1][1] not in CONTROL:
                    return toks[k - 1][1], index
                return None
            depth -= 1
        elif v == "," and depth == 0:
            index += 1
        elif v == ";" and depth == 0:
            return None
        k -= 1
    return None


def access(toks, i):
    """'r', 'w' or 'rw' for the use of a name at toks[i]."""
    n = len(toks)
    prev = toks[i - 1][1] if i > 0 else ""
    # Back over the object expression's start: `a.b.name` is decided by what stands before `a`.
    start = object_start(toks, i)
    before = toks[start - 1][1] if start > 0 else ""
    # A count moved on (in a reset too); a statement of its own does not read it.
    alone = (";", "{", "}")
    if prev in ("++", "--") or before in ("++", "--"):
        k = start - 2 if before in ("++", "--") else i - 2
        j = i + 1
        while j < n and toks[j][1] == "[":
            j = closing(toks, j, "[", "]") + 1
        return "W" if (k < 0 or toks[k][1] in alone) and j < n and toks[j][1] == ";" else "rW"
    if before == "&" and (start < 2 or toks[start - 2][1] in ("(", ",", "=", "return", "{", "?", ":")):
        return "rw"
    if before == ">>":
        return "rw"
    if before == "*" and (start < 2 or toks[start - 2][1] in ("(", ";", "{", "}", ",", "=", "return")):
        j = i + 1
        if j < n and toks[j][1] in ASSIGN:
            return "W"  # written through: the shared value changes, in a destructor too
    # Forward over subscripts and member selections.
    j = i + 1
    while j < n:
        v = toks[j][1]
        if v == "[":
            j = closing(toks, j, "[", "]") + 1
            continue
        if v in (".", "->") and j + 1 < n and toks[j + 1][0] == "id":
            if j + 2 < n and toks[j + 2][1] in ("(", "<"):
                method = toks[j + 1][1]
                if method in ("clear", "reset") and j + 3 < n and toks[j + 3][1] == ")" and j == i + 1:
                    return "w0"
                return "r" if LOOKING.match(method) else "rw"
            j += 2
            continue
        break
    nxt = toks[j][1] if j < n else ""
    if nxt == "=" and zero(toks, j + 1):
        return "w0"  # back to the default value: a reset wherever it stands
    if nxt == "=" and constant(toks, j + 1, (";", ",", ")")):
        return "wk"
    if nxt in ASSIGN:
        if computed(toks, j + 1, (";", ",", ")", "}")):
            return "W" if nxt == "=" else "rW"  # a value made there (a handle, a table entry), not a default
        if nxt != "=" and (start < 1 or toks[start - 1][1] in alone):
            return "W"  # `x += v;` moves an accumulated value on; it reads nothing for anyone else
        return "w" if nxt == "=" else "rw"
    if nxt in ("++", "--"):
        return "W" if (start < 1 or toks[start - 1][1] in alone) and j + 1 < n and toks[j + 1][1] == ";" else "rW"
    # A branch of a conditional that is assigned to: `(c ? a : b) = v`.
    if nxt in (":", ")") and before in ("?", ":"):
        depth = 0
        k = j
        while k < n and k < j + 40:
            v = toks[k][1]
            if v in ("(", "[", "{"):
                depth += 1
            elif v in (")", "]", "}"):
                if depth == 0:
                    if v == ")" and k + 1 < n and toks[k + 1][1] in ASSIGN:
                        return "w" if toks[k + 1][1] == "=" else "rw"
                    break
                depth -= 1
            elif v == ";":
                break
            k += 1
    # An argument of a call that writes its arguments.
    depth = 0
    k = start - 1
    while k >= 0:
        v = toks[k][1]
        if v in (")", "]", "}"):
            depth += 1
        elif v in ("(", "[", "{"):
            if depth == 0:
                if v == "(" and k > 0 and toks[k - 1][0] == "id" and WRITING_CALL.match(toks[k - 1][1]):
                    return "rw"
                break
            depth -= 1
        elif v in (";",) and depth == 0:
            break
        k -= 1
    # Bound to a non-const reference or taken as a pointer by a range-for or a declaration.
    if before == ":" and start >= 2 and toks[start - 2][1] in ("&", "&&") and not any(
            toks[m][1] == "const" for m in range(max(0, start - 6), start)):
        return "rw"
    if before == "=" and start >= 3 and toks[start - 3][1] in ("&",) and toks[start - 4][1] != "const":
        return "rw"
    return "r"


def walk(root, dirs):
    for d in dirs:
        base = os.path.join(root, d)
        for folder, subdirs, files in os.walk(base):
            subdirs.sort()
            for f in sorted(files):
                if f.endswith(SUFFIXES):
                    yield os.path.join(folder, f)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def analyse(root):
    scan = Scan()
    scan.field_names = set()
    program_files = list(walk(root, PROGRAM_DIRS))
    other_files = list(walk(root, OTHER_DIRS))
    texts = {p: read(p) for p in program_files + other_files}
    for p in program_files:
        collect_macros(texts[p], scan.macros, scan.macro_bodies)
    # First the declarations, then the uses.
    field_roots = tuple(os.path.join(root, d) + os.sep for d in FIELD_DIRS)
    for p in program_files:
        if p.startswith(field_roots):
            scan.scan(p, texts[p], True, True)
    scan.field_names = set(scan.classes_of)
    scan.class_names = set(scan.fields)
    scan.all_classes = set(scan.bases)
    scan.funcs = []
    scan.uses = []
    scan.root_calls = set()
    for p in program_files:
        scan.scan(p, texts[p], True, False)
    for p in other_files:
        scan.scan(p, texts[p], False, False)
    scan.uses.extend(scan.decl_uses)

    # Live functions: reached by name from main and from namespace-scope code of the program.
    by_name = defaultdict(list)
    for f in scan.funcs:
        if f.program:
            by_name[f.name].append(f)
    # A call on an object of a known class reaches that member of the class, of its bases and of the classes
    # derived from it (a virtual call); a call on anything else reaches every function of the name.
    derived = defaultdict(set)
    for cls, bases in scan.bases.items():
        for base in bases:
            derived[base].add(cls)

    def related(cls):
        found, todo = set(), [cls]
        while todo:
            c = todo.pop()
            if c not in found:
                found.add(c)
                todo.extend(scan.bases.get(c, ()))
        down = [cls]
        while down:
            c = down.pop()
            for d in derived.get(c, ()):
                if d not in found:
                    found.add(d)
                    down.append(d)
        return found

    live = {STATIC_INIT.name}  # names called on anything: every function of the name is live
    live_members = set()  # (class, name) reached through an object of a known class
    todo = [(None, "main")] + [(None, c) for c in sorted(scan.root_calls)]

    def reach(f):
        todo.extend((None, c) for c in f.calls if c not in live)
        todo.extend((cls, c) for c, cls in f.typed_calls)

    # A class named in live code has live constructors and destructor.
    while todo:
        cls, name = todo.pop()
        if name in live:
            continue
        if cls is not None:
            near = related(cls)
            members = [f for f in by_name.get(name, ()) if f.cls in near]
            if members:
                for f in members:
                    if (f.cls, name) not in live_members:
                        live_members.add((f.cls, name))
                        reach(f)
                continue
        live.add(name)
        todo.extend((None, c) for c in scan.macro_bodies.get(name, ()) if c not in live)
        if ("~" + name) in by_name and ("~" + name) not in live:
            todo.append((None, "~" + name))
        for f in by_name.get(name, ()):
            reach(f)

    def is_live(f):
        return f.name in live or (f.cls, f.name) in live_members

    # Arguments: a write where some function of that name takes the argument by non-const reference or pointer.
    writes_through = defaultdict(set)
    for f in scan.funcs:
        if f.program:
            writes_through[f.name].update(f.ref_params)
    # Setters: a write of a type's zero when every live call passes a zero.
    zero_only = {}
    for callee, args, caller in scan.call_sites:
        if caller is not None and not is_live(caller):
            continue
        for k, arg in enumerate(args):
            key = (callee, k)
            zero_only[key] = zero_only.get(key, True) and (len(arg) == 1 and arg[0] in ZERO or arg in (("{", "}"),))
    resolved = []
    for use in scan.uses:
        acc = use[2]
        if isinstance(acc, tuple) and acc[0] == "arg":
            acc = "rw" if acc[2] in writes_through.get(acc[1], ()) else "r"
        elif isinstance(acc, tuple):
            acc = "w0" if zero_only.get((acc[1], acc[2])) else "w"
        use = use[:2] + (acc,) + use[3:]
        resolved.append(use)
    scan.uses = resolved

    # Per field: where the program reads and writes it.
    stats = defaultdict(lambda: {"r": [], "w": [], "zero": [], "other": []})
    for name, target, acc, func, program, path, line in scan.uses:
        if name == "<built>":
            continue
        owners = [target] if target else sorted(scan.classes_of.get(name, ()))
        where = (os.path.relpath(path, root), line, func.name if func else "")
        for cls in owners:
            s = stats[(cls, name)]
            counts = program and (func is None or is_live(func) or func.name == "main")
            if not counts:
                s["other"].append(where + (acc, "test" if not program else "uncalled"))
                continue
            if "r" in acc:
                s["r"].append(where)
            if "W" in acc:
                s["w"].append(where)
            elif "w0" in acc:
                if func is not None and func.kind == "init":
                    s["other"].append(where + (acc, "default"))
                else:
                    s["zero"].append(where)
            elif "w" in acc:
                # A default is what a class's own constructor or reset puts into its own fields.
                if func is not None and func.kind == "init" and (func.cls is None or scan.owner(func.cls, name) == cls):
                    s["other"].append(where + (acc, "default"))
                    if "k" in acc:
                        scan.nonzero_default.add((cls, name))
                else:
                    s["w"].append(where)
    # A class built with values in live code, or a field of it written whole, has every field written there.
    built, viewed = set(), set()
    for name, target, acc, func, program, path, line in scan.uses:
        if name == "<built>" and program and (func is None or is_live(func)):
            (viewed if acc == "view" else built).add(target)
    for (cls, name), s in list(stats.items()):
        if s["w"]:
            built.update(t for t in scan.field_types.get((cls, name), ()) if t in scan.fields)
    for cls in (built - scan.has_ctor) | viewed:
        for name in scan.fields.get(cls, ()):
            s = stats[(cls, name)]
            if not s["w"]:
                s["w"].append(("(built whole)", 0, cls))
    # Where the default is not the zero, storing the zero is a real setting.
    for key in scan.nonzero_default:
        s = stats.get(key)
        if s is not None and s["zero"]:
            s["w"].extend(s["zero"])
            s["zero"] = []
    findings = {}
    for cls in sorted(scan.fields):
        for name in sorted(scan.fields[cls]):
            s = stats[(cls, name)]
            if s["r"] and not s["w"]:
                findings[f"{cls}::{name}"] = "read-unwritten"
            elif not s["r"] and (s["zero"] or any(w[0] != "(built whole)" for w in s["w"])):
                findings[f"{cls}::{name}"] = "written-unread"
    return scan, stats, findings


def read_allowed(path):
    allowed = {}
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            body, _, reason = line.partition("#")
            fields = body.split()
            if not fields:
                continue
            if len(fields) != 2 or fields[1] not in ("read-unwritten", "written-unread") or not reason.strip():
                sys.exit(f"{path}:{number}: expected '<Class>::<field> <read-unwritten|written-unread>  # why'")
            allowed[fields[0]] = (fields[1], number)
    return allowed


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("root", nargs="?", default=os.path.dirname(here))
    parser.add_argument("--allow", default=None)
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--explain", default=None)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    allow_path = args.allow or os.path.join(root, "scripts", "unwired-fields.txt")
    scan, stats, findings = analyse(root)
    if args.explain:
        cls, _, name = args.explain.partition("::")
        decl = scan.fields.get(cls, {}).get(name)
        print(f"{args.explain}: declared at {decl}; finding: {findings.get(args.explain, 'none')}")
        s = stats[(cls, name)]
        for kind in ("r", "w", "zero", "other"):
            for where in s[kind]:
                print(f"  {kind:5} {':'.join(str(x) for x in where)}")
        return 0
    allowed = read_allowed(allow_path)
    bad = []
    used = set()
    for key, kind in sorted(findings.items()):
        listed = [p for p, (k, _) in allowed.items() if k == kind and fnmatch.fnmatchcase(key, p)]
        used.update(listed)
        if args.all:
            print(f"{key} {kind}{'  (listed)' if listed else ''}")
        if not listed:
            bad.append(f"{key} {kind}")
    stale = [f"{os.path.relpath(allow_path, root)}:{n}: {key} {kind} matches no finding any more"
             for key, (kind, n) in sorted(allowed.items(), key=lambda e: e[1][1]) if key not in used]
    if bad:
        print(f"{len(bad)} field(s) of the program that one side never uses (wire the other side, or list the "
              f"field with why in {os.path.relpath(allow_path, root)}):")
        for line in bad:
            print("  " + line)
    for line in stale:
        print(line)
    if bad or stale:
        return 1
    print(f"fields: {sum(len(v) for v in scan.fields.values())} checked, {len(findings)} listed with a reason")
    return 0


if __name__ == "__main__":
    sys.exit(main())
