#!/usr/bin/env bash
# Builds the shipped programs (build/release/bin: scooter, quorvel and the asset tools) and plays
# the game: in a window when a display exists, otherwise a headless ride of level 0 with the drive
# held, which prints how long the level took. Extra arguments go to the game (see docs/game.md),
# and replace the headless ride's.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
quorvel_ensure_packages

cmake --preset release >/dev/null
cmake --build --preset release -j "$(quorvel_jobs)" --target programs
if [ $# -gt 0 ]; then
  exec build/release/bin/scooter "$@"
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/bin/scooter
else
  echo "no display: riding level 0 headless with the drive held" >&2
  exec build/release/bin/scooter --headless --level 0 --hold
fi
