#!/bin/sh
# Compiler launcher for the compiles that load the field-facts plugin:
#   launch.sh [CACHE] COMPILER ARG...
# runs the compile (through the compiler cache CACHE when one is given) and makes sure <object>.facts belongs to
# the object it leaves. When the compiler ran, the plugin wrote the facts, and they are kept under the object's
# hash; when the cache served the object, the facts kept for that object are taken, or, failing those, made by
# a parse of the source alone.
set -u
cache=
case "${1:-}" in
  */ccache|ccache) cache=$1; shift ;;
  '') shift ;;
esac

object=
previous=
for a in "$@"; do
  [ "$previous" = "-o" ] && object=$a
  previous=$a
done
[ -n "$object" ] || exec ${cache:+"$cache"} "$@"
facts=$object.facts
store=${KELVARIN_FACTS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvarin-field-facts}

rm -f "$facts"
${cache:+"$cache"} "$@" || exit $?

key=$(sha256sum "$object" | cut -c1-64)
if [ -s "$facts" ]; then
  mkdir -p "$store" && cp "$facts" "$store/$key.tmp.$$" && mv -f "$store/$key.tmp.$$" "$store/$key"
  exit 0
fi
if [ -s "$store/$key" ]; then
  cp "$store/$key" "$facts"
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
