#!/usr/bin/env python3
"""Tests scripts/check-layers.py: it passes on the tree, and on a copy of the tree it fails on each planted
upward include (however the header is spelled) and passes again once the line is allow-listed."""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CHECK = os.path.join(HERE, "check-layers.py")

# (file to plant into, include line, header it resolves to)
UPWARD = [
    ("platform/log/Planted.cpp", '#include "engine/core/Planted.h"', "engine/core/Planted.h"),
    ("platform/log/Planted.h", '#include "netkit/Planted.h"', "netkit/include/netkit/Planted.h"),
    ("platform/gl/Planted.cpp", '#include "Planted.h"', "netkit/include/Planted.h"),
    ("netkit/src/transport/Planted.cpp", '#include "Game/Planted.h"', "Game/Planted.h"),
    ("netkit/src/client/Planted.cpp", '#include <shell/Planted.h>', "shell/Planted.h"),
    ("sdk/payment/Planted.cpp", '#include "engine/ui/Planted.h"', "engine/ui/Planted.h"),
    ("engine/core/Planted.cpp", '#include "engine/render/Planted.h"', "engine/render/Planted.h"),
    ("engine/render/Planted.cpp", '#include "../../Game/Planted.h"', "Game/Planted.h"),
    ("engine/ui/Planted.cpp", '#include "Game/Planted.h"', "Game/Planted.h"),
    ("Game/Planted.cpp", '#include "shell/Planted.h"', "shell/Planted.h"),
    ("shell/Planted.cpp", '#include "app/Planted.h"', "app/Planted.h"),
    ("Game/data/Planted.cpp", '#include "devworld/TempDir.h"', "devworld/TempDir.h"),
]

# Includes of the own or a lower layer, and of headers outside the tree, pass.
DOWNWARD = [
    ("engine/ui/Planted.cpp", '#include "engine/core/Planted.h"'),
    ("engine/scene/Planted.cpp", '#include "engine/ui/Planted.h"'),
    ("Game/Planted.cpp", '#include "netkit/Planted.h"'),
    ("engine/core/Planted.cpp", '#include "platform/log/Planted.h"'),
    ("shell/Planted.cpp", '#include "Game/Planted.h"'),
    ("netkit/src/client/Planted.cpp", '#include "Planted.h"'),
    ("platform/gl/Planted.cpp", "#include <vector>"),
    ("platform/gl/Planted.cpp", '#include "NoSuchHeader.h"'),
]

HEADERS = [
    "engine/core/Planted.h", "engine/render/Planted.h", "engine/ui/Planted.h", "Game/Planted.h",
    "shell/Planted.h", "app/Planted.h", "netkit/include/Planted.h", "netkit/include/netkit/Planted.h",
    "platform/log/Planted.h", "devworld/TempDir.h",
]


def run(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


def copy_tree(dest):
    # The checker's inputs without the sources: the layer table, an empty allow-list and the planted headers.
    # The tree itself is checked by the first run; a copy of every source would make each of the runs below
    # read the whole tree again.
    shutil.copy(os.path.join(ROOT, "DESIGN.md"), dest)
    os.makedirs(os.path.join(dest, "scripts"))
    open(os.path.join(dest, "scripts", "upward-includes.txt"), "w").close()
    for header in HEADERS:
        path = os.path.join(dest, header)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("#pragma once\n")


def plant(root, file, line):
    path = os.path.join(root, file)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f"// planted\n{line}\n")
    return path


def main():
    failures = []
    result = run(ROOT)
    if result.returncode != 0:
        failures.append("the tree itself fails:\n" + result.stdout + result.stderr)

    with tempfile.TemporaryDirectory(prefix="kelvarin-layers-") as copy:
        copy_tree(copy)
        result = run(copy)
        if result.returncode != 0:
            failures.append("the copy with the planted headers fails:\n" + result.stdout + result.stderr)

        for file, line, header in UPWARD:
            path = plant(copy, file, line)
            result = run(copy)
            expected = f"{file}:2: includes {header}"
            if result.returncode == 0 or expected not in result.stdout:
                failures.append(f"{file}: '{line}' passed or was misreported:\n{result.stdout}{result.stderr}")
            # Allow-listed, the same line passes, and the note on stale lines stays quiet.
            allow = os.path.join(copy, "scripts", "upward-includes.txt")
            with open(allow) as f:
                saved = f.read()
            with open(allow, "a") as f:
                f.write(f"\n{file}   {header}   # planted by the test\n")
            result = run(copy)
            if result.returncode != 0 or "no longer occurs" in result.stdout:
                failures.append(f"{file}: allow-listed '{line}' still fails:\n{result.stdout}{result.stderr}")
            with open(allow, "w") as f:
                f.write(saved)
            os.remove(path)

        for file, line in DOWNWARD:
            path = plant(copy, file, line)
            result = run(copy)
            if result.returncode != 0:
                failures.append(f"{file}: '{line}' was refused:\n{result.stdout}{result.stderr}")
            os.remove(path)

    for failure in failures:
        print("FAIL: " + failure)
    print(f"{len(UPWARD)} upward and {len(DOWNWARD)} allowed includes checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
