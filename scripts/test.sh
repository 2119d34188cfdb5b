#!/usr/bin/env bash
# Builds everything and runs the whole test suite: once in the default configuration and once
# under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
quorvel_ensure_packages

echo "== format check"
bash scripts/format-check.sh

jobs=$(nproc)
for preset in default asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
done
echo "== fuzz targets: a short run of each"
bash scripts/fuzz.sh 30
echo "All tests passed."
