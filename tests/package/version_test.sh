#!/usr/bin/env bash
# `tarvok --version` and `tarvok-cli --version` print the project's version;
# `tarvok --help` shows the command line. Both answers need no display: the
# window system is not started for them.
# Usage: version_test.sh TARVOK TARVOK_CLI VERSION
set -euo pipefail
source "$(dirname "$0")/common.sh"
tarvok=$1 cli=$2 version=$3
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

gui=$(timeout 20 "$tarvok" --version) || fail "tarvok --version failed (status $?)"
con=$(timeout 20 "$cli" --version) || fail "tarvok-cli --version failed (status $?)"
[ "$(wc -l <<<"$gui")" -eq 1 ] || fail "tarvok --version printed more than one line: $gui"
[ "$(wc -l <<<"$con")" -eq 1 ] || fail "tarvok-cli --version printed more than one line: $con"
[ "${gui##* }" = "$version" ] || fail "tarvok --version says '$gui', not $version"
[ "${con##* }" = "$version" ] || fail "tarvok-cli --version says '$con', not $version"

for option in --help -h; do
  help=$(timeout 20 "$tarvok" "$option") || fail "tarvok $option failed (status $?)"
  grep -q -- '--version' <<<"$help" || fail "tarvok $option does not list --version: $help"
  grep -q 'FILE' <<<"$help" || fail "tarvok $option does not show the files argument: $help"
done
# The toolkit's own options do not stand in the way of the answer.
timeout 20 "$tarvok" -platform offscreen --version >/dev/null ||
  fail "tarvok -platform offscreen --version failed (status $?)"

echo "tarvok: $gui / tarvok-cli: $con"
