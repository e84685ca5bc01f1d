#!/usr/bin/env bash
# Fails when the program looks an interface text up by its number rather than by its TextId name: a number made
# into a TextId, an index into the table of texts, a text-number constant of its own, or a lookup function that
# takes a number. Only the lookup itself, src/core/interface/InterfaceTexts.cpp, turns names into numbers.
set -euo pipefail
src=$(cd "$(dirname "$0")/../../src" && pwd)
lookup="$src/core/interface/InterfaceTexts.cpp"
pattern='_cast<(nalo::)?TextId>|\bTextId *[({] *[-0-9(]|TextTable *(\[|\.at *\(|\.data *\(|\.begin *\( *\) *\+|\.end *\( *\) *-)'
pattern+='|\bconstexpr +int +kText[A-Z]|\bInterfaceText *\(|\bDialogText *\('
if found=$(grep -rnE --include='*.h' --include='*.cpp' "$pattern" "$src" | grep -v "^$lookup:"); then
  echo "interface texts looked up by number; look them up by their TextId name:" >&2
  echo "$found" >&2
  exit 1
fi
