#!/usr/bin/env python3
"""Lists the fields of the program's code that one side of the live program never uses, from the compiler's own
reading of the code, and fails on any not listed.

Usage: field-facts.py BUILD_DIR [--allow FILE] [--all] [--explain CLASS::FIELD] [--jobs N]
       field-facts.py --facts FILE... [--release-facts FILE...] [--allow FILE] [--all] [--explain CLASS::FIELD]

The build writes the facts (cmake -DKELVARIN_FIELD_FACTS=ON, clang; scripts/test.sh's sanitizer build has them
on): tools/fieldcheck's plugin runs in every compile of the program's libraries and main and writes, beside the
object, each use of a field of the program (data members, static members, namespace-scope and function-local
static variables), whether it writes or reads it and the function it stands in, and the calls between
functions (their format: tools/fieldcheck/FactsFile.h). The facts of a source that the build has not compiled
since the plugin changed (or at all) are made with a parse of the source alone (its command in
compile_commands.json; --jobs of them at once).

A use writes the field where it is assigned, incremented or given a compound assignment, where a non-const
member function is called on it (a container or an atomic is written by its non-const members and read by its
const ones; a non-const member that has a const twin, like operator[] or front, reads unless its result is
written), where it is bound to a non-const reference or pointer parameter, copied into (memcpy and its kin),
given a value in an aggregate's braces or a constructor's initialiser list, or is placement storage; it reads
the field otherwise. What a callee is handed it may read too: a field bound to a non-const reference or pointer
parameter, or whose non-const member is called, is read where the callee's body reads that parameter or its
own object (or hands it on to one that does), and written likewise only where the body writes it (a read-only
helper handed a non-const reference reads), and as a zero where the body only empties it (a queue's own
PopFront that only removes is a removal), both wherever no body of the callee is seen (a library's, a
virtual call); the standard containers' and atomics' members, assignments and the program's own appends,
clears and releases only write. The program's own containers (a class template of the program holding what its
type argument names: Engine::ListOf, Engine::ArrayOf, the kit's lists and arrays, the pools and tables) are known
by their members' names, whatever bookkeeping their bodies read: appends (Add, Append, Push, Insert, Emplace,
Prepend, Link, Allocate) write, removals (Remove, UnLink, Free, Erase, Pop, Clear, Clean, Reset, Release, Delete,
Drop) and capacity changes (Reserve, Shrink) count with the zeros, and a non-const member that hands out an
element by reference or pointer is a lookup, used as the element is. A standard map's operator[] is likewise
used as its element is (a read when only read). Pointers kept in an array, a braced list or a record (`{&a, &b}`), or stored
through an assignment, write and read what they point to; an address given to C varargs (sscanf) is written.
A pointer to a member (`&T::x`) is no use; each `.*` of its type uses every field whose pointer of that type
the live program forms. A use counts once for what it really does: the value of `a = b` used again reads nothing
of `a`; a named reference (`auto& x = field`, a range-for's `auto&` loop variable) is no use itself, and each
use of it is that use of the field; an accessor that returns a field by non-const reference or pointer hands
it out, and each caller's use of the result is that use of the field, none where the caller drops the result (the
call a statement of its own); a part written (`a.b = v`) writes the whole that holds it by value. std::move and
std::forward are the object itself; a forwarding parameter (`T&&` of a template) only passes the object on, so it
reads. A non-const structured binding's names (`for (auto& [k, v] : m_map)`) and a local pointer bound to a field
(`auto* p = &m_x`, until it is pointed elsewhere) stand for the field as a named reference does; a pointer moved
along (`m_bytes + at`) or cast points where it did. A swap (`local.swap(m_queue)`, `std::swap(a, m_queue)`, a
program container's Swap) of a field with an empty local drains it: the field is emptied (a zero) and each use of
the local is that use of the field; swapped with what a parameter refers to it is emptied and read; two fields, or
a field and a local filled first, are both read and written. `(void)name` uses nothing. Uses in the
compiler's own copy, move and default functions are none, and a copy's reads of its own record only copy. A variable
of static storage that is an object of a class of the program's own (a singleton's instance) is checked through that
class's fields. A constant container of static storage built at run time (a lookup its first use builds from a
lambda's or a call's result) is a field too; what a function builds in a local container and returns without
putting anything in is empty (a zero).

A write through a local object of a record (a local, a range-for's loop variable or a parameter taken by value,
whose class has no destructor of its own) counts for the program only where the object is used whole: read,
returned, copied, handed on, its address or a part's taken, or a member of its class called on it. Otherwise
it counts only for the reads of that same object: it answers no read of the field elsewhere (a loop that sets
parts of its by-value copies leaves the list's own elements unwritten), a read of a part it writes needs no
other writer, and where nothing reads it, it is a write nobody reads. A copy of an object the program holds
elsewhere (a parameter or a loop variable taken by value, a local copied or moved from one) that is changed (a
part set, a member called whose body writes its object) and never read whole, nor in a part, nor by a member
that reads its own object, is a finding of its own named by its line, as a dead store is; so is a part set on
such a copy that no read of the copy reads. No list holds these: change the object itself, or store the copy
back. A statement under a condition the compiler folds to a
constant it does not take (`if (kShown)` with a false `constexpr` flag, `if constexpr`, a ?:'s branch, the right
side of `false && x` or `true || x`, the body of a loop whose condition is false) counts nothing: the compiler
leaves it out. A false constant on either side of a && folds it (`if (Ready() && kShown)`: Ready runs, what the
if guards never does), as a true one on either side of a || does. Nor does anything count that follows, in its
block, an unconditional break, continue, return, goto or throw, a call of a function that does not return, or
an if whose branches all end so, up to the next label or case a jump can enter.

Live is the call graph the compiler sees, the notion the reachability check counts by too (scripts/callgraph.py
says it in full): what `main`, the initialisers and callers outside the program reach through calls,
constructions, virtual calls and taken addresses, with the destructor of every class constructed. A use counts
for the program when the function it stands in is live.

Defaults do not count as writes: what a class's own default constructor, destructor, copy or move, or
argument-less reset (Reset, Clear, Finalize ...) puts into its own fields, and what a member or variable
initialiser gives, unless it makes the value there (calls something with arguments, or a lambda) or moves it
on (`++`, `+=`); and a type's zero (`= 0`, `= false`, `= nullptr`, `= {}`, `.clear()`) wherever it is stored,
directly or through a parameter that every live call passes a zero, unless the field's default is not its
zero. A removal (a standard container's or holder's pop_front, pop_back, pop, erase, remove, remove_if, clear,
a smart pointer's or optional's reset() and release(), `= std::nullopt`, std::erase and std::erase_if, with the
begin/end range handed to it, and the program's containers' removals above) counts with the zeros: it puts no
value in, and reads only where its result is used; so does a resize to zero (`resize(0)`, a program container's
`SetCount(0)`), while a resize to any other count puts elements in. A test of a field's size or emptiness in a
condition (`if (m_queue.size() >= kMax)`, `while (!m_list.empty())`) reads what it holds only outside the functions
that put into it or take out of it: the producer's own guard reads nothing. A container's size and key tests (size,
empty, count, contains, a program container's count, GetCount, IsEmpty, Contains) are such guards wherever they
stand (the size a producer numbers its entries by), and so is a lookup that only tells whether an element is there
(`find` compared with `end()`, an iterator's lookup, a program container's Find tested as a condition,
std::find_if compared, std::any_of and its kin).

A container that grows (a standard sequence, map, set or adaptor, or one of the program's own containers) is
written only where an element is put in: an append, an insert, an emplace, a map's operator[] or try_emplace, a
resize, an assignment or copy of the whole, a default given it, a lookup of the program's own whose body puts the
element in (Engine::ArrayOf's growing operator[]). A write to an element already in it, through a lookup (`at`,
`front`, a vector's operator[], a program container's Get), an iterator (`it->second.done = 1` after `find`, `*it`),
a non-const binding (`for (auto& [k, v] : m_map)`, `auto& e = m_list[0]`) or a pointer kept (`{&m_list[i]}`), puts
nothing in: where nothing fills the container it is a read of what is there. So a container that only removals,
zeros and element writes write, and that is read, is read-unwritten; one filled whose only other uses are removals
or its filler's own guards is written-unread. A record viewed over bytes (a reinterpret_cast, or a cast of bytes
seen through `void*`) or filled by memcpy has every field written there, its bases' fields too.

An element of an array (a built-in one or std::array) indexed by a constant (a literal, an enumerator, any
constant expression) is a field of its own, `Class::field[k]`; so is each element an index that runs over
constants names: a loop's index from a constant to a constant bound by a constant step, a range-for's over a
braced list of constants or a constant array of them, either plus or minus a constant (a loop that only zeroes
the elements is a zero of the whole array). A use of the whole array (an index computed, the array handed on,
iterated, copied or viewed) is that use of every element: a computed write writes every element, a computed
read reads every element. An array indexed by an accessor's integer parameter is used, for
each live call that passes a constant there, at that element (a constant past the array's bound names none of it);
a caller that hands on its own integer parameter unchanged passes what its own callers pass there, to any depth
(`AddWord(game, kTotal, v)` over `AddReportWord` and `SetReportWord`), and an index that runs over constants
passes each; a call passing anything else, or the accessor's address taken, uses the whole array, or only the
elements between two constants where the use stands under conditions that keep the index there
(`if (kind >= 0 && kind < kKinds) m_words[kKindAt + kind] = v`: an if's, a ?:'s or a &&'s). The array is checked with the uses of all its elements; where it
as a whole has no finding, each element is checked with its own uses and the whole array's.

The places of an array that a record's accessors reach at constant offsets (a byte record's `U32(4)` and
`PutU8(31, v)`, through `m_bytes[at]`, or `m_bytes + at` handed to a load, a store or a copy with its count) are
fields of their own where the accessor is called on a record that derives from the array's:
`GPPacketDataGuild::m_bytes[31]`, its record and offset. Each use of a place reaches as far as its call does (a
4-byte load, the count the caller passes; a write of a width not known to the array's end), and a use of the
whole array through such a record (its bytes handed out and written or read, the record viewed over bytes) is
a use of every place of it, and so is a pointer to the record (or to an array of them) copied out as bytes
(memcpy's source, `const void*` beside a count no smaller than the record), or laid over a buffer so as to be
written (a packet's slot, whose bytes are read where the packet's are): a read of every place. A place is
read-unwritten where no write through a related record (itself, one it
derives from, one that derives from it) reaches its bytes, nor a write of the whole array; written-unread where
no read does.

The build judged is the one players run as well as the one the tests run: each source's facts are read again
from a parse with the release build's definitions (NDEBUG, so what an assertion does is not done) and the
predefined macros of the compiler that builds it (scripts/build.sh release: CMake's default, CXX or c++, GCC
here) in the program's own files, so that `#if defined(__clang__)` keeps there what that compiler keeps (the
system's headers keep the parser's own, the only ones it can parse them with); a finding of either build counts
(one of the release build alone is named as such).

Findings are printed as `<Class>::<field> <read-unwritten|written-unread>` (a place as `<Record>::<field>[k]`),
in the list's format
(scripts/unwired-fields.txt by default; one line a field, no patterns); --all prints every finding, listed ones
included. A line whose reason names no function, field or class of the program, or calls a function unreached
(or a class never constructed) that the program reaches, fails too (scripts/reasons.py).
"""

