#!/usr/bin/env bash
# Builds everything and runs the whole test suite: once in the default configuration and once
# under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
quorvel_ensure_packages

jobs=$(quorvel_jobs)
started=$SECONDS
phase_started=$SECONDS
phase_done() { echo "== $1: $((SECONDS - phase_started)) s"; phase_started=$SECONDS; }

echo "== format check"
bash scripts/format-check.sh
phase_done "format check"

for preset in default asan; do
  echo "== $preset: configure and build ($jobs jobs)"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  phase_done "$preset build"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
  phase_done "$preset tests"
done
echo "== fuzz targets: a short run of each"
bash scripts/fuzz.sh 30
phase_done "fuzz targets"
echo "All tests passed in $((SECONDS - started)) s."
