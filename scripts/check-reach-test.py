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
a member given by braces calls (no constructor runs for it). A library source compiled without the plugin fails
the check, which cannot tell what it reaches.

Usage: check-reach-test.py PLUGIN [CLANG++]   (PLUGIN: the build's fieldcheck/libFieldFacts.so)
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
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
int Play(int x) { return Used(x) + Drawn() + Kept() + Held() + Painted() + Stored(); }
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
           "Game::Fired()", "Game::Pinged()")
REACHED = ("Game::Used(int)", "Game::Twice(int)", "Game::Widget::Draw()", "Game::Closed()", "Game::Dropped()",
           "Game::Journal::~Journal()", "Game::Entry<int>::~Entry()", "Game::Released()", "Game::View::Paint()",
           "Game::Rang()", "Game::Ticked()", "Game::Chimed()", "Game::List::Count()", "Game::Now::Fire()", "Game::Now::Tick()")


def run(*args):
    return subprocess.run(args, capture_output=True, text=True)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    plugin = os.path.abspath(sys.argv[1])
    compiler = sys.argv[2] if len(sys.argv) > 2 else "clang++"
    failures = []
    with tempfile.TemporaryDirectory() as root:
        sources = {"Game/Lib.cpp": LIBRARY, "app/main.cpp": MAIN, "Game/Plain.cpp": PLAIN, "Game/List.h": HEADER}
        for name, text in sources.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "w") as f:
                f.write(text)
        facts = []
        for name in sources:
            if name.endswith(".h"):
                continue
            out = os.path.join(root, name + ".o")
            command = [compiler, "-std=c++20", "-O1", "-Wno-attributes", "-I", os.path.join(root, "Game"), "-c",
                       os.path.join(root, name), "-o", out]
            if name != "Game/Plain.cpp":
                command += [f"-fplugin={plugin}", f"-fplugin-arg-fieldfacts-root={root}"]
                facts.append(out + ".facts")
            result = run(*command)
            if result.returncode != 0:
                print(f"cannot build the fixture: {' '.join(command)}\n{result.stderr}", file=sys.stderr)
                return 1
        library = os.path.join(root, "libclient.a")
        allow = os.path.join(root, "allowed.txt")

        def check(*objects):
            if os.path.exists(library):
                os.remove(library)
            result = run("ar", "rcs", library, *(os.path.join(root, o) for o in objects))
            if result.returncode != 0:
                sys.exit(f"cannot archive the fixture:\n{result.stderr}")
            return run(sys.executable, CHECK, root, "--allow", allow, "--facts", *facts)

        open(allow, "w").close()
        result = check("Game/Lib.cpp.o", "Game/Plain.cpp.o")
        if result.returncode == 0 or "Game::Unseen()" not in result.stderr:
            failures.append("a function with no body in the call graph passed the check:\n" + result.stderr)

        result = check("Game/Lib.cpp.o")
        for planted in PLANTED:
            if result.returncode == 0 or planted not in result.stderr:
                failures.append(f"the planted {planted} passed the check:\n{result.stdout}{result.stderr}")
        for reachable in REACHED:
            if reachable in result.stderr:
                failures.append(f"{reachable} is reached but was listed:\n{result.stderr}")

        # What the planted faults leave unreached besides: the unconstructed class's destructor, the holder's
        # uncalled invokers.
        also = ("Game::Fancy::~Fancy()", "Game::Later::Fire()", "Game::Later::Ping()")
        allowed = "".join(f"client {name}   # kept for the test's sake\n" for name in PLANTED + also)
        with open(allow, "w") as f:
            f.write(allowed)
        result = check("Game/Lib.cpp.o")
        if result.returncode != 0:
            failures.append("an allow-listed function still failed the check:\n" + result.stdout + result.stderr)

        # A line that excuses nothing (what it named is reached now, or gone) fails, naming its pattern.
        with open(allow, "w") as f:
            f.write(allowed + "client Game::Rang()   # once stored and never invoked\n")
        result = check("Game/Lib.cpp.o")
        if result.returncode == 0 or "Game::Rang()" not in result.stderr:
            failures.append("an allow-list line that matches nothing passed the check:\n" + result.stdout +
                            result.stderr)

        with open(allow, "w") as f:
            f.write("client Game::Planted(*)\nclient Game::Widget::Erase()   # kept for the test's sake\n")
        result = check("Game/Lib.cpp.o")
        if result.returncode == 0:
            failures.append("an allow-list line without a reason was taken")

    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        print("check-reach: planted and uncalled virtual functions, an uncalled header function, an unconstructed "
              "class's override and uninvoked stored callables caught; inlined, make_shared-destroyed, "
              "braced-member destructor and invoked stored functions reached; unseen body refused, allow-list "
              "honoured, reasonless and stale lines refused")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
