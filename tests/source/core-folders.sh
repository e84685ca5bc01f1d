#!/usr/bin/env bash
# Fails when the folders of the engine include each other in a cycle. Every folder below src/core is one node of
# the graph, and so is every file directly in src/core; an edge goes from the node of a file to the node of each
# engine header it includes. tsort finds the cycles.
set -euo pipefail
core=$(cd "$(dirname "$0")/../../src/core" && pwd)

# The node of a path below src/core: its first folder, or the file's name without extension.
node() {
  case "$1" in
    */*) echo "${1%%/*}" ;;
    *) echo "${1%.*}" ;;
  esac
}

edges=$(
  cd "$core"
  find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | while read -r file; do
    from=$(node "$file")
    echo "$from $from"  # every node stands in the graph, with or without edges
    sed -n 's|^#include "core/\([^"]*\)".*|\1|p' "$file" | while read -r included; do
      to=$(node "$included")
      if [ "$to" != "$from" ]; then echo "$from $to"; fi
    done
  done | sort -u
)
if ! sorted=$(tsort <<<"$edges" 2>&1); then
  echo "the folders of src/core include each other in a cycle:" >&2
  grep '^tsort' <<<"$sorted" >&2
  exit 1
fi
echo "the folders of src/core, each before those it includes:" $sorted
