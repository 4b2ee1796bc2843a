#include "cli/help_text.h"

#ifndef TAMBERLIN_VERSION
#error "TAMBERLIN_VERSION must be defined by the build"
#endif

namespace tamberlin::cli {

std::string helpText() {
  return R"(Usage: tamberlin-harvest [OPTION]... ENTRY...
Harvest web and ftp addresses from files into one sorted, duplicate-free list.

Every ENTRY queues one file, and the files are scanned in the order given: a
bare PATH (or --add PATH) adds the addresses found in that file to the list,
--remove PATH deletes them from it. A PATH of "-" is standard input; a pipe
or FIFO is read as its writer writes it; a device, socket or folder is not
read at all ("Access Denied"). An address is a run of more than 7 address
characters that begins with "http:", "ftp:" or "@http:" in any case; it is
kept in small letters and without trailing dots. The list is written to
standard output, or to FILE with -o, each line ended by CR LF.

Options may stand before, between or after the entries; after "--" every
argument is a PATH to add, even one that begins with "-".

Files to scan:
  -a, --add=PATH          add the addresses found in PATH (same as a bare PATH)
  -r, --remove=PATH       delete the addresses found in PATH from the list
      --files0-from=F     add the addresses found in each file named in F,
                          names ended by NUL bytes (as find -print0 writes
                          them), queued where the option stands; F '-' reads
                          the names from standard input

List:
      --list=FILE         start from the addresses in FILE: every non-empty
                          line as it stands (CR LF or LF line ends); of two
                          lines equal without regard to case the first is kept
      --listmax=N         keep at most N addresses (default 30000); after each
                          file the surplus, the addresses that sort first, is
                          saved to numbered overflow files File1.txt,
                          File2.txt, ... and dropped from the list
      --overflow-dir=DIR  write the overflow files to DIR (default: the
                          current directory); a name already taken is kept
                          and the next free File1-2.txt, File1-3.txt, ... is
                          used instead

Output:
      --format=FORMAT     'text' (default): one address per line; 'html': a
                          web page with one link per address
      --delimiter=CHAR    text format: end every line with none (default),
                          ';', ':' or ','
      --quote=QUOTE       text format: put none (default), double or single
                          quotes around every address
  -o, --output=FILE       write the list to FILE instead of standard output;
                          FILE is replaced only once it is complete
  -q, --quiet             do not print the scanned entries
      --help              display this help and exit
      --version           output version information and exit

Standard error shows every entry with its result once its file is done, for
example "page.html + Plus  - Scan Completed", "spam.txt - Minus - Scan
Completed" or "gone.txt + Plus  - Access Denied", and names every overflow file
saved ("Saving Excess Entrees to File1.txt"). On a terminal a long run also
shows a progress line there. The list is sorted without regard to case by the
collation of the locale in LC_ALL, LC_COLLATE or LANG.

Exit status:
  0  every file was scanned
  1  a file could not be opened or read ("Access Denied"), or was skipped
     because its name holds a result text; the list is still written
  2  usage error (unknown option, bad value, unreadable --list or
     --files0-from file, no ENTRY); nothing is scanned or written
  3  the output file or an overflow file could not be written

Examples:
  tamberlin-harvest page.html mail.eml
          print the addresses found in two files
  tamberlin-harvest --list old.txt new.html -r spam.txt -o list.txt
          add the addresses of new.html to those of old.txt, delete those
          found in spam.txt, and save the result in list.txt
  tamberlin-harvest --format=html --quiet *.txt > links.html
          make a web page of links from every text file here
  find mail -type f -print0 | tamberlin-harvest --files0-from=- -o list.txt
          harvest every file below mail, however many there are
  zcat old.gz | tamberlin-harvest - new.html
          harvest a compressed file and a page
)";
}

std::string versionText() {
  return std::string(kProgramName) + " (Tamberlin) " TAMBERLIN_VERSION "\n";
}

}  // namespace tamberlin::cli
