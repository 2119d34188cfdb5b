#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it, and lists those files.
# `bash scripts/format-check.sh --fix` rewrites them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' "$report" | cut -d: -f1 | sort -u | sed 's/^/  not formatted: /'
  echo "Run: bash scripts/format-check.sh --fix"
  exit 1
fi
echo "Formatting: every C++ file matches .clang-format."
