# Shared by the packaging test scripts.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
  done
}

# A fresh folder removed when the script ends.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# makedeb BUILD_DIR VERSION: builds the package of the build folder into the
# scratch folder with `cpack -G DEB` and prints the path of the one
# tarvok_VERSION_<arch>.deb it makes.
makedeb() {
  local build=$1 version=$2 debs
  need cpack
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
  shopt -s nullglob
  debs=("$scratch/out/tarvok_${version}_"*.deb)
  shopt -u nullglob
  [ "${#debs[@]}" -eq 1 ] || fail "expected one tarvok_${version}_*.deb, found: $(ls "$scratch/out")"
  echo "${debs[0]}"
}
