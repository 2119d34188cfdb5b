#!/usr/bin/env bash
# Checks that a folder of shipped binary assets is exactly what its tool makes.
# Usage: check-made-files.sh <tool> <assets dir> <folder under assets>
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$1" "$out" >/dev/null
diff -r "$out/$3" "$2/$3" || { echo "$2/$3 differs from what $(basename "$1") makes: run it on the assets folder"; exit 1; }
