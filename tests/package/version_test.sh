#!/usr/bin/env bash
# `tarvok --version` and `tarvok-cli --version` print the project's version;
# `tarvok --help` shows the command line.
# Usage: version_test.sh TARVOK TARVOK_CLI VERSION
set -euo pipefail
source "$(dirname "$0")/common.sh"
tarvok=$1 cli=$2 version=$3

gui=$(timeout 20 "$tarvok" --version) || fail "tarvok --version failed"
con=$(timeout 20 "$cli" --version) || fail "tarvok-cli --version failed"
[ "$(wc -l <<<"$gui")" -eq 1 ] || fail "tarvok --version printed more than one line: $gui"
[ "$(wc -l <<<"$con")" -eq 1 ] || fail "tarvok-cli --version printed more than one line: $con"
[ "${gui##* }" = "$version" ] || fail "tarvok --version says '$gui', not $version"
[ "${con##* }" = "$version" ] || fail "tarvok-cli --version says '$con', not $version"

help=$(timeout 20 "$tarvok" --help) || fail "tarvok --help failed"
grep -q -- '--version' <<<"$help" || fail "tarvok --help does not list --version: $help"
grep -q 'FILE' <<<"$help" || fail "tarvok --help does not show the files argument: $help"

echo "tarvok: $gui / tarvok-cli: $con"
