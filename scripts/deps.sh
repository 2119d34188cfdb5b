#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, when any is missing. As root it runs apt-get;
# otherwise it prints the exact commands to run as root and stops.
#
# Build jobs: QUORVEL_JOBS when set, else CMAKE_BUILD_PARALLEL_LEVEL, else the number of cores.
set -euo pipefail

QUORVEL_PACKAGES=(
  build-essential cmake ninja-build ccache clang libclang-rt-14-dev clang-format git
  libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev nlohmann-json3-dev libcli11-dev
  pkg-config libbullet-dev libbox2d-dev librecast-dev
  libstb-dev libsdl2-dev libsdl2-ttf-dev fonts-open-sans
)

quorvel_missing_packages() {
  local missing=()
  for package in "${QUORVEL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  echo "${missing[@]:-}"
}

quorvel_ensure_packages() {
  local missing
  missing=$(quorvel_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    DEBIAN_FRONTEND=noninteractive apt-get update -q
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
  else
    local install="apt-get update && apt-get install -y --no-install-recommends $missing"
    echo "These Debian packages are missing: $missing"
    echo "Install them as root, then run this command again:"
    if command -v sudo >/dev/null 2>&1; then
      echo "  sudo sh -c '$install'"
    else
      echo "  su -c '$install'"
    fi
    exit 1
  fi
}

# The number of parallel build and test jobs (see the top of this file).
quorvel_jobs() {
  local jobs="${QUORVEL_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-}}"
  [ -z "$jobs" ] && jobs=$(nproc)
  if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "QUORVEL_JOBS must be a whole number of at least 1, not '$jobs'" >&2
    exit 2
  fi
  echo "$jobs"
}
