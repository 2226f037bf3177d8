#!/usr/bin/env bash
# `cpack -G DEB` builds tarvok_<version>_<arch>.deb whose control file names the
# package, its version and its dependencies, which holds both programs, the
# desktop files, the manual pages, the bash completion and Debian's
# documentation files, and which lintian passes.
# Usage: deb_test.sh BUILD_DIR VERSION LIBCHECK(on|off)
#   VERSION is the package's: <program version>-<release>
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$1 version=$2 libcheck=$3
need dpkg-deb lintian

deb=$(makedeb "$build" "$version")

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarvok ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# The package names of a relationship field, one a line, versions dropped.
names() { tr ',|' '\n\n' <<<"$1" | sed 's/(.*//; s/[[:space:]]//g' | sed '/^$/d'; }
depends=$(field Depends)
names "$depends" >"$scratch/depends"
# The cue sheets' font comes with the package; a CJK font is recommended.
for p in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-dejavu-core; do
  grep -qxF "$p" "$scratch/depends" || fail "Depends lacks $p: $depends"
done
for p in poppler-utils fonts-wqy-microhei; do
  names "$(field Recommends)" | grep -qxF "$p" ||
    fail "Recommends lacks $p: $(field Recommends)"
done

dpkg-deb -c "$deb" | awk '{print $NF}' >"$scratch/contents"
for f in ./usr/bin/tarvok ./usr/bin/tarvok-cli \
         ./usr/share/applications/tarvok.desktop \
         ./usr/share/mime/packages/tarvok.xml \
         ./usr/share/icons/hicolor/scalable/apps/tarvok.svg \
         ./usr/share/icons/hicolor/16x16/apps/tarvok.png \
         ./usr/share/icons/hicolor/512x512/apps/tarvok.png \
         ./usr/share/icons/hicolor/symbolic/apps/tarvok-symbolic.svg \
         ./usr/share/metainfo/org.tarvok.tarvok.metainfo.xml \
         ./usr/share/doc/tarvok/examples/night_shift.txt \
         ./usr/share/doc/tarvok/examples/night_shift.srt \
         ./usr/share/doc/tarvok/copyright \
         ./usr/share/doc/tarvok/cuelist.schema.json \
         ./usr/share/doc/tarvok/changelog.Debian.gz \
         ./usr/share/man/man1/tarvok.1.gz \
         ./usr/share/man/man1/tarvok-cli.1.gz \
         ./usr/share/bash-completion/completions/tarvok-cli; do
  grep -qx -- "$f" "$scratch/contents" || fail "the package lacks $f"
done

# The changelog's latest entry is this version's.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tarvok/changelog.Debian.gz | gzip -dc |
  head -n1 >"$scratch/changelog"
grep -q "^tarvok ($version) " "$scratch/changelog" ||
  fail "the changelog starts with '$(cat "$scratch/changelog")', not the entry for $version"

# lintian finds no error and no warning; the tags that do not apply are
# overridden, each with its reason, in the package itself.
lintian --fail-on error,warning "$deb" >"$scratch/lintian" 2>&1 ||
  { cat "$scratch/lintian" >&2; fail "lintian rejects $(basename "$deb")"; }

# Every library the two programs load directly comes from a package that
# Depends names, so a clean machine gets all of them with the package.
if [ "$libcheck" = on ]; then
  need dpkg-query readelf ldd
  dpkg-deb -x "$deb" "$scratch/root"
  for prog in "$scratch/root/usr/bin/tarvok" "$scratch/root/usr/bin/tarvok-cli"; do
    ldd "$prog" >"$scratch/ldd"
    for lib in $(readelf -d "$prog" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      path=$(awk -v l="$lib" '$1 == l && $2 == "=>" {print $3}' "$scratch/ldd")
      [ -n "$path" ] || fail "$(basename "$prog") needs $lib, which is not found"
      owner=""
      for candidate in "$path" "$(readlink -f "$path")" "/usr$path" "${path#/usr}"; do
        owner=$(dpkg-query -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1) && [ -n "$owner" ] && break
      done
      [ -n "$owner" ] || fail "no installed package holds $path"
      grep -qxF "$owner" "$scratch/depends" ||
        fail "$(basename "$prog") needs $lib from $owner, which Depends does not name: $depends"
    done
  done
fi

echo "$(basename "$deb"): Depends: $depends"
echo "lintian: $(grep -v 'root privileges' "$scratch/lintian" || echo 'no tags')"
