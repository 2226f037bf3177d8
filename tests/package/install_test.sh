#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: every file is in place; the
# desktop entry, the MIME type, the icons and the AppStream metainfo are valid
# and agree with each other; the manual pages (the converter's with its exit
# statuses) and the bash completion can be read.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$1
need cmake desktop-file-validate xmllint update-mime-database man lexgrog appstreamcli file

prefix=$scratch/usr
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }

desktop=$prefix/share/applications/tarvok.desktop
mime=$prefix/share/mime/packages/tarvok.xml
icon=$prefix/share/icons/hicolor/scalable/apps/tarvok.svg
examples=$prefix/share/doc/tarvok/examples
completion=$prefix/share/bash-completion/completions/tarvok-cli

for f in "$prefix/bin/tarvok" "$prefix/bin/tarvok-cli"; do
  [ -x "$f" ] || fail "$f is missing or not executable"
done
for f in "$desktop" "$mime" "$icon" "$examples/night_shift.txt" "$examples/night_shift.srt" \
         "$completion" "$prefix/share/doc/tarvok/copyright" \
         "$prefix/share/doc/tarvok/cuelist.schema.json"; do
  [ -s "$f" ] || fail "$f is missing or empty"
done
bash -n "$completion" || fail "$completion is not valid bash"

# Each manual page names its program and shows its options.
for prog in tarvok tarvok-cli; do
  page=$prefix/share/man/man1/$prog.1.gz
  [ -s "$page" ] || fail "$page is missing or empty"
  MANWIDTH=80 man -l "$page" 2>"$scratch/man.log" >"$scratch/$prog.txt" ||
    { cat "$scratch/man.log" >&2; fail "man cannot show $page"; }
  whatis=$(lexgrog "$page") || fail "lexgrog finds no NAME section in $page"
  grep -q "\"$prog - " <<<"$whatis" || fail "$page does not name $prog: $whatis"
  grep -q -- '--version' "$scratch/$prog.txt" || fail "$page does not show --version"
done
grep -q -- '--template' "$scratch/tarvok-cli.txt" || fail "the tarvok-cli page does not show convert's options"
grep -q '^EXIT STATUS' "$scratch/tarvok-cli.txt" || fail "the tarvok-cli page has no EXIT STATUS section"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
xmllint --noout "$mime" || fail "xmllint rejects $mime"
xmllint --noout "$icon" || fail "xmllint rejects $icon"

# The icon is square, drawn at every size of the hicolor theme, with a
# symbolic variant.
hicolor=$prefix/share/icons/hicolor
svgsize=$(xmllint --xpath 'concat(//*[local-name()="svg"]/@width, "x", //*[local-name()="svg"]/@height)' "$icon")
[ "${svgsize%x*}" = "${svgsize#*x}" ] || fail "$icon is not square: $svgsize"
xmllint --noout "$hicolor/symbolic/apps/tarvok-symbolic.svg" || fail "no valid symbolic icon"
for size in 16 22 24 32 48 64 128 256 512; do
  png=$hicolor/${size}x${size}/apps/tarvok.png
  file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a $size x $size PNG: $(file "$png")"
done

# Software centres read the metainfo; it names the desktop entry. The URLs of
# the screenshots are not fetched (--no-net): the build has no network.
metainfo=$prefix/share/metainfo/org.tarvok.tarvok.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli validate rejects $metainfo"; }
grep -q '<launchable type="desktop-id">tarvok.desktop</launchable>' "$metainfo" ||
  fail "$metainfo does not launch tarvok.desktop"

# The entry starts the installed program on the chosen files, with the icon.
grep -qx 'Exec=tarvok %F' "$desktop" || fail "Exec line is not 'tarvok %F'"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon_name" = tarvok ] || fail "Icon=$icon_name does not name tarvok.svg"
# The entry claims the cue-list type and subtitles, which users open with
# Tarvok on purpose, but not every text file or PDF: for those it is one of
# the other programs the desktop offers.
mimetypes=$(sed -n 's/^MimeType=//p' "$desktop")
for t in application/x-subrip text/vtt application/x-tarvok-cuelist; do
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

echo "install tree in order"
