#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, when any is missing. As root it runs apt-get;
# otherwise it prints the exact command to run and stops.
set -euo pipefail

QUORVEL_PACKAGES=(
  build-essential cmake ninja-build clang libclang-rt-14-dev clang-format git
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
    echo "These Debian packages are missing: $missing"
    echo "Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}
