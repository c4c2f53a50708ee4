#!/usr/bin/env python3
"""Tests check-reach.py on a small tree of its own, compiled with the field check's plugin into a library the
way the program's libraries are: a function nothing calls, a virtual function of a constructed class that
nothing calls (a vtable keeps it in any link), a header's inline function whose only call is gone (no object
holds its code), the override of a class nothing constructs (the base's virtual call reaches only the
constructed classes' overrides), and the functions behind a std::function and a function pointer that are
stored but never invoked must fail the check until an allow-list line with a reason names them; a line
without a reason is refused, and so is a line that matches nothing unreachable. Reached are the functions
behind a stored std::function (a generic lambda's too) and a stored function pointer that are invoked. Reached are a function the compiler inlines into its caller (the
link would drop its own copy), the functions only the destructor of an object made by std::make_shared
calls, its own and its base's (the shared pointer's control block runs them), and one only the destructor of
a member given by braces calls (no constructor runs for it). Tables of static storage reach what they hold only
where a live function reads them: an unread table's function and the function of a table only the unread one
names fail, those of a read table and of the table it names are reached. A base's override that every class the
program makes overrides again fails, unless a live qualified call of the override that replaces it calls it; a
virtual call in a constructor reaches the constructor's own record's. A call under a condition the compiler
folds to false (a false constant on either side of a &&) or after a return is none, a statement after a return
or a call that does not return fails by its line (not one after an assertion, nor in a template's instance),
and functions called only
in an assertion, or only in a branch the checks' compiler keeps and the release compiler leaves out
(`#if defined(__clang__)`), fail as unreached by the release build (NDEBUG, that compiler's macros), named so. A library source compiled without the plugin fails the check, which cannot tell what it
reaches. A header of the program that no source includes is parsed and its
functions judged; one that no library owns, or a build whose dependencies cannot be read, fails the check.

Usage: check-reach-test.py PLUGIN [CLANG++]   (PLUGIN: the build's fieldcheck/libFieldFacts.so)
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import callgraph  # noqa: E402

CHECK = os.path.join(HERE, "check-reach.py")

HEADER = """
namespace Game {
// Defined in the header: no object holds its code unless something calls it.
struct List {
    int size = 0;
    int Step() { return size + 1; }
    int Count() { return size; }
};
}
"""

LIBRARY = """
#include "List.h"
#include <cassert>
#include <functional>
#include <memory>
namespace Game {
volatile int sink;
// Inlined into Used; its own copy, which nothing calls, is what a link would drop.
__attribute__((always_inline)) int Twice(int x) { sink = x; return x * 2; }
int Used(int x) { sink = 0; return Twice(x) + 1; }
int Planted(int x) { return x * 3; }
struct Widget {
    virtual ~Widget();
    virtual int Draw();
    virtual int Erase();
};
Widget::~Widget() = default;
int Widget::Draw() { return 7; }
int Widget::Erase() { return 8; }
int Drawn() { Widget* w = new Widget; int r = w->Draw(); delete w; return r; }
// Called only from destructors that the shared pointers' control blocks run.
void Closed() { sink = 2; }
void Dropped() { sink = 3; }
struct Journal {
    ~Journal() { Closed(); }
};
template <class T> struct Entry {
    explicit Entry(T v) : value(v) {}
    ~Entry() { Dropped(); }
    T value;
};
struct Note : Entry<int> {
    using Entry<int>::Entry;
};
int Kept() {
    auto journal = std::make_shared<Journal>();
    auto note = std::make_shared<Note>(4);
    return note->value + static_cast<int>(journal.use_count());
}
// Called only from the destructor of a member that its holder gives by braces: no constructor runs for it.
void Released() { sink = 4; }
struct Part {
    ~Part() { Released(); }
    int n;
};
struct Whole {
    Part part = {};
    int k = 0;
};
int Held() { Whole w; return w.k + w.part.n; }
// A view the program constructs, and one nothing constructs: only the first's override answers the call.
struct View {
    virtual ~View() = default;
    virtual int Paint() { return 1; }
};
struct Fancy : View {
    int Paint() override;
};
int Fancy::Paint() { return 2; }
int Painted() { std::unique_ptr<View> v = std::make_unique<View>(); return v->Paint(); }
// Stored callables: one pair invoked, one pair never.
void Fired() { sink = 5; }
void Pinged() { sink = 6; }
void Rang() { sink = 7; }
void Ticked() { sink = 8; }
void Chimed() { sink = 9; }
struct Later {
    std::function<void()> call;
    void (*ping)() = nullptr;
    void Set(std::function<void()> f) { call = std::move(f); }
    void Fire() { call(); }
    void Ping() { ping(); }
};
struct Now {
    std::function<void()> call;
    void (*tick)() = nullptr;
    void Set(std::function<void()> f) { call = std::move(f); }
    void Fire() { call(); }
    void Tick() { tick(); }
};
int Stored() {
    Later later;
    later.Set([] { Fired(); });
    later.ping = &Pinged;
    Now now;
    now.Set([] { Rang(); });
    now.Set([](auto...) { Chimed(); });
    now.tick = &Ticked;
    now.Fire();
    now.Tick();
    List list;
    return list.Count();
}
// Templates: what nothing instantiates is a function of the program all the same; an instantiation only a
// dead function makes is named itself.
template <class T> int Scale(T v) { return static_cast<int>(v) * 2; }
template <class T> int Unmade(T v) { return static_cast<int>(v) * 3; }
template <class T> struct Box {
    T value{};
    int Get() const { return static_cast<int>(value); }
    int Never() const { return 4; }
    template <class U> int Mixed(U u) const { return static_cast<int>(u) + Get(); }
};
int Dead() { return Scale(2.5); }
// A class constructed only as the base of one that inherits its constructors: its own overrides answer.
struct BaseHttp {
    explicit BaseHttp(int k) : key(k) {}
    virtual ~BaseHttp() = default;
    virtual void setHeader() { sink = 10; }
    void Start() { setHeader(); }
    int key;
};
struct BasePostHttp : BaseHttp {
    using BaseHttp::BaseHttp;
    void setHeader() override { EncryptBody(); }
    void EncryptBody() { sink = 11; }
};
struct PayOrderRequest : BasePostHttp {
    using BasePostHttp::BasePostHttp;
};
int Ordered(int x) {
    PayOrderRequest request(x);
    request.Start();
    return request.key;
}
// Tables of static storage: what a table holds is reached where a live function reads it, and a table only
// an unread table names reaches nothing.
void Acted() { sink = 20; }
void Idled() { sink = 21; }
void Nested() { sink = 22; }
void Deep() { sink = 23; }
using Step = void (*)();
constexpr Step kActs[] = {&Acted};
constexpr Step kIdles[] = {&Idled};
constexpr Step kNested[] = {&Nested};
constexpr Step kDeeps[] = {&Deep};
struct Group {
    const Step* steps;
};
constexpr Group kUnread[] = {{kNested}};
constexpr Group kRead[] = {{kDeeps}};
int Tables() {
    kActs[0]();
    return kRead[0].steps[0] != nullptr ? 1 : 0;
}
// A reply whose every class made overrides the base's step: the base's answers only the qualified call of
// the override that calls it; the other reply's base step, which no override calls, answers nothing.
struct Reply {
    virtual ~Reply() = default;
    virtual void Finish() { sink = 30; }
    virtual void Fail() { sink = 31; }
};
struct PayReply : Reply {
    void Finish() override {
        Reply::Finish();
        sink = 32;
    }
    void Fail() override { sink = 33; }
};
struct OrderReply : PayReply {};
// A virtual call in a constructor answers with the constructor's own record.
struct Setup {
    Setup() { Init(); }
    virtual ~Setup() = default;
    virtual void Init() { sink = 34; }
};
struct LateSetup : Setup {
    void Init() override { sink = 35; }
};
int Replied() {
    std::unique_ptr<Reply> reply = std::make_unique<OrderReply>();
    reply->Finish();
    reply->Fail();
    LateSetup setup;
    return 2;
}
// A call under a condition the compiler folds to false is none.
constexpr bool kLoud = false;
void Shouted() { sink = 36; }
int Folded() {
    if (kLoud)
        Shouted();
    if constexpr (kLoud)
        Shouted();
    return kLoud ? (Shouted(), 1) : 0;
}
// A call under a condition that a false constant folds whichever side of the && it stands on never runs; one
// that only the checks' compiler keeps never runs in the build players run. (A call after a return: Dead.cpp.)
void Guarded() { sink = 39; }
void ClangOnly() { sink = 40; }
int Ended(int x) {
    if (x > 2 && kLoud)
        Guarded();
#if defined(__clang__)
    ClangOnly();
#endif
    return 0;
}
// Called only in an assertion: the release build (NDEBUG) never calls it.
void Verified() { sink = 37; }
bool Checked() {
    Verified();
    return true;
}
int Asserted() {
    assert(Checked());
    return 3;
}
// Names that look alike to a careless reading of the symbols: each is its own function.
struct Packet {
    int GetHeroUID1() const { return 1; }
    int GetHeroUID2() const { return 2; }
};
int Closed(int x);
int Helper();
int Returned(int x);
int Play(int x) {
    Box<int> box;
    return Used(x) + Drawn() + Kept() + Held() + Painted() + Stored() + Scale(x) + box.Get() + box.Mixed(3) +
           Ordered(x) + Closed(x) + Helper() + Tables() + Replied() + Folded() + Asserted() + Ended(x) +
           Returned(x);
}
}
"""
# A second source of the library: a file's own function of the same name as another file's, a class whose
# name ends as a constructor's symbol does, and a live function's lambdas, one of them never called.
OTHER = """
namespace Game {
namespace {
int Local() { return 6; }
}
int Helper() { return Local(); }
struct Layer_C {
    int CloseSocket() { return 3; }
    int CloseSockets() { return 4; }
};
int Closed(int x) {
    Layer_C layer;
    auto now = [&] { return layer.CloseSocket(); };
    auto never = [&] { return layer.CloseSockets(); };
    (void)never;
    return now() + x;
}
}
"""
# A call after a return never runs, and the statement is a failure of its own, named by its line. A return
# after a call that does not return fails so too, but not one after an assertion that a build keeps (it runs
# in the build that leaves the assertion out) nor in a function a template makes (another may run it).
DEAD = """#include <cassert>
#include <cstdlib>
namespace Game {
extern int sink;
void Unwound() { sink = 38; }
[[noreturn]] void Quit() { std::exit(sink); }
template <int N> int Sized() {
    if constexpr (N > 2)
        return 1;
    return 2;
}
int Returned(int x) {
    if (x > 100) {
        return 1;
        Unwound();
    }
    if (x > 50) {
        Quit();
        return 2;
    }
    if (x > 40) {
        assert(!"a count past forty");
        return 3;
    }
    return Sized<3>() + Sized<1>();
}
}
"""
# Where the program has no statement that never runs.
NO_DEAD = """
namespace Game {
extern int sink;
void Unwound() { sink = 38; }
int Returned(int x) { return x > 100 ? 1 : 0; }
}
"""
LOCAL = """
namespace Game {
namespace {
int Local() { return 7; }
}
}
"""
MAIN = """
namespace Game { int Play(int); }
int main(int argc, char**) { return Game::Play(argc); }
"""
# A source of the library whose compile does not load the plugin.
PLAIN = """
namespace Game { int Unseen() { return 5; } }
"""

PLANTED = ("Game::Planted(int)", "Game::Widget::Erase()", "Game::List::Step()", "Game::Fancy::Paint()",
           "Game::Fired()", "Game::Pinged()", "Game::Idled()", "Game::Nested()", "Game::BaseHttp::setHeader()",
           "Game::Reply::Fail()", "Game::Shouted()", "Game::Verified() (the release build only)",
           "Game::Checked() (the release build only)", "Game::Unwound()", "Game::Guarded()",
           "Game::ClangOnly() (the release build only)")
# Templates nothing instantiates, an instantiation only a dead function makes, two functions whose symbols
# differ in one digit, a lambda beside a live one, a file's own function beside another file's of its name.
UNSEEN = ("Game::Unmade<T>(T)", "Game::Box<T>::Never() const", "int Game::Scale<double>(double)", "Game::Dead()",
          "Game::Packet::GetHeroUID1() const", "Game::Packet::GetHeroUID2() const",
          "Game::Layer_C::CloseSockets()", "Game::Closed(int)::$_1::operator()() const",
          "Game::(anonymous namespace)::Local()")
REACHED = ("Game::Used(int)", "Game::Twice(int)", "Game::Widget::Draw()", "Game::Closed()", "Game::Dropped()",
           "Game::Journal::~Journal()", "Game::Entry<int>::~Entry()", "Game::Released()", "Game::View::Paint()",
           "Game::Rang()", "Game::Ticked()", "Game::Chimed()", "Game::List::Count()", "Game::Now::Fire()",
           "Game::Now::Tick()", "int Game::Scale<int>(int)", "Game::Box<int>::Get() const",
           "Game::Box<T>::Get() const", "Game::Box<T>::Mixed<U>(U) const", "Game::Scale<T>(T)",
           "Game::BasePostHttp::setHeader()", "Game::BasePostHttp::EncryptBody()",
           "Game::BasePostHttp::~BasePostHttp()", "Game::Layer_C::CloseSocket()",
           "Game::Closed(int)::$_0::operator()() const", "Game::Acted()", "Game::Deep()", "Game::Reply::Finish()",
           "Game::PayReply::Finish()", "Game::PayReply::Fail()", "Game::Setup::Init()", "Game::LateSetup::Init()")


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


# A header of the program that no source of the program includes (only tests would): what it defines is the
# program's all the same, and the check parses it to know it.
HEADERS = {
    "Game/Used.h": "#pragma once\nnamespace Game {\ninline int Shown() { return 1; }\n}\n",
    "Game/Forgotten.h": ("#pragma once\nnamespace Game {\nstruct Forgotten {\n    int Count() const { return 9; }\n};\n"
                         "inline int Forget() { return Forgotten().Count(); }\n}\n"),
    "Game/Lib.cpp": '#include "Game/Used.h"\nnamespace Game {\nint Play(int x) { return Shown() + x; }\n}\n',
    "app/main.cpp": MAIN,
}


def check_headers(plugin, compiler):
    """Builds a tree with ninja, as the program's build does, and wants the function of the header no source
    includes named."""
    failures = []
    with tempfile.TemporaryDirectory() as root:
        for name, text in HEADERS.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "w") as f:
                f.write(text)
        build = os.path.join(root, "build")
        os.makedirs(build)
        flags = f"-std=c++20 -I{root} -fplugin={plugin} -fplugin-arg-fieldfacts-root={root}"
        objects = {"Game/Lib.cpp": "CMakeFiles/client.dir/Game/Lib.cpp.o", "app/main.cpp": "CMakeFiles/kelvarin.dir/app/main.cpp.o"}
        with open(os.path.join(build, "build.ninja"), "w") as f:
            f.write(f"rule cxx\n  command = {compiler} {flags} -MD -MF $out.d -c $in -o $out\n  deps = gcc\n"
                    f"  depfile = $out.d\n")
            for source, obj in objects.items():
                f.write(f"build {obj}: cxx {os.path.join(root, source)}\n")
        commands = [{"directory": build, "file": os.path.join(root, source), "output": obj,
                     "command": f"{compiler} {flags} -c {os.path.join(root, source)} -o {obj}"}
                    for source, obj in objects.items()]
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump(commands, f)
        result = run("ninja", "-C", build)
        if result.returncode != 0:
            return [f"cannot build the header fixture:\n{result.stdout}{result.stderr}"]
        result = run("ar", "rcs", os.path.join(build, "libclient.a"), os.path.join(build, objects["Game/Lib.cpp"]))
        if result.returncode != 0:
            return [f"cannot archive the header fixture:\n{result.stderr}"]
        allow = os.path.join(root, "allowed.txt")
        open(allow, "w").close()
        result = run(sys.executable, CHECK, build, "--allow", allow)
        for name in ("client Game::Forget()", "client Game::Forgotten::Count() const"):
            if result.returncode == 0 or name not in result.stderr:
                failures.append(f"the function of a header no source includes, {name}, passed the check:\n"
                                f"{result.stdout}{result.stderr}")
        if "Game::Shown()" in result.stderr:
            failures.append(f"the included header's function is reached but was listed:\n{result.stderr}")

        # A header no library can parse (nothing reads a header of its folder or above), or headers that cannot
        # be found (the build's dependencies unreadable), fail the check rather than go unjudged.
        with open(allow, "w") as f:
            f.write("client Game::Forget()   # kept for the test's sake\n"
                    "client Game::Forgotten::Count() const   # kept for the test's sake\n")
        result = run(sys.executable, CHECK, build, "--allow", allow)
        if result.returncode != 0:
            failures.append(f"the header fixture with its functions allowed failed:\n{result.stdout}{result.stderr}")
        lonely = os.path.join(root, "sdk", "Lonely.h")
        os.makedirs(os.path.dirname(lonely))
        with open(lonely, "w") as f:
            f.write("#pragma once\nnamespace Sdk {\ninline int Lonely() { return 2; }\n}\n")
        result = run(sys.executable, CHECK, build, "--allow", allow)
        if result.returncode == 0 or "sdk/Lonely.h" not in result.stderr:
            failures.append(f"a header no library can parse passed the check unjudged:\n{result.stdout}"
                            f"{result.stderr}")
        os.remove(lonely)
        open(allow, "w").close()
        with open(os.path.join(build, "build.ninja"), "w") as f:
            f.write("not a ninja file\n")
        result = run(sys.executable, CHECK, build, "--allow", allow)
        if result.returncode == 0 or "ninja -t deps" not in result.stderr:
            failures.append(f"the check passed with the build's dependencies unreadable, its headers unjudged:\n"
                            f"{result.stdout}{result.stderr}")
    return failures


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    plugin = os.path.abspath(sys.argv[1])
    compiler = sys.argv[2] if len(sys.argv) > 2 else "clang++"
    failures = []
    with tempfile.TemporaryDirectory() as root:
        sources = {"Game/Lib.cpp": LIBRARY, "app/main.cpp": MAIN, "Game/Plain.cpp": PLAIN, "Game/List.h": HEADER,
                   "Game/Other.cpp": OTHER, "Game/Local.cpp": LOCAL, "Game/Dead.cpp": DEAD,
                   "Game/NoDead.cpp": NO_DEAD}
        for name, text in sources.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "w") as f:
                f.write(text)
        facts, release = [], []
        for name in sources:
            if name.endswith(".h"):
                continue
            out = os.path.join(root, name + ".o")
            command = [compiler, "-std=c++20", "-O1", "-Wno-attributes", "-I", os.path.join(root, "Game"),
                       os.path.join(root, name)]
            if name != "Game/Plain.cpp":
                command += [f"-fplugin={plugin}", f"-fplugin-arg-fieldfacts-root={root}"]
                facts.append(out + ".facts")
                # The same source with the release build's definitions.
                release.append(out + ".release.facts")
                # NDEBUG, and the release compiler's own predefined macros in the program's files, as the
                # check parses the build players run.
                definitions = callgraph.release_definitions(os.path.join(root, "macros"), [compiler, "-std=c++20"],
                                                            "check-reach-test")
                result = run(*callgraph.release_command(command, definitions), "-fsyntax-only",
                             f"-fplugin-arg-fieldfacts-out={release[-1]}")
                if result.returncode != 0:
                    print(f"cannot parse the fixture with NDEBUG: {' '.join(command)}\n{result.stderr}",
                          file=sys.stderr)
                    return 1
            result = run(*command, "-c", "-o", out)
            if result.returncode != 0:
                print(f"cannot build the fixture: {' '.join(command)}\n{result.stderr}", file=sys.stderr)
                return 1
        library = os.path.join(root, "libclient.a")
        allow = os.path.join(root, "allowed.txt")

        def check(*objects, dead=False):
            if os.path.exists(library):
                os.remove(library)
            result = run("ar", "rcs", library, *(os.path.join(root, o) for o in objects))
            if result.returncode != 0:
                sys.exit(f"cannot archive the fixture:\n{result.stderr}")
            # The sources of Returned: the one with statements that never run, or the one without.
            left = "Game/NoDead.cpp.o" if dead else "Game/Dead.cpp.o"
            return run(sys.executable, CHECK, root, "--allow", allow,
                       "--facts", *(f for f in facts if left not in f),
                       "--release-facts", *(f for f in release if left not in f))

        objects = ("Game/Lib.cpp.o", "Game/Other.cpp.o", "Game/Local.cpp.o", "Game/NoDead.cpp.o")
        open(allow, "w").close()
        result = check(*objects, "Game/Plain.cpp.o")
        if result.returncode == 0 or "Game::Unseen()" not in result.stderr:
            failures.append("a function with no body in the call graph passed the check:\n" + result.stderr)

        result = check(*objects)
        listed = {line.strip() for line in result.stderr.splitlines() if line.startswith("  client ")}
        for planted in PLANTED + UNSEEN:
            if result.returncode == 0 or f"client {planted}" not in listed:
                failures.append(f"the planted {planted} passed the check:\n{result.stdout}{result.stderr}")
        for reachable in REACHED:
            if f"client {reachable}" in listed:
                failures.append(f"{reachable} is reached but was listed:\n{result.stderr}")

        # What the planted faults leave unreached besides: the unconstructed class's destructor, the holder's
        # uncalled invokers and the lambda stored in it.
        also = ("Game::Fancy::~Fancy()", "Game::Later::Fire()", "Game::Later::Ping()",
                "Game::Stored()::$_0::operator()() const")
        allowed = "".join(f"client {name.split(' (')[0]}   # kept for the test's sake\n"
                          for name in PLANTED + UNSEEN + also)
        with open(allow, "w") as f:
            f.write(allowed)
        result = check(*objects)
        if result.returncode != 0:
            failures.append("an allow-listed function still failed the check:\n" + result.stdout + result.stderr)

        # A statement after a return, or after a call that does not return, fails the check by its line, and
        # what it calls is unreached; nothing else of the source fails.
        with open(allow, "w") as f:
            f.write(allowed)
        result = check("Game/Lib.cpp.o", "Game/Other.cpp.o", "Game/Local.cpp.o", "Game/Dead.cpp.o", dead=True)
        never = sorted(line.strip() for line in result.stderr.splitlines() if "never runs" in line)
        if result.returncode == 0 or "matches nothing" in result.stderr or \
                never != ["Game/Dead.cpp:15: never runs: it follows the jump at Game/Dead.cpp:14",
                          "Game/Dead.cpp:19: never runs: it follows the jump at Game/Dead.cpp:18"]:
            failures.append("the statements that never run are not the two planted:\n" + result.stdout + result.stderr)

        # A line that excuses nothing (what it named is reached now, or gone) fails, naming its pattern.
        with open(allow, "w") as f:
            f.write(allowed + "client Game::Rang()   # once stored and never invoked\n")
        result = check(*objects)
        if result.returncode == 0 or "Game::Rang()" not in result.stderr:
            failures.append("an allow-list line that matches nothing passed the check:\n" + result.stdout +
                            result.stderr)

        with open(allow, "w") as f:
            f.write("client Game::Planted(*)\nclient Game::Widget::Erase()   # kept for the test's sake\n")
        result = check(*objects)
        if result.returncode == 0:
            failures.append("an allow-list line without a reason was taken")

        # The names in a reason: one that names no function of the program, and one that calls a live caller
        # unreached, fail, each named; reasons whose names hold pass.
        sound = {
            "Game::Planted(int)": "kept for the test's sake; Game::Used and Game::Box::Get are the live ones",
            "Game::Widget::Erase()": "called only from Game::Packet::GetHeroUID1 and Game::Dead, listed here as "
                                     "unreachable",
            "Game::Fancy::Paint()": "an operation of Game::Fancy, which the program never constructs",
            "Game::Fired()": "stored by Stored into Game::Later::call, which the program never invokes",
        }
        for stale, name in (
                ("called only from Game::Gone, listed here as unreachable", "Game::Gone"),
                ("set up only through Game::Packet::GetHeroUID3, listed", "Game::Packet::GetHeroUID3"),
                ("called only from Game::Used, listed here as unreachable", "Game::Used"),
                ("only Game::Ordered calls it, which is listed here as unreachable", "Game::Ordered"),
                ("an operation of Game::PayOrderRequest, which the program never constructs",
                 "Game::PayOrderRequest")):
            lines = dict(sound, **{"Game::Pinged()": stale})
            with open(allow, "w") as f:
                f.write(allowed.replace("client Game::Pinged()   # kept for the test's sake\n", ""))
                f.writelines(f"client {n}   # {why}\n" for n, why in lines.items())
            result = check(*objects)
            if result.returncode == 0 or name not in result.stderr:
                failures.append(f"a reason naming {name} ('{stale}') passed the check:\n{result.stdout}"
                                f"{result.stderr}")
        with open(allow, "w") as f:
            f.write("".join(line for line in allowed.splitlines(True)
                            if not any(line.startswith(f"client {n}  ") for n in sound)))
            f.writelines(f"client {n}   # {why}\n" for n, why in sound.items())
        result = check(*objects)
        if result.returncode != 0:
            failures.append("reasons whose names hold failed the check:\n" + result.stdout + result.stderr)

    failures += check_headers(plugin, compiler)
    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        print("check-reach: planted and uncalled virtual functions, an uncalled header function, an unconstructed "
              "class's override, a base's override every class made overrides, uninvoked stored callables, unread "
              "tables, folded-away calls, calls only in assertions, uninstantiated templates and look-alike names "
              "caught; qualified calls of a base's override, read tables, "
              "inlined, make_shared-destroyed, braced-member destructor, invoked stored functions and a base "
              "constructed through inherited constructors reached; unseen body refused, allow-list honoured, "
              "reasonless and stale lines and stale names in reasons refused; a header no source includes is parsed, "
              "one no library can parse and unreadable dependencies refused")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
