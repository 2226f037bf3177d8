# bash completion for tarvok-cli.
#
# The subcommands, options and option values are read from the program's own
# help at completion time, so the completion follows the program as options
# are added. An option line of the help looks like
#     --rate RATE            Frame rate 25|30|24|30df (default 25)
# names, then the value's name (none for a flag), then two or more spaces and
# the description; a run of words joined by "|" in the description lists the
# values the option takes.

# The help of the words typed so far: the program's, or its subcommand's.
_tarvok_cli_help() {
    local cmd=$1 sub=$2
    if [[ -n $sub ]]; then
        "$cmd" "$sub" --help 2>/dev/null
    else
        # The top-level options only: the text before the subcommands.
        "$cmd" --help 2>/dev/null | sed '/^Subcommands:/,$d'
    fi
}

# One line per option of the help: NAMES, VALUE and DESCRIPTION separated by
# the unit separator (a field may be empty, unlike between tabs), names
# separated by commas, VALUE empty for a flag.
_tarvok_cli_options() {
    local line names rest value desc
    while IFS= read -r line; do
        [[ $line =~ ^[[:space:]]+(-[^[:space:]]+)(.*)$ ]] || continue
        names=${BASH_REMATCH[1]} rest=${BASH_REMATCH[2]}
        if [[ $rest =~ ^[[:space:]]([^[:space:]].*[^[:space:]]|[^[:space:]])[[:space:]]{2,}(.*)$ ]]; then
            value=${BASH_REMATCH[1]} desc=${BASH_REMATCH[2]}
        elif [[ $rest =~ ^[[:space:]]{2,}(.*)$ ]]; then
            value="" desc=${BASH_REMATCH[1]}
        else
            value=${rest# } desc=""
        fi
        printf '%s\x1f%s\x1f%s\n' "$names" "$value" "$desc"
    done
}

_tarvok_cli() {
    local cmd=${COMP_WORDS[0]} cword=$COMP_CWORD
    local cur=${COMP_WORDS[cword]} prev=""
    ((cword > 0)) && prev=${COMP_WORDS[cword - 1]}
    # "--rate=2": bash splits the word at "=".
    if [[ $cur == "=" ]]; then
        cur=""
    elif [[ $prev == "=" ]] && ((cword > 1)); then
        prev=${COMP_WORDS[cword - 2]}
    fi
    cmd=${cmd/#\~/$HOME}
    COMPREPLY=()

    # The subcommand: the first word after the program that is not an option
    # (the program's own options take no value).
    local help sub="" i word
    help=$(_tarvok_cli_help "$cmd" "") || return 0
    for ((i = 1; i < cword; i++)); do
        word=${COMP_WORDS[i]}
        [[ $word == -* || $word == "=" ]] && continue
        sub=$word
        break
    done
    if [[ -n $sub ]]; then
        help=$(_tarvok_cli_help "$cmd" "$sub") || return 0
    fi

    local options names value desc choices name
    options=$(_tarvok_cli_options <<<"$help")

    # The value of the option before the cursor.
    if [[ $prev == -* ]]; then
        while IFS=$'\x1f' read -r names value desc; do
            [[ ,$names, == *,"$prev",* && -n $value ]] || continue
            choices=""
            if [[ $desc =~ (^|[[:space:]])([[:alnum:]._+-]+(\|[[:alnum:]._+-]+)+) ]]; then
                choices=${BASH_REMATCH[2]//|/ }
            fi
            if [[ -n $choices && $value == *=* ]]; then
                # ROLE=ROW: the first part is chosen, the rest typed.
                mapfile -t COMPREPLY < <(compgen -W "$choices" -S = -- "$cur")
                compopt -o nospace 2>/dev/null
            elif [[ -n $choices ]]; then
                mapfile -t COMPREPLY < <(compgen -W "$choices" -- "$cur")
            elif [[ $value == FILE* ]]; then
                mapfile -t COMPREPLY < <(compgen -f -- "$cur")
                compopt -o filenames 2>/dev/null
            elif [[ $value == DIR* ]]; then
                mapfile -t COMPREPLY < <(compgen -d -- "$cur")
                compopt -o filenames 2>/dev/null
            fi
            return 0
        done <<<"$options"
    fi

    if [[ $cur == -* ]]; then
        local all=()
        while IFS=$'\x1f' read -r names value desc; do
            IFS=, read -ra name <<<"$names"
            all+=("${name[@]}")
        done <<<"$options"
        mapfile -t COMPREPLY < <(compgen -W "${all[*]}" -- "$cur")
    elif [[ -z $sub ]]; then
        # A subcommand: a lower-case word that starts a line of the
        # "Subcommands:" section, alone or before its description.
        local subs
        subs=$("$cmd" --help 2>/dev/null | sed -n '/^Subcommands:/,$p' |
            sed -n -E 's/^ {0,2}([a-z][a-z0-9-]*)( {2,}.*)?$/\1/p')
        mapfile -t COMPREPLY < <(compgen -W "$subs" -- "$cur")
    else
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        compopt -o filenames 2>/dev/null
    fi
    return 0
}

complete -F _tarvok_cli tarvok-cli
