#!/usr/bin/env bash
# Checks with clang-format (the root .clang-format) every C and C++ file added or changed since the commit in
# scripts/format-base, committed or not. Without that commit (a shallow or foreign copy) it checks every
# tracked C and C++ file. Usage: scripts/check-format.sh [--fix]   (--fix rewrites the files instead)
# The files go to one clang-format per core, 64 at a time.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-clang-format}
if ! command -v "$formatter" >/dev/null; then
  echo "check-format: $formatter not found (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

patterns=('*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
base=$(sed -e 's/#.*//' scripts/format-base | tr -d '[:space:]')
files=()
if git rev-parse -q --verify "$base^{commit}" >/dev/null 2>&1; then
  scope="changed since ${base:0:12}"
  while IFS= read -r -d '' f; do files+=("$f"); done < <(
    { git diff -z --name-only --diff-filter=AMR "$base" -- "${patterns[@]}"
      git ls-files -z --others --exclude-standard -- "${patterns[@]}"; } | sort -zu)
else
  scope="in the tree (no commit ${base:-?} here)"
  while IFS= read -r -d '' f; do files+=("$f"); done < <(
    git ls-files -z --cached --others --exclude-standard -- "${patterns[@]}")
fi

existing=()
for f in "${files[@]}"; do
  [ -f "$f" ] && existing+=("$f")
done
if [ ${#existing[@]} -eq 0 ]; then
  echo "format: ok (no C/C++ file $scope)"
  exit 0
fi

if [ "${1:-}" = --fix ]; then
  printf '%s\0' "${existing[@]}" | xargs -0 -n 64 -P "$(nproc)" "$formatter" -i
  echo "format: rewrote ${#existing[@]} files ($scope)"
  exit 0
fi

if ! printf '%s\0' "${existing[@]}" | xargs -0 -n 64 -P "$(nproc)" "$formatter" --dry-run --Werror; then
  echo "format: the files above differ from clang-format's output; run scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "format: ok (${#existing[@]} files $scope)"
