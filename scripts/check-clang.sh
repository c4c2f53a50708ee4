#!/usr/bin/env bash
# Checks that clang accepts every source the fuzz build compiles (the libraries, the test support and the fuzz
# targets), so that scripts/fuzz.sh does not break unseen while the other builds use GCC. It reads the
# compile commands of a configured build (default build/sanitize) and runs clang's front end alone on each
# (no code is made, so it costs a fraction of a build); what clang says about a failure is shown.
#
# Usage: scripts/check-clang.sh [build folder]    CHECK_JOBS: parallel checks (default: all cores)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/sanitize}

if ! command -v clang++ >/dev/null; then
  echo "clang++ is needed: bash scripts/install-deps.sh installs it" >&2
  exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no compile commands in $build: configure it first (scripts/build.sh sanitize)" >&2
  exit 2
fi

python3 - "$build/compile_commands.json" "${CHECK_JOBS:-$(nproc)}" <<'PY'
import json
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

commands, jobs = sys.argv[1], int(sys.argv[2])
# Code generation, debug information and the sanitizers change nothing clang's front end accepts.
dropped = ("-fsanitize", "-fno-sanitize", "-g", "-O", "-ffunction-sections", "-fdata-sections",
           "-fno-omit-frame-pointer", "-Wno-subobject-linkage")


def front_end(entry):
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    out = ["clang++"]
    rest = iter(args[1:])
    for arg in rest:
        if arg == "-o":
            next(rest, None)
        elif arg != "-c" and not arg.startswith(dropped):
            out.append(arg)
    return out + ["-fsyntax-only", "-Wno-unknown-warning-option"]


def wanted(entry):
    # The test programs and benchmarks are not part of the fuzz build.
    command = entry.get("command", " ".join(entry.get("arguments", [])))
    output = command.split(" -o ", 1)[1].split(" ", 1)[0] if " -o " in command else ""
    return not output.startswith(("tests/CMakeFiles/", "bench/"))


def check(entry):
    done = subprocess.run(front_end(entry), cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], done.returncode, done.stderr


entries = [e for e in json.load(open(commands)) if wanted(e)]
failed = 0
with ThreadPoolExecutor(max_workers=max(jobs, 1)) as pool:
    for source, code, said in pool.map(check, entries):
        if code != 0:
            failed += 1
            sys.stderr.write(f"clang refuses {source}:\n{said}\n")
print(f"clang front end: {len(entries) - failed} of {len(entries)} sources accepted")
sys.exit(1 if failed else 0)
PY
