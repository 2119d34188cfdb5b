#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address + undefined-behaviour sanitizers) and runs each
# for the given number of seconds (default 600), seeded with the shipped content files.
# Usage: scripts/fuzz.sh [seconds] [target...]
#
# Each run keeps what it finds in a folder of its own, build/fuzz/findings/<date and time>-<pid>/,
# and fails when that folder is not empty at the end: a finding of an earlier run never fails a
# later one (its folder stays for inspection).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_json_parser fuzz_scene_loader fuzz_save_reader fuzz_input_script fuzz_project_settings)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(quorvel_jobs)" --target "${targets[@]}"

findings="build/fuzz/findings/$(date -u +%Y%m%d-%H%M%S)-$$"
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  corpus="$work/$target"
  mkdir -p "$corpus"
  # Seeds: every shipped content file, and the save files the tests pin down.
  i=0
  # Small files only: the generated level meshes would slow every run without finding more.
  for f in $(find assets tests/data -name '*.json' -size -64k); do cp "$f" "$corpus/seed-$i.json"; i=$((i + 1)); done
  echo "== $target: ${seconds} s"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/bin/$target" -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$corpus" 2>&1 | grep -E "^(stat::number_of_executed_units|Done|==[0-9]+==ERROR|SUMMARY)" || true
done
if [ -n "$(ls -A "$findings")" ]; then
  echo "the fuzz targets found failing inputs:"
  for finding in "$findings"/*; do echo "  $finding"; done
  exit 1
fi
rmdir "$findings"
echo "no fuzz target found a failing input"
