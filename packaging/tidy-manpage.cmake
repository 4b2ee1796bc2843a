# Turns help2man's rendering of a command's --help into the usual manual page
# layout: the "Exit status:" paragraph becomes the EXIT STATUS section, and each
# example command (a line that runs a tamberlin or dask command, maybe in a
# pipeline) becomes a tag with its explanation indented beneath it instead of
# two paragraphs that man would justify alike.
# Usage: cmake -DIN=raw.1 -DOUT=page.1 -P tidy-manpage.cmake
file(READ "${IN}" page)
string(REPLACE "\n.SS \"Exit status:\"\n" "\n.SH \"EXIT STATUS\"\n" page "${page}")
string(REGEX REPLACE "\n\\.IP\n([^\n]*(tamberlin|dask)\\\\-[a-z]+[^\n]*)\n\\.IP\n" "\n.TP\n\\\\fB\\1\\\\fR\n"
  page "${page}")
file(WRITE "${OUT}" "${page}")
