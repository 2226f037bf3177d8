# Applied to the manual pages help2man makes: the value lists of the options
# (a|b|c, as the bash completion reads them) may break after each bar, and
# the text is set flush left, so that a long list fills its lines without the
# gaps troff warns of.
s/|/|\\:/g
/^\.TH /a .ad l
# CLI11 lists the command under "Subcommands:" with its own "Positionals:" and
# "Options:" headings, which help2man runs into the text: each becomes a
# heading of the page.
/^Subcommands:$/c\
.SH COMMAND
/^convert$/{
N
N
s/^convert\n\.IP\n/.SS "tarvok-cli convert INPUT... [OPTIONS]"\n/
}
s/^Positionals:$/.PP\nArguments:/
/^\.IP$/{
N
s/^\.IP\nOptions:$/.PP\nOptions of convert:/
}
