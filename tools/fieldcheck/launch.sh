#!/bin/sh
# Compiler launcher for the compiles that load the field-facts plugin:
#   launch.sh [CACHE] COMPILER ARG...
# runs the compile (through the compiler cache CACHE when one is given) and makes sure <object>.facts belongs to
# the source it was compiled from. Facts are kept under the key of what they are made from, as the compiler
# cache keys a compile in its direct mode: the plugin, the compiler, the command line (the source folder's own
# path, the object and the dependency file left out, so clones share them) and the name and content of every
# file the compile read (its dependency file). When the compiler ran, the plugin wrote the facts, and they are
# kept under that key; when the cache served the object, the facts kept under the key are taken, or, failing
# those, made by a parse of the source alone. An object alone is no key: two sources can make the same object
# (a header's declarations moved by a line) while their facts differ.
set -u
cache=
case "${1:-}" in
  */ccache|ccache) cache=$1; shift ;;
  '') shift ;;
esac

object=
plugin=
root=
depfile=
previous=
for a in "$@"; do
  [ "$previous" = "-o" ] && object=$a
  [ "$previous" = "-MF" ] && depfile=$a
  case "$a" in
    -fplugin=*) plugin=${a#-fplugin=} ;;
    -fplugin-arg-fieldfacts-root=*) root=${a#-fplugin-arg-fieldfacts-root=} ;;
  esac
  previous=$a
done
[ -n "$object" ] && [ -n "$plugin" ] || exec ${cache:+"$cache"} "$@"
facts=$object.facts
store=${KELVARIN_FACTS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvarin-field-facts}

rm -f "$facts"
${cache:+"$cache"} "$@" || exit $?

# The key of what the facts are made from; empty where the compile leaves no dependency file.
key=
if [ -n "$depfile" ] && [ -s "$depfile" ]; then
  compiler=$(command -v "$1" || echo "$1")
  key=$({
    echo "plugin $(sha256sum < "$plugin")"
    echo "compiler $compiler $(stat -L -c '%s %Y' "$compiler")"
    skip=
    for a in "$@"; do
      if [ -n "$skip" ]; then skip=; continue; fi
      case "$a" in -o|-MF|-MT|-MQ) skip=1; continue ;; -fplugin=*|*-fdepfile-entry=*) continue ;; esac
      printf '%s\n' "$a"
    done | sed "s|${root:-/nonexistent}|@|g"
    # The dependency file: `object: file file \` lines; every file after the first colon.
    sed -e '1s/^[^:]*://' -e 's/\\$//' "$depfile" | tr ' ' '\n' | sed '/^$/d' | sort -u |
      tr '\n' '\0' | xargs -0 -r sha256sum -- 2>/dev/null | sed "s|${root:-/nonexistent}|@|g"
  } | sha256sum | cut -c1-64)
fi

if [ -s "$facts" ]; then
  [ -n "$key" ] && mkdir -p "$store" && cp "$facts" "$store/$key.tmp.$$" && mv -f "$store/$key.tmp.$$" "$store/$key"
  exit 0
fi
if [ -n "$key" ] && [ -s "$store/$key" ]; then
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
[ -s "$facts" ] && [ -n "$key" ] && mkdir -p "$store" && cp "$facts" "$store/$key.tmp.$$" &&
  mv -f "$store/$key.tmp.$$" "$store/$key"
exit 0
