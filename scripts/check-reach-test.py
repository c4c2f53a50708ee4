#!/usr/bin/env python3
"""Tests check-reach.py on a small build of its own: a library with a function main calls and one nothing calls,
linked the way the program's reachability link is. The unreachable function must fail the check until an
allow-list line with a reason names it; a line without a reason is refused. A function the compiler inlined into
reached code counts as reached although the link drops its own copy."""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check-reach.py")
CXX = os.environ.get("CXX", "c++")

LIBRARY = """
namespace Game {
volatile int sink;
// Inlined into Used; its own copy, which nothing calls, is dropped.
__attribute__((always_inline)) int Twice(int x) { sink = x; return x * 2; }
int Used(int x) { sink = 0; return Twice(x) + 1; }
int Planted(int x) { return x * 3; }
struct Widget { virtual ~Widget() = default; virtual int Draw() { return 7; } };
Widget* MakeWidget() { return new Widget; }
}
"""
MAIN = """
namespace Game { int Used(int); struct Widget { virtual ~Widget(); virtual int Draw(); }; Widget* MakeWidget(); }
int main(int argc, char**) { Game::Widget* w = Game::MakeWidget(); int r = Game::Used(argc) + w->Draw(); delete w; return r; }
"""


def run(*args):
    return subprocess.run(args, capture_output=True, text=True)


def check(build, allow):
    return run(sys.executable, CHECK, build, "--allow", allow)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as build:
        os.makedirs(os.path.join(build, "app"))
        for name, text in (("lib.cpp", LIBRARY), ("main.cpp", MAIN)):
            with open(os.path.join(build, name), "w") as f:
                f.write(text)
        flags = ["-O1", "-g1", "-Wno-attributes", "-ffunction-sections", "-fdata-sections", "-c"]
        for step in ([CXX, *flags, "lib.cpp", "-o", "lib.o"], [CXX, *flags, "main.cpp", "-o", "main.o"],
                     ["ar", "rcs", "libclient.a", "lib.o"],
                     [CXX, "main.o", "libclient.a", "-Wl,--gc-sections", "-o", "app/kelvarin_reach"]):
            result = subprocess.run(step, cwd=build, capture_output=True, text=True)
            if result.returncode != 0:
                print(f"cannot build the fixture: {' '.join(step)}\n{result.stderr}", file=sys.stderr)
                return 1
        allow = os.path.join(build, "allowed.txt")

        open(allow, "w").close()
        result = check(build, allow)
        if result.returncode == 0 or "Game::Planted(int)" not in result.stderr:
            failures.append("a planted unreachable function passed the check:\n" + result.stdout + result.stderr)
        for reachable in ("Game::Used(int)", "Game::Twice(int)", "Game::Widget::Draw()"):
            if reachable in result.stderr:
                failures.append(f"{reachable} is reached but was listed:\n{result.stderr}")

        with open(allow, "w") as f:
            f.write("client Game::Planted(*)   # kept for the test's sake\n")
        result = check(build, allow)
        if result.returncode != 0:
            failures.append("an allow-listed function still failed the check:\n" + result.stdout + result.stderr)

        with open(allow, "w") as f:
            f.write("client Game::Planted(*)\n")
        result = check(build, allow)
        if result.returncode == 0:
            failures.append("an allow-list line without a reason was taken")

    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        print("check-reach: planted function caught, inlined function reached, allow-list honoured, reasonless line "
              "refused")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
