#!/usr/bin/env python3
"""Fails on any include that reaches up the layer order of DESIGN.md's layer table, unless the line is listed in
scripts/upward-includes.txt.

Usage: check-layers.py [ROOT]   (ROOT defaults to the source tree this script belongs to)

An include is resolved as the compiler would: next to the including file, then from the root, then from the
networking kit's include folders, so a kit header counts as the kit's layer however it is spelled ("X.h" or
"netkit/X.h"). Includes that resolve to no file of the tree (system and library headers) are not checked.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def read_layers(path):
    """The layer table of DESIGN.md: its rows that start with a rank, each naming folder prefixes in backticks."""
    layers = []
    row = re.compile(r"^\|\s*(\d+)\s*\|([^|]*)\|")
    with open(path, encoding="utf-8") as f:
        for line in f:
            match = row.match(line)
            if not match:
                continue
            for prefix in re.findall(r"`([^`]+)`", match.group(2)):
                layers.append((prefix.rstrip("/") + "/", int(match.group(1))))
    if not layers:
        sys.exit(f"{path}: no layer table (rows '| <rank> | `folder/` ... |')")
    # Longest prefix first, so engine/core/ wins over engine/.
    layers.sort(key=lambda entry: -len(entry[0]))
    return layers


def read_allowed(path):
    allowed = set()
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.split("#", 1)[0].split()
            if not fields:
                continue
            if len(fields) != 2:
                sys.exit(f"{path}:{number}: expected '<including file> <included header>  # why'")
            allowed.add((os.path.normpath(fields[0]), os.path.normpath(fields[1])))
    return allowed


def layer_of(path, layers):
    for prefix, rank in layers:
        if path.startswith(prefix):
            return prefix, rank
    return None, None


def search_dirs(root):
    # The kit's public and private include folders, and the sub-folders its sources include each other from.
    dirs = ["", "netkit/include", "netkit/src"]
    src = os.path.join(root, "netkit", "src")
    if os.path.isdir(src):
        for entry in sorted(os.listdir(src)):
            if os.path.isdir(os.path.join(src, entry)):
                dirs.append(f"netkit/src/{entry}")
    return dirs


def resolve(root, including, name, dirs):
    for base in [os.path.dirname(including)] + dirs:
        candidate = os.path.normpath(os.path.join(base, name))
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.dirname(here)
    layers = read_layers(os.path.join(root, "DESIGN.md"))
    allowed = read_allowed(os.path.join(root, "scripts", "upward-includes.txt"))
    dirs = search_dirs(root)
    top = max(rank for _, rank in layers)

    violations = []
    used = set()
    for prefix, rank in sorted(set(layers)):
        if rank == top:
            continue
        for folder, subdirs, files in os.walk(os.path.join(root, prefix)):
            subdirs.sort()
            for file in sorted(files):
                if not file.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(folder, file), root)
                own_prefix, own_rank = layer_of(path, layers)
                if own_prefix != prefix:
                    continue  # checked under its longer prefix
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = resolve(root, path, match.group(1), dirs)
                        if target is None:
                            continue
                        target_prefix, target_rank = layer_of(target, layers)
                        if target_rank is None or target_rank <= own_rank:
                            continue
                        if (path, target) in allowed:
                            used.add((path, target))
                            continue
                        violations.append(
                            f"{path}:{number}: includes {target} ({target_prefix}) from below ({own_prefix})")

    for including, included in sorted(allowed - used):
        print(f"note: scripts/upward-includes.txt lists {including} -> {included}, which no longer occurs")
    if violations:
        print("Upward includes (move the code down, or list the line in scripts/upward-includes.txt with why):")
        for v in violations:
            print("  " + v)
        return 1
    print(f"include layers: ok ({len(used)} allow-listed upward includes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
