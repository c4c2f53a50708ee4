#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer
# (in build/fuzz, apart from the other builds) and runs each for the given time with its seeds and its
# dictionary, two at a time; then prints a table: target, executions per second, coverage, findings.
#
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target name...]
#   FUZZ_JOBS      targets run side by side (default 2)
#   FUZZ_MAX_LEN   the largest input libFuzzer makes (default 65536: deep nesting needs room)
#   FUZZ_SCRATCH   where the targets' temporary files go (default /dev/shm)
#   BUILD_JOBS     compile jobs (default 2)
#   FUZZ_BUILD_DIR the build folder (default build/fuzz)
#
# Each target's growing corpus, log and findings (crash-*, leak-*, timeout-*, oom-* inputs) are kept in
# <build>/runs/<Target>/; a finding is rerun with `<build>/fuzz/fuzz_<Target> <file>`, or replayed in the
# sanitizer build with `fuzz_replay <Target> <file>`. Exits 1 when anything was found.
set -euo pipefail

seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
jobs=${FUZZ_JOBS:-2}
max_len=${FUZZ_MAX_LEN:-65536}

if ! command -v clang++ >/dev/null; then
  echo "clang++ and libFuzzer are needed: bash scripts/install-deps.sh installs them" >&2
  exit 2
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DKELVARIN_SANITIZE=ON -DKELVARIN_LIBFUZZER=ON -DKELVARIN_BUILD_TESTS=OFF -DKELVARIN_BUILD_BENCH=OFF \
  -DKELVARIN_BUILD_FUZZ=ON >/dev/null
# The build's progress stays quiet; what the compiler or linker says about a failure is shown.
mkdir -p "$build"
if ! ninja -C "$build" -j "${BUILD_JOBS:-2}" fuzz_all >"$build/build.log" 2>&1; then
  grep -v '^\[[0-9]*/[0-9]*\] ' "$build/build.log" >&2 || true
  echo "the fuzz build failed (whole log: $build/build.log)" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in "$root"/fuzz/*Fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

runs=$build/runs
mkdir -p "$runs"
# Freed memory waits in AddressSanitizer's quarantine before reuse: 16 MB, still many times what one input
# frees, so a use after free within an input is caught. A larger one hands every allocation memory that has
# gone cold or back to the system: at 64 MB the file and reply targets spent half their time faulting in
# pages and filling them (two to four times fewer executions a second than at 16 MB).
# Whatever a target writes to a temporary folder goes with the run: in memory where it can (the program's
# files are flushed to disk on every write, which on a disk would bound the targets that write them), else in
# the run's folder.
scratch_root=${FUZZ_SCRATCH:-/dev/shm}
[ -d "$scratch_root" ] && [ -w "$scratch_root" ] || scratch_root=$runs
scratch=$(mktemp -d "$scratch_root/kelvarin-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

run_one() {
  local name=$1
  local dir=$runs/$name
  mkdir -p "$dir/corpus" "$dir/findings"
  # The game's handlers keep what the packets and messages bring (that is their work), so every input looks
  # like a leak to libFuzzer's count of allocations and frees, and a heap scan after each would take nearly
  # all the run: those targets are bounded by the memory limit instead.
  local leaks=1
  case $name in PacketAnswerFuzz | ServerPacketFuzz | SystemMessageFuzz) leaks=0 ;; esac
  # A newly reached function is not named in the log (-print_funcs=0): naming it runs the symbolizer over
  # the whole program's debug data while the target waits, which in the first minute took most of the run.
  local args=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024
    -print_funcs=0 -print_final_stats=1 -artifact_prefix="$dir/findings/" -detect_leaks="$leaks")
  [ -f "$root/fuzz/dict/$name.dict" ] && args+=(-dict="$root/fuzz/dict/$name.dict")
  local seeds=("$build/fuzz/seeds/$name")
  [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
  # The first folder takes the new inputs; the seed folders are only read. Whatever a target keeps in the
  # user's folders goes to the run's temporary folder instead.
  local home=$scratch/$name
  mkdir -p "$home/data" "$home/cache" "$home/config" "$home/run"
  chmod 700 "$home/run"
  TMPDIR=$scratch HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config \
    XDG_RUNTIME_DIR=$home/run ALSOFT_DRIVERS=null LP_NUM_THREADS=0 \
    ASAN_OPTIONS=abort_on_error=0:detect_leaks=1:quarantine_size_mb=16:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$name" "${args[@]}" "$dir/corpus" "${seeds[@]}" >"$dir/log" 2>&1 || true
}
export -f run_one
export root build runs scratch seconds max_len

started=$(date +%s)
for name in "${targets[@]}"; do
  rm -f "$runs/$name/log"
  # Findings of earlier runs are kept under their own names; this run's count from empty.
  if [ -d "$runs/$name/findings" ] && [ -n "$(ls -A "$runs/$name/findings")" ]; then
    mkdir -p "$runs/$name/earlier"
    mv "$runs/$name/findings/"* "$runs/$name/earlier/"
  fi
done
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}

printf '\n%-26s %10s %10s %9s\n' target exec/s coverage findings
printf '%-26s %10s %10s %9s\n' ------ ------ -------- --------
total=0
for name in "${targets[@]}"; do
  log=$runs/$name/log
  execs=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" 2>/dev/null | grep -o '[0-9]*$' | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" 2>/dev/null | tail -1 | grep -o '[0-9]*' || true)
  found=$(find "$runs/$name/findings" -type f 2>/dev/null | wc -l)
  # A target that stopped without stats (a crash at start, a broken build) counts as a finding.
  if [ -z "$execs" ] && [ "$found" -eq 0 ]; then
    found=1
  fi
  total=$((total + found))
  printf '%-26s %10s %10s %9s\n' "$name" "${execs:--}" "${cov:--}" "$found"
done
echo
echo "$((${#targets[@]})) targets, ${seconds} s each, $(( $(date +%s) - started )) s in all; logs and findings in $runs"
[ "$total" -eq 0 ]
