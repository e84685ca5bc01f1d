#!/usr/bin/env bash
# Sets up, builds and starts Nalo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec "${NALO_BUILD_DIR:-$top/build}/nalo" "$@"
