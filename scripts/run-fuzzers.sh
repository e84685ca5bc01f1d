#!/usr/bin/env bash
# Builds every libFuzzer target with clang into build-fuzz/ and runs each for NALO_FUZZ_SECONDS (default 10),
# starting from the sample files in tests/data. A crash, leak or abort fails the run and keeps the fuzzer's log.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build=$top/build-fuzz
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DNALO_BUILD_FUZZ=ON -DNALO_BUILD_GUI=OFF \
  -DNALO_BUILD_TESTS=OFF -DNALO_BUILD_BENCH=OFF -DNALO_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for fuzzer in "$build"/fuzz_*; do
  name=$(basename "$fuzzer")
  mkdir -p "$work/$name"
  if ! "$fuzzer" -max_total_time="${NALO_FUZZ_SECONDS:-10}" -rss_limit_mb=2048 -artifact_prefix="$work/$name/" \
    "$work/$name" "$top/tests/data" >"$work/$name.log" 2>&1; then
    cp "$work/$name.log" "$build/$name.log"
    tail -n 40 "$build/$name.log"
    echo "run-fuzzers: $name failed; its log is $build/$name.log" >&2
    exit 1
  fi
  echo "run-fuzzers: $name: $(tail -n 1 "$work/$name.log")"
done
