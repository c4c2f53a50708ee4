#!/bin/sh
# Compiler launcher for the compiles that load the field-facts plugin:
#   launch.sh [CACHE] COMPILER ARG...
# runs the compile (through the compiler cache CACHE when one is given) and makes sure <object>.facts belongs to
# the object it leaves. When the compiler ran, the plugin wrote the facts, and they are kept under the hashes of
# the object and of the plugin; when the cache served the object, the facts kept for that pair are taken, or,
# failing those, made by a parse of the source alone.
set -u
cache=
case "${1:-}" in
  */ccache|ccache) cache=$1; shift ;;
  '') shift ;;
esac

object=
plugin=
previous=
for a in "$@"; do
  [ "$previous" = "-o" ] && object=$a
  case "$a" in -fplugin=*) plugin=${a#-fplugin=} ;; esac
  previous=$a
done
[ -n "$object" ] && [ -n "$plugin" ] || exec ${cache:+"$cache"} "$@"
facts=$object.facts
store=${KELVARIN_FACTS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvarin-field-facts}

rm -f "$facts"
${cache:+"$cache"} "$@" || exit $?

key=$(cat "$object" "$plugin" | sha256sum | cut -c1-64)
if [ -s "$facts" ]; then
  mkdir -p "$store" && cp "$facts" "$store/$key.tmp.$$" && mv -f "$store/$key.tmp.$$" "$store/$key"
  exit 0
fi
if [ -s "$store/$key" ]; then
  # Taken again: it stays when the configure step clears out facts nobody has taken for a while.
  cp "$store/$key" "$facts" && touch "$store/$key"
  exit 0
fi
# The parse alone: the same command without the object and its dependency file.
set -- "$@" ""
skip=
for a in "$@"; do
  shift
  [ -z "$a" ] && break
  if [ -n "$skip" ]; then skip=; continue; fi
  case "$a" in
    -o|-MF|-MT|-MQ) skip=1; continue ;;
    -c|-MD|-MMD) continue ;;
  esac
  set -- "$@" "$a"
done
"$@" -fsyntax-only "-fplugin-arg-fieldfacts-out=$facts" || exit $?
[ -s "$facts" ] && mkdir -p "$store" && cp "$facts" "$store/$key.tmp.$$" && mv -f "$store/$key.tmp.$$" "$store/$key"
exit 0