import argparse
import os
import re
import sys
from collections import defaultdict

import callgraph
import reasons

HERE = os.path.dirname(os.path.abspath(__file__))
# The first flag of a variable of static storage: a static member, a namespace-scope or a function-local one.
VARIABLE = ("s", "n", "l")


class Facts(callgraph.Graph):
    def __init__(self):
        super().__init__()
        self.fields = {}  # key -> (name, record, held, flags)
        self.uses = set()  # (field, function, kind, value, default, where, element)
        self.growable = set()  # containers that grow: filled only where an element is put in
        self.views = set()  # (function, record, z|v, the record with its template arguments)
        self.record_names = {}  # a record with its template arguments -> its name
        self.handouts = defaultdict(set)  # function -> fields it hands out by non-const reference or pointer
        self.passes = defaultdict(set)  # function -> {(function whose result it hands out, virtual)}
        self.through = set()  # (caller, accessor, virtual, kind, value, where, element): a use of what a call
        # hands out
        self.member_pointers = defaultdict(set)  # member pointer type -> {(field, function forming it)}
        self.member_uses = set()  # (function, member pointer type, kind, where): a `.*` use
        self.slot_reads = set()  # (function, slot): it reads its own object (t) or reference parameter k
        self.slot_writes = set()  # (function, slot): it writes (or may write) what it is handed there
        self.slot_zeroes = set()  # (function, slot): it empties what it is handed there (a removal, a clear)
        self.guards = set()  # (field, function, where): a test of the field's size or emptiness
        self.param_elements = set()  # (array, function, k, kind, value, default, where, size, offset, bounds,
        # width): indexed by parameter k plus the offset, kept between the bounds (low, high) by the conditions
        # there, that many elements from there
        self.constants = defaultdict(set)  # (callee, k) -> {(caller, constant or "-", the record called on)}
        self.slot_passes = defaultdict(set)  # (function, slot) -> {(callee, slot)}: read where the callee reads
        self.copies = []  # (function, where, name, type, a part read, [(kind, callee, member or part, where)]):
        # a local copy changed and never read whole

    def read(self, path):
        local = {}

        def value_of(v):
            # b<callee>.<slot>: written through a callee's reference or object, read where it reads that.
            if v[:1] in ("b", "B"):
                callee, _, slot = v[1:].partition(".")
                return f"{v[0]}{local[callee]}.{slot}" if callee in local else ("v" if v[0] == "b" else "m")
            return v

        def element_of_use(rest):
            # e: an element already in a container; e<m>: one the program's lookup m handed out.
            if not rest or not rest[0].startswith("e"):
                return None
            m = rest[0][1:]
            return local.get(m, -1) if m else -1
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                p = line.rstrip("\n").split("\t")
                kind = p[0]
                if self.take(p, local):
                    continue
                if kind == "d":
                    if len(p) > 6 and p[6] == "g":
                        self.growable.add(p[1])
                    # A variable's own unit knows its initialiser; one that only declares it does not.
                    if p[5].endswith("e"):
                        self.fields.setdefault(p[1], (p[2], p[3], p[4], p[5]))
                    elif self.fields.get(p[1], ("", "", "", "e"))[3].endswith("e"):
                        self.fields[p[1]] = (p[2], p[3], p[4], p[5])
                elif kind == "u":
                    if p[2] in local:
                        self.uses.add((p[1], local[p[2]], p[3], value_of(p[4]), p[5], p[6], element_of_use(p[7:])))
                elif kind == "k":
                    if p[2] in local:
                        self.member_pointers[p[3]].add((p[1], local[p[2]]))
                elif kind == "K":
                    if p[1] in local:
                        self.member_uses.add((local[p[1]], p[2], p[3], p[4]))
                elif kind == "P":
                    if p[1] in local:
                        self.slot_reads.add((local[p[1]], p[2]))
                elif kind == "W":
                    if p[1] in local:
                        self.slot_writes.add((local[p[1]], p[2]))
                elif kind == "Z":
                    if p[1] in local:
                        self.slot_zeroes.add((local[p[1]], p[2]))
                elif kind == "g":
                    if p[2] in local:
                        self.guards.add((p[1], local[p[2]], p[3]))
                elif kind == "E":
                    if p[2] in local:
                        self.param_elements.add((p[1], local[p[2]], int(p[3]), p[4], value_of(p[5]), p[6], p[7],
                                                 int(p[8]), int(p[9]),
                                                 (int(p[10]), int(p[11])) if p[10] != "-" else None, p[12]))
                elif kind == "L":
                    if p[1] in local:
                        changes = []
                        for item in p[6:]:
                            what, _, at = item.rpartition("@")
                            change, _, rest = what.partition(":")
                            callee = None
                            if change == "c":
                                number, _, rest = rest.partition(":")
                                callee = local.get(number)
                            changes.append((change, callee, rest, at))
                        self.copies.append((local[p[1]], p[2], p[3], p[4], p[5] == "r", changes))
                elif kind == "I":
                    if p[1] in local and p[2] in local:
                        self.constants[(local[p[2]], int(p[3]))].add(
                            (local[p[1]], p[4], p[5] if p[5] != "-" else None,
                             tuple(int(b) for b in p[6].split(":")) if len(p) > 6 else None))
                elif kind == "R":
                    self.record_names[p[1]] = p[2]
                elif kind == "C":
                    if p[1] in local and p[3] in local:
                        self.slot_passes[(local[p[1]], p[2])].add((local[p[3]], p[4]))
                    elif p[1] in local:
                        self.slot_reads.add((local[p[1]], p[2]))
                        self.slot_writes.add((local[p[1]], p[2]))
                elif kind == "x":
                    if p[1] in local:
                        self.views.add((local[p[1]], p[2], p[3], p[4]))
                elif kind == "h":
                    if p[1] in local:
                        self.handouts[local[p[1]]].add(p[2])
                elif kind in ("H", "V"):
                    if p[1] in local and p[2] in local:
                        self.passes[local[p[1]]].add((local[p[2]], kind == "V"))
                elif kind in ("t", "T"):
                    if p[1] in local and p[2] in local:
                        self.through.add((local[p[1]], local[p[2]], kind == "T", p[3], value_of(p[4]), p[5],
                                          element_of_use(p[7:]), p[6] if p[6] != "-" else None))


