#!/usr/bin/env bash
# Builds the programs and runs the main job: the demo scene, headless, with a summary.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
quorvel_ensure_packages

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target quorvel
exec build/release/bin/quorvel run Demo --headless --frames 600 "$@"
