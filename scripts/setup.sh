#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and fuzzing Nalo needs.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev libexpat1-dev libxml2-utils libsqlite3-dev libicu-dev
  clang clang-format libclang-rt-dev
  xvfb xauth x11-utils
  poppler-utils
  fonts-noto-core fonts-noto-cjk
  qt6-svg-dev qt6-charts-dev appstream desktop-file-utils
  # Speech: Debian 12's CMake package of qt6-speech-dev needs qt6-declarative-dev; flite speaks offline.
  qt6-speech-dev qt6-declarative-dev qt6-speech-flite-plugin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
