#!/usr/bin/env bash
# Configures and builds. Usage: scripts/build.sh [release|sanitize] [target...]
#   release   RelWithDebInfo, into build/release (the default)
#   sanitize  ASan and UBSan at -O1, into build/sanitize, benchmarks too (the tests run each one's smallest
#             cases once), with the field check's facts
#             (scripts/field-facts.py build/sanitize reads them)
# The sanitizer build compiles with clang, as the fuzz build does (so the tests compile every source the fuzz
# build compiles), and clang compiles the sanitized tests about a third faster than GCC; the release build
# uses the system's default compiler.
# With targets, builds only those (for example `kelvarin`); otherwise everything configured.
# Extra CMake settings can come in KELVARIN_CMAKE_ARGS; BUILD_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
[ $# -gt 0 ] && shift
jobs=${BUILD_JOBS:-$(nproc)}
case "$kind" in
  release)  dir=build/release;  compiler=(); flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_SANITIZE=OFF) ;;
  sanitize) dir=build/sanitize; compiler=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
            flags=(-DCMAKE_BUILD_TYPE=Debug -DKELVARIN_SANITIZE=ON -DKELVARIN_BUILD_BENCH=ON -DKELVARIN_FIELD_FACTS=ON) ;;
  *) echo "usage: $0 [release|sanitize] [target...]" >&2; exit 2 ;;
esac

# A sanitizer folder configured earlier with another compiler starts again (CMake keeps its cache's compiler).
if [ ${#compiler[@]} -gt 0 ] && [ -f "$dir/CMakeCache.txt" ] &&
  ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$dir/CMakeCache.txt"; then
  rm -rf "$dir"
fi
# shellcheck disable=SC2086
cmake -S . -B "$dir" "${compiler[@]}" -G Ninja "${flags[@]}" ${KELVARIN_CMAKE_ARGS:-}
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" -j "$jobs" "${targets[@]}"
