#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/install-deps.sh [program|core|package|all]
#   program: what building and running the two programs needs (scripts/run.sh)
#   core:    compiler, build tools and test framework (no Qt)
#   package: what the Debian package build needs (scripts/package.sh)
#   all:     everything, the window, the UI and package tests included (default)
set -euo pipefail

what="${1:-all}"

# The icon's PNG sizes are drawn by rsvg-convert (librsvg2-bin).
# Configuring the project needs the test framework too, even when only the
# programs are built. The cue sheets are laid out with pango and written by
# cairo; DejaVu covers Latin, Greek and Cyrillic, WenQuanYi Micro Hei Chinese,
# Japanese and Korean.
# Dubbing scripts are XML, read with pugixml.
build=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libuchardet-dev libcli11-dev
       nlohmann-json3-dev libpugixml-dev poppler-utils libcairo2-dev libpango1.0-dev
       fonts-dejavu-core fonts-wqy-microhei librsvg2-bin)
window=(qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-extra)
core_tools=(time libbenchmark-dev midicsv clang libclang-rt-14-dev)
# The converter's tests check its JSON against the schema in docs/.
cli_tools=(python3-jsonschema)
# UI tests, the desktop files, manual pages and the package checks.
ui_tools=(xvfb xauth xdotool desktop-file-utils libxml2-utils shared-mime-info
          help2man lintian man-db xdg-utils appstream dpkg-dev)
# The package: Debian's build flags (dpkg-dev), the manual pages, and the
# checks scripts/package.sh runs on the result.
package_tools=(dpkg-dev help2man lintian appstream desktop-file-utils)

case "$what" in
  program) pkgs=("${build[@]}" "${window[@]}") ;;
  core) pkgs=("${build[@]}" "${core_tools[@]}") ;;
  package) pkgs=("${build[@]}" "${window[@]}" "${package_tools[@]}") ;;
  all) pkgs=("${build[@]}" "${core_tools[@]}" "${cli_tools[@]}" "${window[@]}" "${ui_tools[@]}") ;;
  *) echo "usage: scripts/install-deps.sh [program|core|package|all]" >&2; exit 2 ;;
esac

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
