#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/install-deps.sh [core|all]
#   core: compiler, build tools and test framework (no Qt)
#   all:  everything, the window and the UI tests included (default)
set -euo pipefail

what="${1:-all}"

core=(g++ cmake ninja-build pkg-config time libgtest-dev libgmock-dev libbenchmark-dev libuchardet-dev
      libcli11-dev nlohmann-json3-dev poppler-utils midicsv clang libclang-rt-14-dev)
ui=(qt6-base-dev qt6-base-dev-tools libgl-dev xvfb xauth xdotool
    desktop-file-utils libxml2-utils shared-mime-info fonts-dejavu-core fonts-dejavu-extra)

pkgs=("${core[@]}")
if [ "$what" = all ]; then pkgs+=("${ui[@]}"); fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
  $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
fi
