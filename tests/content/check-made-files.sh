#!/usr/bin/env bash
# Checks that a folder of shipped binary or generated assets is exactly what its tools make: each
# tool writes into one fresh assets folder, and the folder must then match the shipped one.
# Usage: check-made-files.sh <assets dir> <folder under assets> <tool>...
set -euo pipefail
assets=$1
folder=$2
shift 2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for tool in "$@"; do "$tool" "$out" >/dev/null; done
names=$(for tool in "$@"; do basename "$tool"; done | paste -sd' ' | sed 's/ / and /g')
diff -r "$out/$folder" "$assets/$folder" || { echo "$assets/$folder differs from what $names make: run them on the assets folder"; exit 1; }
