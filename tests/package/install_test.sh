#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: every file is in place and the
# desktop entry, the MIME type and the icon are valid and agree with each other.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$1
need cmake desktop-file-validate xmllint update-mime-database

prefix=$scratch/usr
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }

desktop=$prefix/share/applications/tarvok.desktop
mime=$prefix/share/mime/packages/tarvok.xml
icon=$prefix/share/icons/hicolor/scalable/apps/tarvok.svg
examples=$prefix/share/doc/tarvok/examples

for f in "$prefix/bin/tarvok" "$prefix/bin/tarvok-cli"; do
  [ -x "$f" ] || fail "$f is missing or not executable"
done
for f in "$desktop" "$mime" "$icon" "$examples/night_shift.txt" "$examples/night_shift.srt"; do
  [ -s "$f" ] || fail "$f is missing or empty"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
xmllint --noout "$mime" || fail "xmllint rejects $mime"
xmllint --noout "$icon" || fail "xmllint rejects $icon"

# The entry starts the installed program on the chosen files, with the icon.
grep -qx 'Exec=tarvok %F' "$desktop" || fail "Exec line is not 'tarvok %F'"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon_name" = tarvok ] || fail "Icon=$icon_name does not name tarvok.svg"
# The entry claims the cue-list type and SRT subtitles, which users open with
# Tarvok on purpose, but not every text file or PDF: for those it is one of
# the other programs the desktop offers.
mimetypes=$(sed -n 's/^MimeType=//p' "$desktop")
for t in application/x-subrip application/x-tarvok-cuelist; do
  case ";$mimetypes" in *";$t;"*) ;; *) fail "MimeType lacks $t" ;; esac
done
for t in text/plain application/pdf; do
  case ";$mimetypes" in *";$t;"*) fail "MimeType claims $t" ;; esac
done

# The type the entry opens is the one the MIME file declares for *.vxl:
# build the MIME database of the install tree and look the glob up.
update-mime-database "$prefix/share/mime" 2>"$scratch/mime.log" ||
  { cat "$scratch/mime.log" >&2; fail "update-mime-database rejects $mime"; }
grep -qx 'application/x-tarvok-cuelist:\*\.vxl' "$prefix/share/mime/globs" ||
  fail "the MIME database maps no *.vxl glob to application/x-tarvok-cuelist"
grep -q '<comment>VX Tab Delimited</comment>' "$prefix/share/mime/application/x-tarvok-cuelist.xml" ||
  fail "the cue-list type's comment is not 'VX Tab Delimited'"

# The icon is a picture of the splash window's proportions.
grep -q 'viewBox="0 0 480 340"' "$icon" || fail "the icon is not drawn on the 480 x 340 canvas"

echo "install tree in order"
