#!/usr/bin/env bash
# Installs what is needed, checks the include layers and the formatting, builds the tests, fuzz targets and
# benchmarks under AddressSanitizer and UndefinedBehaviorSanitizer with clang (the fuzz build's compiler, so
# what the fuzz build compiles is compiled here too), and runs every test (the fuzz targets replay their seed corpora, the
# benchmarks run their smallest cases once).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

python3 scripts/check-layers.py
bash scripts/check-format.sh

bash scripts/build.sh sanitize

# Every field the live program reads is written by it and every field it writes is read, unless listed with
# its reason in scripts/unwired-fields.txt: read from the facts the sanitizer build's compiles wrote, and from a
# parse of each of its sources with the release build's definitions (NDEBUG, and in the program's own files the
# predefined macros of the compiler that builds it), the build players run.
python3 scripts/field-facts.py build/sanitize

# Every function of the project's libraries that the same facts' call graph (of either build) does not make
# live is listed with its reason in scripts/unreachable-allowed.txt, or fails the run.
python3 scripts/check-reach.py build/sanitize

# The tests write many small files, and every save syncs its file to the disk: on a RAM-backed folder the syncs
# cost nothing while the tests run the same code. One folder holds the run's files and goes at the end. Without such a folder with room to spare, or with TMPDIR already set, the tests use the usual one.
if [ -z "${TMPDIR:-}" ] && [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ] && [ -w /dev/shm ] &&
  [ "$(df --output=avail -k /dev/shm | tail -n 1)" -ge $((1024 * 1024)) ]; then
  TMPDIR=$(mktemp -d /dev/shm/kelvarin-tests-XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi

# The tests' own settings (sanitizers, null sound, single-threaded llvmpipe) come with each test from CTest,
# which runs each through tests/run_isolated.py: fresh folders of its own (HOME, XDG, TMPDIR) for every run,
# and for the window tests (the GL window, the dialogs, the shell and the program itself) a virtual X server
# of their own.
# --no-tests=error: a run that found no test fails rather than passing.
ctest --test-dir build/sanitize --output-on-failure --no-tests=error -j "${TEST_JOBS:-$(nproc)}"
