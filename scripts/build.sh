#!/usr/bin/env bash
# Installs what the build needs, then configures and builds into build/ (or $NALO_BUILD_DIR).
# Extra arguments go to the CMake configuration, e.g. -DNALO_SANITIZE=ON.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build=${NALO_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
