#!/usr/bin/env bash
# Sets up, checks the formatting, builds without a warning and runs every test. NALO_SANITIZE=1 builds into
# build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/check-format.sh"
args=(-DNALO_WERROR=ON)
if [[ ${NALO_SANITIZE:-0} == 1 ]]; then
  export NALO_BUILD_DIR=${NALO_BUILD_DIR:-$top/build-asan}
  args+=(-DNALO_SANITIZE=ON -DNALO_BUILD_BENCH=OFF)
fi
"$top/scripts/build.sh" "${args[@]}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${NALO_BUILD_DIR:-$top/build}" --output-on-failure -j "$(nproc)"
