#!/usr/bin/env bash
# Fails when a C++ file under src, tests, bench or fuzz differs from what clang-format makes of it, or doesn't
# begin with the line of its licence.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' |
  xargs -r clang-format --dry-run -Werror

licence='// SPDX-License-Identifier: GPL-3.0-or-later'
unlicensed=$(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' \
  'fuzz/*.h' | while read -r file; do [[ $(head -n 1 "$file") == "$licence" ]] || echo "$file"; done)
if [[ -n $unlicensed ]]; then
  echo "check-format: these files don't begin with \"$licence\":" >&2
  echo "$unlicensed" >&2
  exit 1
fi
