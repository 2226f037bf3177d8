#!/usr/bin/env bash
# Builds the Debian package on Debian 12: installs what is missing, builds the
# two programs (not the tests) with Debian's build flags, their manual pages
# and the icon sizes, and makes build/package/tarvok_<version>-<release>_<arch>.deb.
# Then lintian checks it: no error, no warning and no hardening tag.
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package

build=build/package
cmake --preset package
cmake --build --preset package -j "$(nproc)"
rm -f "$build"/tarvok_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/tarvok_*.deb)

# -I shows the informational tags too, where the hardening tags are.
lintian -I --fail-on error,warning "$deb" | tee "$build/lintian.txt"
if grep -q 'hardening-' "$build/lintian.txt"; then
  echo "package.sh: lintian finds the programs built without Debian's hardening flags" >&2
  exit 1
fi
echo "package: $deb"
