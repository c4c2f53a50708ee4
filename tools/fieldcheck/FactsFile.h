// The facts file: what one translation unit does with the program's fields, which scripts/field-facts.py
// joins over every unit. This is the one statement of its format; FactsFile writes every line of it.
//
// Tab-separated text, one fact a line:
//   f <n> <function>                  function number n (mangled name; @file for internal linkage)
//   d <field> <name> <record> <held record> <flags> [g]
//                                     a field: its key (file:line:col and its name), Class::name, the record
//                                     that declares it, the record it holds by value (or -), flags (s static,
//                                     n namespace scope, l function-local; z/c/m its initialiser's value; e
//                                     only declared here); g: a container that grows (a standard sequence,
//                                     map or set, one of the program's own), filled only where an element
//                                     is put in
//   u <field>[<k>] <n> <r|w|rw|q|l> <value> <d|-> <file:line:col> [e]
//                                     a use in function n; [k]: of element k of an array, indexed by a
//                                     constant (a use without it is of the whole array: of every element);
//                                     q: a read of a part of a local copy that a write of the same copy
//                                     answers, l: a write of a part of a local copy that only reads of that
//                                     copy can see (the copy never used whole);
//                                     value of a write: z zero (a removal too), c constant, m made by a call
//                                     or moved on (`+=`, `++`), p<k> parameter k, v anything else; d: a
//                                     default (constructor, reset); e: of a container's element already in
//                                     it (through a lookup, an iterator, a binding or a kept pointer), which
//                                     puts nothing in; e<m>: handed out by the program's lookup m, which puts
//                                     the element in where its body writes its own object (a growing index)
//   c <n> <m> <args>                  n calls m; args: per parameter z (a zero is passed) or -
//   v <n> <m> <args>                  n calls m virtually (every override of m answers)
//   a <n> <m>                         n takes the address of m
//   o <m> <base>                      m overrides base
//   x <n> <record> <z|v|m|r> <type>   n writes a whole record of this type over bytes (a view, memcpy,
//                                     memset; z: zeroes; m: a view through which it may be written, whose
//                                     bytes are read where the buffer under it is), its bases' fields too, or
//                                     reads it whole (r: a
//                                     pointer to it handed as `const void*` beside a count no smaller than
//                                     it, its bytes copied out); type: the record with its template
//                                     arguments, as R names it
//   r <n>                             n is a root: called from outside the program's code
//   h <n> <field>                     n hands the field out by non-const reference or pointer
//   H <n> <m>, V <n> <m>              n hands out what m hands out (V: m called virtually)
//   t <n> <m> <r|w|rw> <value> <file:line:col> <record> [e], T ...
//                                     n uses what m hands out so (T: m called virtually), m a member called
//                                     on an object of that record (as R names it; - for none); e: an element
//                                     of it, as in u
//   B <n>                             n's body is seen here
//   P <n> <slot>                      n reads what it is handed in slot: t its own object, k its reference or
//                                     pointer parameter k
//   C <n> <slot> <m> <slot>           n hands what its slot holds to m's slot: read where m reads that
//   k <field> <n> <type>              n forms a pointer to the field (`&T::x`) of that member pointer type
//   K <n> <type> <r|w|rw> <file:line:col>
//                                     n uses a pointer to member of that type (`.*`, `->*`)
//   W <n> <slot>                      n writes (or may write) what it is handed in slot (as P); a write's
//                                     value b<m>.<slot> or B<m>.<slot> writes only where m writes that slot
//   Z <n> <slot>                      n empties what it is handed in slot (a removal, a clear): with no W
//                                     for it there, a write's value b<n>.<slot> is a zero
//   g <field> <n> <file:line:col>     n tests the field's size or emptiness, or looks an element up only to
//                                     see whether it is there: a read of what it holds only where n does not
//                                     itself put in or take out
//   E <field> <n> <k> <r|w|rw> <value> <d|-> <file:line:col> <size> <offset> <low|-> <high|-> <width>
//                                     a use in function n of the element of the array indexed by n's integer
//                                     parameter k (plus offset): of element c + offset for each live call
//                                     that passes the constant c there (one that names no element of the
//                                     array's size uses none), for any other of the whole array, or of the
//                                     elements low + offset to high + offset where the use stands under
//                                     conditions that keep the parameter between low and high. width: the
//                                     elements used from there (`m_bytes + at` handed to a load of four
//                                     bytes: 4; p<j>: what the call passes at n's parameter j; *: not known)
//   I <n> <m> <k> <c|p<j>[+<d>]|-> <record> [<low>:<high>]
//                                     n calls m passing the integer constant c at parameter k (p<j>: n's own
//                                     parameter j, whatever n is handed there, plus d; low:high: the bounds
//                                     the conditions over the call keep parameter j in; -: another value); an
//                                     index that runs over constants (a loop's) passes each, a line each;
//                                     record: the record of the object m is called on (as R names it; - for
//                                     none)
//   Y <n> <file:line:col> <file:line:col>
//                                     a statement of function n that can never run: it follows, in its block,
//                                     the unconditional jump (or call that does not return) at the second
//   R <record> <name>                 a record of the program with its template arguments (file:line:col
//                                     and the arguments), and its name
//   G <n>                             n is the program's own function, its body seen here (a template's
//                                     pattern too, named as written: `Ns::List<T>::Add(const T &)`)
//   i <n> <m>                         n is made from the template pattern m (an instantiation)
//   M <n> <record> <c|m|d>            n is a constructor (c), a virtual function (m) or the destructor (d)
//                                     of that record (a template's specialization: its arguments after the
//                                     key)
//   D <record> <base>                 the record derives from base: constructing it constructs the base
//   O <n> <record>                    n constructs a whole object of the record (not a base part of another),
//                                     which has virtual functions: their final overrides in it answer
//   S <n> <m> <slot>                  n stores the callable m (a lambda's call operator, a function whose
//                                     address it takes) into slot; slot `?`: where it goes is not known
//   F <n> <slot> <slot>               n copies what the first slot holds into the second
//   N <n> <slot>                      n invokes what slot holds (`?`: a callable whose storage is not known)
//   L <n> <file:line:col> <name> <type> <r|-> <change>...
//                                     a local copy of a record in function n (a local object, a parameter
//                                     or a range-for's loop variable taken by value) that is changed and
//                                     never read whole, returned, copied or handed on; r: a part of it is
//                                     read. Each change: w:<part>@<file:line:col> a part written that no read
//                                     of the copy reads, W:... one that a read of it reads, s:<member>@... a
//                                     member call or assignment that only writes it, c:<m>:<member>@... a
//                                     call of member m on it, which reads and writes it where m's body does
// A variable of static storage with an initialiser is a function of its own, `<variable <mangled name>>`
// (@file for internal linkage): its initialiser takes the addresses it holds, and each function that reads
// the variable calls it (c), so that what a table holds is reached where it is read. A slot:
// f:<name>@<file:line:col> a field or variable of static storage, l:<name>@<file:line:col> a local variable,
// p:<m>:<k> parameter k of function m, r:<m> what function m returns. A write's value b<m>.<slot> (through a
// reference or a member call) also reads where m reads that slot; B<m>.<slot> (through a pointer) likewise,
// and is made there where it does.
//
// Only the functions that can reach the program's own code are written: what is live is decided over the
// program's code, and a function of a library that calls none of it changes nothing.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fieldfacts {

