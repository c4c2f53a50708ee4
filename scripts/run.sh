#!/usr/bin/env bash
# Installs what is needed, builds the program and the development world's tool, and runs the program.
#   bash scripts/run.sh [--frames N]                    against a fresh development world on loopback
#   bash scripts/run.sh --settings FILE [--frames N]    against the servers that settings file names
# The development world (kelvarin_devworld) writes the content pack beside the program and into
# build/devworld/content, serves it with stand-ins for the game, chat and platform servers, and writes the
# program's server settings. The program's state lives under build/devworld (config, cache, data), wiped
# before each run, so every run is a first start. The world stops when the program exits.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"

settings=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --settings)
      [ $# -ge 2 ] || { echo "run.sh: --settings needs a file" >&2; exit 2; }
      # Named from where the script was called.
      settings=$(realpath -m -- "$2")
      shift 2
      ;;
    *)
      args+=("$1")
      shift
      ;;
  esac
done
cd "$repo"

bash scripts/install-deps.sh
program=./build/release/app/kelvarin

if [ -n "$settings" ]; then
  [ -f "$settings" ] || { echo "run.sh: no settings file $settings" >&2; exit 2; }
  bash scripts/build.sh release kelvarin
  # The program reads its settings from its config folder; the user's own cache and data stay in use.
  config=build/run-settings/config
  mkdir -p "$config/kelvarin"
  cp "$settings" "$config/kelvarin/servers.txt"
  XDG_CONFIG_HOME="$PWD/$config" exec "$program" "${args[@]}"
fi

bash scripts/build.sh release kelvarin kelvarin_devworld
world=build/devworld
rm -rf "$world"
mkdir -p "$world/config" "$world/cache" "$world/data" "$world/content"
export XDG_CONFIG_HOME="$PWD/$world/config" XDG_CACHE_HOME="$PWD/$world/cache" XDG_DATA_HOME="$PWD/$world/data"
servers="$XDG_CONFIG_HOME/kelvarin/servers.txt"

./build/release/tools/kelvarin_devworld --package "$(dirname "$program")" --content "$world/content" \
  --settings "$servers" --watch $$ &
world_pid=$!
trap 'kill "$world_pid" 2>/dev/null || true; wait "$world_pid" 2>/dev/null || true' EXIT
# The settings file appears once every server listens.
for _ in $(seq 1 600); do
  [ -f "$servers" ] && break
  kill -0 "$world_pid" 2>/dev/null || { echo "run.sh: the development world did not start" >&2; exit 1; }
  sleep 0.1
done
[ -f "$servers" ] || { echo "run.sh: the development world did not start in time" >&2; exit 1; }

status=0
"$program" "${args[@]}" || status=$?
exit "$status"
