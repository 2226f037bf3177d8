#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Arguments are
# passed to the program (files to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh all
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
if [ -x build/default/src/ui/tarvok ]; then
  exec build/default/src/ui/tarvok "$@"
elif [ -x build/default/src/cli/tarvok-cli ]; then
  exec build/default/src/cli/tarvok-cli "$@"
else
  echo "built the library; no program to start yet" >&2
fi
