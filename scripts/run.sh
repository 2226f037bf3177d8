#!/usr/bin/env bash
# Installs what is missing, builds the program tarvok (only its own targets:
# scripts/test.sh builds the tests) and starts it. Arguments are passed to the
# program (files to open).
set -euo pipefail
# Files are named from where the script was started.
args=()
for a in "$@"; do
  if [ -e "$a" ]; then args+=("$(realpath "$a")"); else args+=("$a"); fi
done
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh program

build=build/default
jobs=$(nproc)
if [ -f "$build/CMakeCache.txt" ]; then
  cmake --preset default >/dev/null
else
  cmake --preset default
fi

program=$build/src/ui/tarvok
if [ ! -x "$program" ]; then
  # A first build runs every command that makes the program; each takes about
  # four seconds of one core (measured on a first build).
  steps=$(ninja -C "$build" -t commands tarvok | wc -l)
  minutes=$(((steps * 4 + jobs * 60 - 1) / (jobs * 60)))
  echo "first build of tarvok: $steps steps, about $minutes minute(s) on $jobs core(s)" \
       "(longer while the machine is busy)"
fi
cmake --build "$build" --target tarvok -j "$jobs"
exec "$program" "${args[@]}"
