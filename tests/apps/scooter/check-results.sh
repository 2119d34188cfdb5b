#!/usr/bin/env bash
# The result line and exit code of `scooter --level N`: a level ridden to its finish, and the gap
# level coasted into its gap (the drive held for two seconds, then let go), which is a fall.
# Usage: check-results.sh <scooter binary> <source dir>
set -uo pipefail
scooter=$1
source_dir=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0

run() {  # run <name> <expected exit code> <line pattern> <scooter arguments...>
  local name=$1 expected=$2 pattern=$3
  shift 3
  "$scooter" --headless --assets "$source_dir/assets" --data-dir "$out/$name" "$@" > "$out/$name.txt" 2> "$out/$name.err"
  local code=$?
  if [ "$code" -ne "$expected" ]; then
    echo "$name: exit code $code, expected $expected"; cat "$out/$name.err"; status=1
  fi
  if ! [ "$(wc -l < "$out/$name.txt")" -eq 1 ] || ! grep -Eqx "$pattern" "$out/$name.txt"; then
    echo "$name: standard output is not one line matching '$pattern':"; cat "$out/$name.txt"; status=1
  fi
}

run finish 0 'finished level 6 in [0-9]+\.[0-9] s' --level 6 --hold
run fall 1 'fell in level 6 after [0-9]+\.[0-9] s' --level 6 --input-script "$source_dir/tests/apps/scooter/coast-into-gap.input.json"
# The failed level is saved as the level played, not as the next one.
if ! grep -qF '{\"_LevelNumber\":6}' "$out/fall/GameData.json"; then
  echo "fall: the save does not hold level 6:"; cat "$out/fall/GameData.json"; status=1
fi
exit $status
