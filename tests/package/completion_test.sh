#!/usr/bin/env bash
# The bash completion of tarvok-cli, driven as bash drives it (the words typed
# and the cursor's word), offers what the program's help lists: the
# subcommand, the options of the program and of the subcommand, the values an
# option takes, and file names where a file is expected.
# Usage: completion_test.sh COMPLETION_SCRIPT TARVOK_CLI
set -euo pipefail
source "$(dirname "$0")/common.sh"
script=$(realpath "$1") cli=$(realpath "$2")

source "$script"
complete -p tarvok-cli >/dev/null || fail "$script does not register a completion for tarvok-cli"

# Files the file-name cases complete.
cd "$scratch"
touch reel1.txt reel1.srt reel2.txt
mkdir out

# offers "WORDS BEFORE THE CURSOR|CURSOR WORD": the sorted offers, one line.
offers() {
  local before=${1%|*} cur=${1##*|}
  read -ra COMP_WORDS <<<"$cli $before"
  COMP_WORDS+=("$cur")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _tarvok_cli
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | paste -sd' '
}

# Typed|cursor word, then the offers expected (sorted).
cases=(
  "|"                    "convert"
  "|co"                  "convert"
  "|--"                  "--help --version"
  "convert|--te"         "--template"
  "convert|--no-n"       "--no-notes"
  "convert|-o"           "-o"
  "convert --as|p"       "pdf"
  "convert --as|sr"      "srt"
  "convert --as|se"      "session"
  "convert --as|m"       "markers"
  "convert --as|d"       "detx"
  "convert --cue-len|"   "3 4 5+"
  "convert --rate|29"    "29.97 29.97df"
  "convert --rate =|"    "23.98 24 24.97 25 29.97 29.97df 30 30df"
  "convert --rate =|30"  "30 30df"
  "convert --sort|"      "character in number out"
  "convert --paper|"     "a4 letter"
  "convert --sheets|s"   "single"
  "convert --template|"  "character= line1= line2= number= plus2="
  "convert --template|li" "line1= line2="
  "convert --encoding|UTF-1" "UTF-16BE UTF-16LE"
  "convert --encoding|win" "windows-1250 windows-1251 windows-1252 windows-1253 windows-1254 windows-1255 windows-1256 windows-1257 windows-1258"
  "convert --encoding|a"  "auto"
  "convert --delimiter|" "comma semicolon tab"
  "convert --header|"    "auto no yes"
  "convert --out-dir|re" ""
  "convert --out-dir|o"  "out"
  "convert|--no-c"       "--no-clobber"
  "convert|-v"           "-v"
  "convert|--q"          "--quiet"
  "convert --start-row|" ""
  "convert -o|reel1"     "reel1.srt reel1.txt"
  "convert|reel"         "reel1.srt reel1.txt reel2.txt"
  "convert --renumber|reel2" "reel2.txt"
  "convert --as srt|reel1.s" "reel1.srt"
)
failed=0
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  got=$(offers "${cases[i]}")
  if [ "$got" != "${cases[i + 1]}" ]; then
    echo "tarvok-cli ${cases[i]/|/ [}]: offered '$got', expected '${cases[i + 1]}'" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || fail "the completion offers the wrong words"

# Every option of the subcommand's help is offered after "--".
all=$(offers "convert|-")
for opt in $("$cli" convert --help | grep -oE '^ +--?[a-z][a-z0-9-]*' | tr -d ' '); do
  grep -qw -- "$opt" <<<"$all" || fail "'$opt' of 'tarvok-cli convert --help' is not offered: $all"
done

echo "completion offers $(wc -w <<<"$all") options of convert"
