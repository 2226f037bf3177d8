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