def element_of(key):
    """(the array's key, "[k]") for a use of one element indexed by a constant, else (key, "")."""
    if key.endswith("]") and "[" in key:
        at = key.rindex("[")
        return key[:at], key[at:]
    return key, ""


def analyse(facts):
    overriders = facts.overriders
    live = facts.live()

    # Fields that only some unit declares (extern) and none defines are not the program's.
    for key in list(facts.fields):
        if facts.fields[key][3].endswith("e"):
            del facts.fields[key]

    # What a call of an accessor hands out is used as the caller uses the call's result.
    handed = {}

    def handed_out(f, path=()):
        if f in handed:
            return handed[f]
        if f in path:
            return set()
        out = set(facts.handouts.get(f, ()))
        for g, virtual in facts.passes.get(f, ()):
            for h in [g] + (sorted(overriders(g)) if virtual else []):
                out |= handed_out(h, path + (f,))
        if not path:
            handed[f] = out
        return out

    # The records of the program with their template arguments, and those they derive from. The places of an
    # array that a record's accessors reach (a byte record's offsets) are that record's: a field of their own
    # for each record that derives from the array's, as the record the accessor is called on shows.
    ancestors = callgraph.ancestry(facts.bases)

    def related(a, b):
        """One record is the other, or derives from it: what one's accessors reach, the other's object holds.
        None stands for the record that declares the array, which every record holding it derives from."""
        return a is None or b is None or a == b or a in ancestors(b) or b in ancestors(a)

    owner_of = {key: record for key, (_, record, _, _) in facts.fields.items()}

    def place_record(field, record):
        """Whether a use of the field through an object of the record is of that record's own places: a record
        that derives from the one that declares the field (or an instance of its template)."""
        if record is None or record.split("<", 1)[0] == owner_of.get(field):
            return False
        return any(r.split("<", 1)[0] == owner_of.get(field) for r in ancestors(record))

    places = defaultdict(list)  # field -> [(record, offset, width, function, kind, value, default, where)]
    place_wholes = defaultdict(list)  # field -> [(record, function, kind, value, default, where)]

    uses = set(facts.uses)
    for caller, callee, virtual, kind, value, where, element, record in facts.through:
        for target in [callee] + (sorted(overriders(callee)) if virtual else []):
            for field in handed_out(target):
                if place_record(field, record):
                    place_wholes[field].append((record, caller, kind, value, "-", where))
                else:
                    uses.add((field, caller, kind, value, "-", where, element))

    # A `.*` use is a use of every field whose pointer of that type a live function forms.
    for func, type_, kind, where in facts.member_uses:
        for field, former in facts.member_pointers.get(type_, ()):
            if former in live:
                uses.add((field, func, kind, "v", "-", where, None))

    # An array indexed by an accessor's integer parameter: the element each live caller's constant names, the
    # whole array where a caller passes anything else or the accessor is reached otherwise (its address, a
    # caller outside the program). A caller that hands on its own parameter passes what its callers pass
    # there, to any depth.
    called_directly = defaultdict(set)
    for caller in live:
        for callee, _, _ in facts.calls.get(caller, ()):
            called_directly[callee].add(caller)
    taken = {g for f in live for g in facts.addresses.get(f, ())}
    passed_memo = {}

    def passed_values(func, k, path=()):
        """(the constants the live calls of func pass at parameter k, each with the record it is called on and
        the caller that calls func; the records of the calls that pass anything else, None for a call from
        outside what the facts show)."""
        key = (func, k)
        if key in passed_memo:
            return passed_memo[key]
        if key in path:
            return set(), set()  # handed round a cycle: only what enters it from outside
        passed = [(c, v, r, b) for c, v, r, b in facts.constants.get(key, ()) if c in live]
        callers = called_directly.get(func, set())
        constants, wholes = set(), set()
        if func in taken or func in facts.roots or not passed or callers - {c for c, _, _, _ in passed}:
            wholes.add(None)
        for caller, v, record, bounds in passed:
            if v == "-":
                wholes.add(record)
            elif v.startswith("p"):
                # The record its own callers call it on, where they show one; plus what the caller adds; where
                # the caller is handed anything, the bounds its conditions keep it in.
                j, plus = re.fullmatch(r"p(\d+)([+-]\d+)?", v).groups()
                plus = int(plus or 0)
                more, other = passed_values(caller, int(j), path + (key,))
                constants |= {(c + plus, r or record, caller) for c, r, _ in more}
                if other and bounds is not None and bounds[1] - bounds[0] < 4096:
                    constants |= {(b + plus, r or record, caller) for b in range(bounds[0], bounds[1] + 1)
                                  for r in other}
                elif other:
                    wholes |= {r or record for r in other}
            else:
                constants.add((int(v), record, caller))
        if not path:
            passed_memo[key] = (constants, wholes)
        return constants, wholes

    def width_of(width, func, caller):
        """The elements a use reaches from its place: a count, what the caller passes at the accessor's parameter
        (p<j>: the largest constant it passes there), None where that is not known."""
        if width.isdigit():
            return int(width)
        if width.startswith("p") and caller is not None:
            passed = [v for c, v, _, _ in facts.constants.get((func, int(width[1:])), ()) if c == caller]
            if passed and all(v.lstrip("-").isdigit() for v in passed):
                return max(int(v) for v in passed)
        return None

    for field, func, k, kind, value, default, where, size, offset, bounds, width in facts.param_elements:
        constants, wholes = passed_values(func, k)
        # A use under conditions that keep the index between two constants uses those elements at most.
        if wholes and bounds is not None and bounds[1] - bounds[0] < 4096:
            constants = constants | {(v, r, None) for v in range(bounds[0], bounds[1] + 1) for r in wholes}
            wholes = set()
        for record in wholes:
            if place_record(field, record):
                place_wholes[field].append((record, func, kind, value, default, where))
            else:
                uses.add((field, func, kind, value, default, where, None))
        # A constant that names no element of the array (an accessor's bound test refuses it) uses none.
        for c, record, caller in sorted(constants, key=lambda e: (e[0], str(e[1]), str(e[2]))):
            v = c + offset
            if size and not 0 <= v < size:
                continue
            if place_record(field, record):
                places[field].append((record, v, width_of(width, func, caller), func, kind, value, default, where))
            else:
                uses.add((field + f"[{v}]", func, kind, value, default, where, None))

    # Parameters that every live call passes a zero.
    zero_only = {}
    for caller in live:
        for callee, args, virtual in facts.calls.get(caller, ()):
            targets = [callee] + (sorted(overriders(callee)) if virtual else [])
            for t in targets:
                for k, a in enumerate(args):
                    zero_only[(t, k)] = zero_only.get((t, k), True) and a == "z"

    # Does a function read what a reference parameter (or its own object) is handed? Where its body is seen,
    # when the body reads it or hands it to a callee that does; elsewhere it may.
    # Likewise whether it writes it: a helper handed a non-const reference that only reads it reads.
    def slot_search(direct, memo, unseen=True):
        def search(f, slot, path=()):
            key = (f, slot)
            if key in memo:
                return memo[key]
            if key in path:
                return False
            found = (unseen and f not in facts.bodies) or key in direct
            if not found:
                found = any(search(g, k, path + (key,)) for g, k in sorted(facts.slot_passes.get(key, ())))
            if not path or found:
                memo[key] = found
            return found
        return search

    reads_slot = slot_search(facts.slot_reads, {})
    writes_slot = slot_search(facts.slot_writes, {})
    zeroes_slot = slot_search(facts.slot_zeroes, {}, unseen=False)

    def resolved(kind, value):
        # B: through a pointer, which a callee that reads through it keeps to use both ways (no default).
        if value[:1] in ("b", "B"):
            callee, _, slot = value[1:].partition(".")
            reads = reads_slot(int(callee), slot)
            if "r" in kind and not reads:
                kind = kind.replace("r", "")
            writes = writes_slot(int(callee), slot)
            zeroes = not writes and zeroes_slot(int(callee), slot)
            if "w" in kind and not writes and not zeroes:
                kind = kind.replace("w", "") or ("r" if reads else "")
            # A member or helper that only takes out (a removal, a clear of the program's own queue) empties.
            value = "z" if zeroes else "m" if value[0] == "B" and reads else "v"
        return kind, value

    # q: a read of a local copy's part that a write of the same copy answers: a read that needs no writer.
    # local: a write of a local copy that no other object reads: a write that answers no read elsewhere.
    stats = defaultdict(lambda: {"r": [], "q": [], "w": [], "local": [], "zero": [], "other": []})
    nonzero_default = set()
    by_number = {n: name for name, n in facts.names.items()}
    for key, (_, _, _, flags) in facts.fields.items():
        if flags.lstrip("sln-")[:1] in ("c", "m"):
            nonzero_default.add(key)
    # A use through a lookup of the program's own container is of an element already in it unless the lookup
    # puts the element in: its body (or what it calls on its own object) writes a field (a growing index).
    field_writers = {func for _, func, kind, _, _, _, _ in facts.uses if "w" in kind}
    puts_in_memo = {}

    def puts_in(m, path=()):
        if m in puts_in_memo:
            return puts_in_memo[m]
        found = m in field_writers or any(
            slot == "t" and g not in path and puts_in(g, path + (m,)) for g, slot in facts.slot_passes.get((m, "t"), ()))
        if not path:
            puts_in_memo[m] = found
        return found

    def is_element(element):
        return element is not None and (element < 0 or not puts_in(element))

    resolved_uses = []
    for field, func, kind, value, default, where, element in sorted(uses, key=lambda u: u[:6] + (str(u[6]),)):
        kind, value = resolved(kind, value)
        if kind:
            resolved_uses.append((field, func, kind, value, default, where,
                                  is_element(element) and field in facts.growable))

    def put_in(func, value):
        if value.startswith("p"):
            return not zero_only.get((func, int(value[1:])))
        return value != "z"

    # A container is filled only where an element is put in (an append, an insert, an assignment of the whole,
    # a default given it, by any live function): a write to an element already in it (through a lookup, an
    # iterator, a binding, a kept pointer) puts nothing in, so where nothing fills the container it only uses
    # what is there.
    filled = {field for field, func, kind, value, _, _, element in resolved_uses
              if func in live and "w" in kind and not element and put_in(func, value)}
    resolved_uses = [(field, func, "r" if element and field not in filled else kind, value, default, where,
                      element) for field, func, kind, value, default, where, element in resolved_uses]
    # A test of a field's size or emptiness, or a lookup that only tells whether an element is there, reads
    # what it holds, except in a function that itself puts in or takes out (the producer's guard).
    fills = {(field, func) for field, func, kind, _, _, _, element in resolved_uses if "w" in kind and not element}
    for field, func, where in sorted(facts.guards):
        if (field, func) not in fills:
            resolved_uses.append((field, func, "r", "-", "-", where, False))
    def account(s, field, func, kind, value, default, where):
        """Counts one use in a field's stats: a read, a write, a zero, a default, or none of the program's."""
        place = (where, by_number.get(func, "?"))
        if func not in live:
            s["other"].append(place + (kind, "uncalled"))
            return
        if kind == "q":
            s["q"].append(place)
            return
        if kind == "l":
            s["local"].append(place)
            return
        if "r" in kind:
            s["r"].append(place)
        if "w" not in kind:
            return
        if value.startswith("p"):
            value = "z" if zero_only.get((func, int(value[1:]))) else "v"
        if default == "d":
            if value == "m":
                s["w"].append(place)
            else:
                s["other"].append(place + (kind, "default"))
                if value == "c":
                    nonzero_default.add(field)
        elif value == "z":
            s["zero"].append(place)
        else:
            s["w"].append(place)

    for field, func, kind, value, default, where, element in resolved_uses:
        account(stats[field], field, func, kind, value, default, where)

    # A record viewed over bytes, or copied into by memcpy, has every field written there, its bases' too (and
    # the fields of the records it holds); the places of its bases' arrays that are its own are its.
    fields_of = defaultdict(list)
    for key, (_, record, held, flags) in facts.fields.items():
        if flags[:1] not in VARIABLE:
            fields_of[record].append((key, held))
    viewed = defaultdict(set)
    for func, record, how, type_ in facts.views:
        if func in live:
            for base in sorted(ancestors(type_)):
                # Seen as bytes, a record reads the places of its arrays (its other fields, as any object's,
                # where each is read).
                if how != "r":
                    viewed[base.split("<", 1)[0]].add((how, by_number.get(func, "?")))
                for key, _ in fields_of.get(base.split("<", 1)[0], ()):
                    if key in places or key in place_wholes:
                        if how != "r":
                            place_wholes[key].append((type_, func, "w", "z" if how == "z" else "v", "-",
                                                      "(viewed whole)"))
                        # Read as bytes, or laid over a buffer the program fills (what it writes there is read
                        # where the buffer is).
                        if how in ("r", "m"):
                            place_wholes[key].append((type_, func, "r", "-", "-", "(read whole)"))
    seen = set()
    todo = [(r, z, f) for r, zs in viewed.items() for z, f in sorted(zs)]
    while todo:
        record, zero, func = todo.pop()
        if (record, zero) in seen:
            continue
        seen.add((record, zero))
        for key, held in fields_of.get(record, ()):
            s = stats[key]
            if zero == "z":
                s["zero"].append(("(cleared whole)", record, func))
            elif not s["w"]:
                s["w"].append(("(viewed whole)", record, func))
            if held != "-":
                todo.append((held, zero, func))

    # The places' uses, counted as the fields' are: each with its record, place and width.
    place_uses = defaultdict(list)  # field -> [(record, offset or None for the whole, width, stats of the use)]
    for field, found in places.items():
        for record, offset, width, func, kind, value, default, where in found:
            kind, value = resolved(kind, value)
            if kind:
                one = {"r": [], "q": [], "w": [], "local": [], "zero": [], "other": []}
                account(one, field, func, kind, value, default, where)
                place_uses[field].append((record, offset, width, one))
    for field, found in place_wholes.items():
        for record, func, kind, value, default, where in found:
            kind, value = resolved(kind, value)
            if kind:
                one = {"r": [], "q": [], "w": [], "local": [], "zero": [], "other": []}
                if where == "(read whole)":
                    one["r"].append((where, record, by_number.get(func, "?")))
                elif where == "(viewed whole)":
                    one["zero" if value == "z" else "w"].append((where, record, by_number.get(func, "?")))
                else:
                    account(one, field, func, kind, value, default, where)
                place_uses[field].append((record, None, None, one))

    for key, s in stats.items():
        if s["zero"] and (key in nonzero_default or element_of(key)[0] in nonzero_default):
            s["w"].extend(s["zero"])
            s["zero"] = []

    # An element of an array used with a constant index is a field of its own; a use of the whole array (an index
    # computed, the array handed on or copied) is a use of every element. The array is checked with the uses of
    # all its elements, and its elements one by one where the array as a whole has no finding.
    elements = defaultdict(list)
    for key in stats:
        whole, index = element_of(key)
        if index:
            elements[whole].append(key)

    def merged(keys):
        s = {"r": [], "q": [], "w": [], "local": [], "zero": [], "other": []}
        for key in keys:
            for kind in s:
                s[kind].extend(stats[key][kind])
        return s

    def finding(s):
        if s["r"] and not s["w"]:
            return "read-unwritten"
        if not s["r"] and not s["q"] and (s["zero"] or s["local"] or any(w[0] != "(viewed whole)" for w in s["w"])):
            return "written-unread"
        return None

    def place_findings(key, name, size):
        """The findings of the places of an array that its records' accessors reach: a place read where no
        write of a related record (itself, one it derives from or one deriving from it) reaches, nor a write
        of the whole array there; one written where no read of a related record reaches, nor a read of the
        whole. A use whose width is not known reaches one element when it reads, to the array's end when it
        writes."""
        out = {}
        whole = stats[key]
        by_place = defaultdict(list)
        for record, offset, width, one in place_uses[key]:
            if offset is not None:
                by_place[(record, offset)].append((width, one))
        field_name = name.rpartition("::")[2]
        for (record, offset), here in sorted(by_place.items(), key=lambda e: (e[0][0] or "", e[0][1])):
            s = {"r": [], "q": [], "w": [], "local": [], "zero": [], "other": []}
            for _, one in here:
                for kind in s:
                    s[kind].extend(one[kind])
            read_end = offset + max((w or 1) for w, one in here if one["r"] or one["q"]) if s["r"] or s["q"] else offset + 1
            write_end = offset + max(((w or (size - offset if size else 1)) for w, one in here
                                      if one["w"] or one["zero"] or one["local"]), default=1)

            def reaches(kind, start, end):
                for r, at, width, one in place_uses[key]:
                    if not one[kind] or not related(r, record):
                        continue
                    if at is None:
                        return True
                    stop = at + (width or (size - at if size and kind in ("w", "zero") else 1))
                    if at < end and start < stop:
                        return True
                return bool(whole[kind])

            owner = name.rpartition("::")[0]
            label = f"{facts.record_names.get(record, record) if record else owner}::{field_name}[{offset}]"
            checked[label] = s
            # A reason may name the record's array so.
            facts.field_names.add(element_of(label)[0])
            if s["r"] and not reaches("w", offset, read_end):
                out[label] = "read-unwritten"
            elif (s["w"] and any(w[0] != "(viewed whole)" for w in s["w"]) or s["zero"] or s["local"]) and \
                    not reaches("r", offset, write_end) and not reaches("q", offset, write_end):
                out[label] = "written-unread"
        return out

    checked = {}
    findings = set()
    for key, (name, _, held, flags) in facts.fields.items():
        # A variable of static storage that is an object of a class of the program's own (a singleton's
        # instance) is checked through that class's fields.
        if flags[:1] in VARIABLE and held != "-":
            continue
        s = checked[key] = merged([key] + elements.get(key, []))
        for _, _, _, one in place_uses.get(key, ()):
            for kind in s:
                s[kind].extend(one[kind])
        kind = finding(s)
        if kind:
            findings.add((name, kind))
        if key in place_uses:
            # Its elements named by constants elsewhere are places of the record that declares it.
            for part in elements.get(key, []):
                place_uses[key].append((None, int(element_of(part)[1][1:-1]), 1, stats[part]))
        for part in sorted(elements.get(key, [])) if key not in place_uses else ():
            s = checked[part] = merged([part, key])
            part_kind = finding(s)
            if part_kind and not kind:
                findings.add((name + element_of(part)[1], part_kind))
        if key in place_uses and not kind:
            size = next((size for f, _, _, _, _, _, _, size, _, _, _ in facts.param_elements if f == key), 0)
            for label, place_kind in place_findings(key, name, size).items():
                findings.add((label, place_kind))
    return checked, findings, live, dropped_copies(facts, live, reads_slot, writes_slot, zeroes_slot)


