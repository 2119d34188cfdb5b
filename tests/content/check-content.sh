#!/usr/bin/env bash
# Checks the shipped content with the quorvel command: every file loads, is in canonical form,
# and the committed schema and catalogue match what the code generates.
# Usage: check-content.sh <quorvel binary> <source dir> validate|canonical|generated
set -euo pipefail
quorvel=$1
cd "$2"
mapfile -t files < <(find assets -name '*.json' | sort)
case "$3" in
  validate) "$quorvel" validate "${files[@]}" ;;
  canonical) "$quorvel" format --check "${files[@]}" ;;
  generated)
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    "$quorvel" schema "$out/schema"
    "$quorvel" catalogue > "$out/catalogue.txt"
    status=0
    diff -r schema "$out/schema" || { echo "schema/ is out of date: run quorvel schema schema"; status=1; }
    # docs/catalogue.md holds the catalogue inside a code block after its heading lines.
    sed -n '/^```text$/,/^```$/p' docs/catalogue.md | sed '1d;$d' > "$out/documented.txt"
    diff "$out/documented.txt" "$out/catalogue.txt" || { echo "docs/catalogue.md is out of date: run scripts/generate-docs.sh"; status=1; }
    exit $status ;;
esac
