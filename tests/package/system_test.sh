#!/usr/bin/env bash
# The Debian package on this machine, as a user gets it: apt installs it;
# tarvok answers --version without a display; the manual pages are found; the
# desktop gives Tarvok its own types and subtitles but not plain text;
# the bash completion offers the converter's options; the README's examples
# convert where the package puts them; and removing the package leaves no
# file behind.
# It installs into the running system, so it runs only as root (as CI does, on
# a fresh Debian 12) and one run at a time, whichever build folder starts it.
# Usage: system_test.sh BUILD_DIR PACKAGE_VERSION PROGRAM_VERSION
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$1 version=$2 progversion=$3

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing the package needs root (CI runs this test as root)"
  exit 77
fi
need apt-get dpkg-query flock man xdg-mime

deb=$(makedeb "$build" "$version")

exec 9>/tmp/tarvok-package-system-test.lock
flock -w 600 9 || fail "another run of this test holds /tmp/tarvok-package-system-test.lock"

status() { dpkg-query -W -f='${db:Status-Abbrev}' tarvok 2>/dev/null | tr -d ' '; }
case "$(status)" in
  "" | un) ;;
  *) fail "a tarvok package is on this machine ($(status) $(dpkg-query -W -f='${Version}' tarvok));" \
          "remove it with 'apt-get purge tarvok' so that this test can install its own build" ;;
esac

apt() { apt-get -o DPkg::Lock::Timeout=300 -y -q "$@" >>"$scratch/apt.log" 2>&1; }
installed=no
cleanup() {
  if [ "$installed" = yes ]; then apt purge tarvok || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# The files of the system, less dpkg's and apt's own records, which change
# with every installation.
snapshot() {
  find /usr /etc /opt /var/lib -xdev \( -path /var/lib/dpkg -o -path /var/lib/apt \) -prune \
    -o -print 2>/dev/null | sort
}
snapshot >"$scratch/before"

installed=yes
apt install --no-install-recommends "$deb" ||
  { cat "$scratch/apt.log" >&2; fail "apt-get install $(basename "$deb") failed"; }
[ "$(status)" = ii ] || fail "tarvok is not installed after apt-get install (status '$(status)')"

# The program answers without a display.
gui=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 /usr/bin/tarvok --version) ||
  fail "tarvok --version without a display failed (status $?)"
[ "$gui" = "Tarvok $progversion" ] || fail "tarvok --version says '$gui'"

# man finds both pages where the package puts them.
pages=$(man -w tarvok tarvok-cli) || fail "man -w tarvok tarvok-cli finds no page"
[ "$pages" = "/usr/share/man/man1/tarvok.1.gz
/usr/share/man/man1/tarvok-cli.1.gz" ] || fail "man -w tarvok tarvok-cli gives: $pages"

# The desktop's choice of program, without the user's own choices.
mkdir -p "$scratch/home"
default() {
  HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share \
    XDG_CURRENT_DESKTOP="" xdg-mime query default "$1"
}
for type in text/plain application/pdf; do
  if default "$type" | grep -qi tarvok; then fail "Tarvok opens $type by default: $(default "$type")"; fi
done
[ "$(default application/x-tarvok-cuelist)" = tarvok.desktop ] ||
  fail "the .vxl cue-list type opens with '$(default application/x-tarvok-cuelist)', not Tarvok"
# SRT and WebVTT subtitles open with Tarvok unless another program on this
# machine claims them too; then Tarvok is one of the choices.
for type in application/x-subrip text/vtt; do
  apps=$(sed -n "s|^$type=||p" /usr/share/applications/mimeinfo.cache)
  if [ "$apps" = "tarvok.desktop;" ]; then
    [ "$(default "$type")" = tarvok.desktop ] || fail "$type opens with '$(default "$type")', not Tarvok"
  else
    case ";$apps" in *";tarvok.desktop;"*) ;; *) fail "Tarvok is no choice for $type: '$apps'" ;; esac
  fi
done

# The completion the package installs asks the installed converter.
completion=$(bash -c 'source /usr/share/bash-completion/completions/tarvok-cli
  COMP_WORDS=(tarvok-cli convert --tem); COMP_CWORD=2; _tarvok_cli; echo "${COMPREPLY[*]}"') ||
  fail "the installed bash completion fails"
[ "$completion" = --template ] || fail "the installed completion offers '$completion' for --tem"

# The README's example, from the installed examples.
(cd "$scratch" && tarvok-cli convert /usr/share/doc/tarvok/examples/night_shift.txt -o reel.mid) ||
  fail "tarvok-cli rejects the installed night_shift.txt"
[ -s "$scratch/reel.mid" ] || fail "tarvok-cli wrote no reel.mid"

apt purge tarvok || { cat "$scratch/apt.log" >&2; fail "apt-get purge tarvok failed"; }
installed=no
case "$(status)" in "" | un) ;; *) fail "tarvok is still known to dpkg: '$(status)'" ;; esac

# Nothing the package brought is left, and nothing else is gone. Paths that
# another package owns (under /usr or, merged into it, under /) come from
# installations running at the same time.
snapshot >"$scratch/after"
comm -3 "$scratch/before" "$scratch/after" | sed 's/^\t//' >"$scratch/changed"
while IFS= read -r path; do
  { dpkg-query -S "$path" || dpkg-query -S "${path#/usr}"; } >/dev/null 2>&1 || echo "$path"
done <"$scratch/changed" >"$scratch/left"
[ ! -s "$scratch/left" ] || fail "installing and removing the package changed these files: $(cat "$scratch/left")"

echo "$(basename "$deb"): installed, $gui, removed without a trace"
