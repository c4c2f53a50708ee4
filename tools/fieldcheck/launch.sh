#!/bin/sh
# Compiler launcher for the compiles that load the field-facts plugin:
#   launch.sh [CACHE] COMPILER ARG...
# runs the compile (through the compiler cache CACHE when one is given) and makes sure <object>.facts belongs to
# the object it leaves. When the compiler ran, the plugin wrote the facts, and they are kept under the hashes of
# the object, of the plugin and of the program's own sources the compile read; when the cache served the object,
# the facts kept for that key are taken, or, failing those, made by a parse of the source alone. The sources
# count because two versions of a header can make the same object while their facts differ (a field taken
# out of padding, a declaration moved to another line).
set -u
cache=
case "${1:-}" in
  */ccache|ccache) cache=$1; shift ;;
  '') shift ;;
esac

object=
plugin=
depfile=
root=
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

# The contents of the dependency file's inputs below the project, not their names, and none of the build's own
# files (a unity source names the others by their absolute paths), so that another clone finds the same key.
sources() {
  [ -n "$depfile" ] && [ -s "$depfile" ] || return 0
  sed -e '1s/^[^:]*://' -e 's/\\$//' "$depfile" | tr -s ' \t' '\n\n' |
    awk -v root="$root/" -v build="$PWD/" 'NF && (substr($0, 1, 3) == "../" ||
      (index($0, root) == 1 && index($0, build) != 1))' | xargs -r cat
}
key=$({ cat "$object" "$plugin"; sources; } | sha256sum | cut -c1-64)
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
