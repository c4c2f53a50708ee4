#!/usr/bin/env bash
# Installs what is needed, builds the program (only the program) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release kelvarin
exec ./build/release/app/kelvarin "$@"