def line_of(where):
    """`file:line` of a `file:line:col` place."""
    return where.rsplit(":", 1)[0] if where.count(":") >= 2 else where


def dropped_copies(facts, live, reads_slot, writes_slot, zeroes_slot):
    """The local copies a live function changes (a part set, a member called that writes it) and never reads
    whole, returns, copies or hands on: a copy none of whose parts is read, or a part set on a copy that no
    read of the copy reads. A member called on it that reads its own object (or whose body is not seen) reads
    the copy. Each a line of text, named by its place."""
    out = set()
    for func, where, name, type_, read, changes in facts.copies:
        if func not in live:
            continue
        if any(kind == "c" and (callee is None or reads_slot(callee, "t")) for kind, callee, _, _ in changes):
            continue
        here = line_of(where)
        if read:
            for kind, _, part, at in changes:
                if kind == "w":
                    out.add(f"{line_of(at)}: {name}.{part} is set on a copy ({type_}, {here}) that never reads it")
            continue
        done = []
        for kind, callee, part, at in changes:
            at_line = at.rsplit(":", 2)[-2] if at.count(":") >= 2 else at
            if kind in ("w", "W"):
                done.append(f"{part} set at :{at_line}")
            elif kind == "s" or (kind == "c" and (writes_slot(callee, "t") or zeroes_slot(callee, "t"))):
                done.append(f"{part} at :{at_line}")
        if done:
            out.add(f"{here}: {name} ({type_}), a copy, is changed ({', '.join(done)}) and never read, returned, "
                    f"stored back or handed on")
    return out


