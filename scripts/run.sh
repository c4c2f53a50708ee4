#!/usr/bin/env bash
# Installs what is needed, builds and runs the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release
exec ./build/release/app/kelvarin "$@"
