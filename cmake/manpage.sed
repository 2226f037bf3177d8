# Applied to the manual pages help2man makes: the value lists of the options
# (a|b|c, as the bash completion reads them) may break after each bar, and
# the text is set flush left, so that a long list fills its lines without the
# gaps troff warns of.
s/|/|\\:/g
/^\.TH /a .ad l