# A reason shared with another line names it: `(same reason as Class::field)`.
SAME_REASON = re.compile(r"\(same reason as (\S+)\)")


def read_allowed(path):
    allowed = {}
    shared = []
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
            whole, index = element_of(fields[0])
            if any(c in whole for c in "*?[") or not re.fullmatch(r"(\[\d+\])?", index):
                sys.exit(f"{path}:{number}: one line a field: '{fields[0]}' is a pattern")
            # A reason says why in words: a type or a fragment ("u8", "string") says nothing.
            same = SAME_REASON.fullmatch(reason.strip())
            if same:
                shared.append((number, same.group(1)))
            elif len(reason.split()) < 4 or reason.strip().startswith("(same"):
                sys.exit(f"{path}:{number}: '{reason.strip()}' says nothing of why: give the reason in words (four or "
                         f"more), or '(same reason as <Class>::<field>)' naming a line that gives it")
            allowed[fields[0]] = (fields[1], number, bool(same), reason.strip())
    for number, name in shared:
        if allowed.get(name, (None, 0, True))[2]:
            sys.exit(f"{path}:{number}: '(same reason as {name})' names no line that gives its own reason")
    return {name: (kind, number, why) for name, (kind, number, same, why) in allowed.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?")
    parser.add_argument("--facts", nargs="+", default=None, help="facts files to read instead of a build's")
    parser.add_argument("--allow", default=os.path.join(HERE, "unwired-fields.txt"))
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--explain", default=None)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--release-facts", nargs="+", default=None,
                        help="with --facts: the same sources' facts with the release build's definitions")
    args = parser.parse_args()

    # The sanitizer build's facts and the release build's (what players run): a finding in either counts.
    if args.facts:
        builds = {"sanitizer": args.facts}
        if args.release_facts:
            builds["release"] = args.release_facts
    elif args.build:
        builds = callgraph.current_facts(args.build, args.jobs, "field-facts")
    else:
        sys.exit("field-facts: give a build folder or --facts")

    judged = {}
    builds_of = defaultdict(set)  # finding -> the builds that have it
    copies_of = defaultdict(set)  # a copy changed and dropped -> the builds that have it
    for build, files in builds.items():
        facts = Facts()
        for path in files:
            facts.read(path)
        judged[build] = (facts,) + analyse(facts)
        for finding in judged[build][2]:
            builds_of[finding].add(build)
        for copy in judged[build][4]:
            copies_of[copy].add(build)
    findings = set(builds_of)
    facts = judged["sanitizer"][0]

    def label(name, kind):
        return f"{name} {kind}" + ("  (the release build only)" if builds_of[(name, kind)] == {"release"} else "")

    if args.explain:
        name, index = element_of(args.explain)
        for build, (facts, stats, build_findings, _, _) in judged.items():
            if args.explain in stats:
                # A place of a record's array.
                kind = sorted(k for n, k in build_findings if n == args.explain)
                print(f"{args.explain}: a place of its record; finding in the {build} build: {', '.join(kind) or 'none'}")
                for kind in ("r", "q", "w", "local", "zero", "other"):
                    for where in stats[args.explain][kind]:
                        print(f"  {kind:5} {' '.join(str(x) for x in where)}")
                continue
            keys = [k + index for k, v in facts.fields.items() if v[0] == name and k + index in stats]
            for key in keys:
                kind = sorted(k for n, k in build_findings if n == args.explain)
                print(f"{args.explain}: declared at {key}; finding in the {build} build: {', '.join(kind) or 'none'}")
                s = stats[key]
                for kind in ("r", "q", "w", "local", "zero", "other"):
                    for where in s[kind]:
                        print(f"  {kind:5} {' '.join(str(x) for x in where)}")
            if not keys:
                print(f"{args.explain}: no such field in the {build} build")
        return 0

    allowed = read_allowed(args.allow)
    bad, used = [], set()
    for name, kind in sorted(findings):
        listed = [name] if allowed.get(name, (None,))[0] == kind else []
        used.update(listed)
        if args.all:
            print(f"{label(name, kind)}{'  (listed)' if listed else ''}")
        if not listed:
            bad.append(label(name, kind))
    stale_lines = [f"{args.allow}:{n}: {key} {kind} matches no finding any more"
                   for key, (kind, n, _) in sorted(allowed.items(), key=lambda e: e[1][1]) if key not in used]
    # A reason's names hold: each names a function, field or class of the program, and one it calls unreached
    # (or never constructed) is so, in each build.
    problems = {}
    for build_facts, _, _, build_live, _ in judged.values():
        program = reasons.Program(build_facts, build_live, callgraph.demangled_names(build_facts))
        for key, (kind, n, why) in allowed.items():
            for problem in reasons.stale(why, program):
                problems.setdefault((n, key, problem), None)
    stale_lines += [f"{args.allow}:{n}: {key}: {problem}" for n, key, problem in sorted(problems)]
    if bad:
        print(f"{len(bad)} field(s) of the program that one side never uses (wire the other side, or list the "
              f"field with why in {args.allow}):")
        for line in bad:
            print("  " + line)
    for line in stale_lines:
        print(line)
    # A copy changed and dropped is a fault where it stands, as a dead store is: no list holds it.
    dropped = [copy + ("  (the release build only)" if copies_of[copy] == {"release"} else "")
               for copy in sorted(copies_of)]
    if dropped:
        print(f"{len(dropped)} change(s) of a local copy that nothing reads (change the object itself, or store "
              f"the copy back):")
        for line in dropped:
            print("  " + line)
    if bad or stale_lines or dropped:
        return 1
    print(f"fields: {len(facts.fields)} checked, {len(findings)} listed with a reason")
    return 0


if __name__ == "__main__":
    sys.exit(main())