class FactsFile {
public:
    // The number of a function by its name, given at its first mention.
    int Number(const std::string& name);
    // A function of the program's own code (kept, with every function that can reach it).
    void Project(int n) { project_.insert(n); }

    void Field(const std::string& key, const std::string& name, const std::string& record,
               const std::string& held, const std::string& flags, bool growable = false);
    void Use(const std::string& key, int n, const std::string& kind, const std::string& value, bool isDefault,
             const std::string& where, bool element = false, int via = -1);
    void Call(int from, int to, const std::string& args, bool isVirtual);
    void Address(int from, int to);
    void Override(int m, int base);
    // how: 'v' written over bytes, 'z' cleared, 'r' read whole (seen as another record's bytes).
    void View(int n, const std::string& record, char how, const std::string& type);
    void Root(int n);
    void HandOut(int n, const std::string& field);
    void Passes(int n, int m, bool isVirtual);
    void Through(int n, int m, bool isVirtual, const std::string& kind, const std::string& value,
                 const std::string& where, bool element, int via, const std::string& record);
    void Body(int n);
    void Reads(int n, const std::string& slot);
    void Hands(int n, const std::string& slot, int m, const std::string& mslot);
    void Writes(int n, const std::string& slot);
    void Zeroes(int n, const std::string& slot);
    void Guard(const std::string& field, int n, const std::string& where);
    void ElementUse(const std::string& field, int n, unsigned k, const std::string& kind,
                    const std::string& value, bool isDefault, const std::string& where, uint64_t size,
                    int64_t offset, const std::pair<int64_t, int64_t>* range, const std::string& width);
    void Constant(int n, int m, unsigned k, const std::string& value, const std::string& record,
                  const std::string& bounds = "");
    void RecordName(const std::string& record, const std::string& name);
    void Dead(int n, const std::string& where, const std::string& after);
    void MemberPointer(const std::string& field, int n, const std::string& type);
    void MemberPointerUse(int n, const std::string& type, const std::string& kind, const std::string& where);
    void Own(int n);
    // kind: 'c' constructor, 'm' virtual function, 'd' destructor.
    void Member(int n, const std::string& record, char kind);
    void Derives(const std::string& record, const std::string& base);
    void Makes(int n, const std::string& record);
    void Instance(int n, int pattern);
    void Store(int n, int m, const std::string& slot);
    void Flow(int n, const std::string& from, const std::string& to);
    void Invoke(int n, const std::string& slot);
    void Copy(int n, const std::string& where, const std::string& name, const std::string& type, bool read,
              const std::vector<std::string>& changes);

    // The file's text.
    std::string Text() const;
    // Replaces the file at `path` whole, so a reader never sees half of it; anything else (a pipe) is written
    // to. False, with the reason on stderr, where it cannot be written.
    static bool Save(const std::string& path, const std::string& text);

private:
    std::vector<std::string> functions_;
    std::map<std::string, int> numbers_;
    std::set<std::string> fields_, uses_, calls_, extras_;
    std::set<int> project_;
    std::map<int, std::set<int>> callees_;
};

} // namespace fieldfacts
