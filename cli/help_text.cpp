/*
 * Builds the two texts the program prints about itself, as whole strings the caller writes out.
 * harvestMain picks helpText() when help is asked for and versionText() when only the version is,
 * after it has ruled out a usage error, and sends the string through fwrite, so percent signs need
 * no escaping. Neither function keeps state, and each call makes a new string. The help is one
 * fixed literal with no values filled in, while the version line is put together from kProgramName
 * and a macro the build must define, without which compilation stops.
 */
#include "cli/help_text.h"

#ifndef TAMBERLIN_VERSION
#error "TAMBERLIN_VERSION must be defined by the build"
#endif

namespace tamberlin::cli {

// Nothing ties this text to the code it describes, so a change to an option, default or exit
// status has to be made here by hand as well. The statuses 0 to 3 are the kExit constants of
// harvest_command.h, and the order of steps in harvestMain backs their wording: lists are read
// before ScanRun starts, so status 2 leaves nothing scanned, and writeOutput() runs before
// everyFileScanned() is asked, so status 1 still comes with a list. The program's name is written
// out too, so a new kProgramName would not reach the usage lines or the examples.
std::string helpText() {
  // In a raw string quotes, backslashes and line breaks stand as typed, and the first closing
  // parenthesis directly followed by a double quote ends it. The opposite order is harmless:
  // ("Access Denied") ends in a quote and then a parenthesis, so it stays text. The usage line
  // begins right after the opening parenthesis to avoid an empty first line, and the last line
  // break is the newline that ends the output. Option descriptions start after 26 columns:
  // --overflow-dir=DIR takes 6 spaces and 18 characters, which leaves two spaces before its text.
  return R"(Usage: tamberlin-harvest [OPTION]... ENTRY...
  or:  tamberlin-harvest --merge [OPTION]... LIST...
Harvest web and ftp addresses from files into one sorted, duplicate-free list,
or merge such lists into one.

Every ENTRY queues one file, and the files are scanned in the order given: a
bare PATH (or --add PATH) adds the addresses found in that file to the list,
--remove PATH deletes them from it. A PATH of "-" is standard input; a pipe
or FIFO is read as its writer writes it; a device, socket or folder is not
read at all ("Access Denied"). By the classic rule (the default) an address
is a run of more than 7 address characters that begins with "http:", "ftp:"
or "@http:" in any case; it is kept in small letters and without trailing
dots. The modern rule (--forms=modern) also finds https, ftps and mailto
addresses, queries and addresses in brackets or quotes. The list is written
to standard output, or to FILE with -o, each line ended by CR LF.

Options may stand before, between or after the entries; after "--" every
argument is a PATH to add, even one that begins with "-".

Files to scan:
  -a, --add=PATH          add the addresses found in PATH (same as a bare PATH)
  -r, --remove=PATH       delete the addresses found in PATH from the list
  -R, --recursive         a PATH that is a folder queues every file below it,
                          each with the folder's mark, in byte order of the
                          full path; links to folders below it are not
                          followed, and a folder that cannot be read is
                          reported "Access Denied" on its own (without -R a
                          folder is "Access Denied")
  -z, --decompress        look inside compressed files and archives: a file
                          compressed with gzip, bzip2, xz, lzma, lzip, zstd,
                          lz4 or compress is scanned as its decompressed
                          bytes, a zip (also .docx, .odt, .epub), tar, 7z or
                          cpio archive member by member, and a member that is
                          itself compressed or an archive once more, no
                          deeper; recognised by content, not by name; other
                          files are scanned as they are
      --files0-from=F     add the addresses found in each file named in F,
                          names ended by NUL bytes (as find -print0 writes
                          them), queued where the option stands; F '-' reads
                          the names from standard input
      --forms=FORMS       'classic' (default): the rule above; 'modern':
                          http://, https://, ftp:// and ftps:// addresses
                          and mailto:local@domain wherever they stand (also
                          after a bracket, a quote or '='), with queries,
                          brackets opened inside them and UTF-8 characters
                          other than spaces and quotation marks; trailing
                          . , ; : ! ? ' " * @ dropped, "&amp;" read as "&",
                          runs over 4096 bytes dropped. Only the scheme and
                          host are lower-cased, and two addresses are the
                          same only when equal byte for byte. The web page
                          then declares UTF-8 and writes "&" as "&amp;"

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

Merging:
      --merge             merge the LISTs instead of scanning files: each a
                          list tamberlin-harvest wrote in text format (no
                          --delimiter or --quote) under the same locale and
                          --forms; the
                          result is the list one harvest of all their files
                          in the order given would have made (no cap), and
                          of two addresses equal without regard to case (or
                          with --forms=modern, byte for byte) the one of the
                          earlier LIST is kept. LISTs of any
                          length are read a little at a time; each is
                          checked first, and one out of order is refused
                          with its first such line, nothing written.
                          --remove, --list, --listmax and --overflow-dir do
                          not go with --merge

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

With -z, a file whose data is damaged or cut short keeps the addresses read
before the damage, the rest of it is scanned as its raw bytes, and one line
on standard error names the file and the problem (also with --quiet), for
example "tamberlin-harvest: 'log.gz': truncated gzip input; the rest was
scanned as raw bytes". The same happens when a file would decompress to more
than 100 times its size, or to more than 16 GiB.

Standard error shows every entry with its result once its file is done, for
example "page.html + Plus  - Scan Completed", "spam.txt - Minus - Scan
Completed" or "gone.txt + Plus  - Access Denied", and names every overflow file
saved ("Saving Excess Entrees to File1.txt"). On a terminal a long run also
shows a progress line there. The list is sorted without regard to case by the
collation of the locale in LC_ALL, LC_COLLATE or LANG; with --forms=modern,
addresses that differ only in case are two entries, side by side.

Exit status:
  0  every file was scanned (with --merge: the lists were merged)
  1  a file could not be opened or read ("Access Denied"), or was skipped
     because its name holds a result text; the list is still written
  2  usage error (unknown option, bad value, unreadable --list or
     --files0-from file, no ENTRY, or with --merge a LIST that cannot be
     read or is out of order); nothing is scanned or written
  3  the output file or an overflow file could not be written

Examples:
  tamberlin-harvest page.html mail.eml
          print the addresses found in two files
  tamberlin-harvest --list old.txt new.html -r spam.txt -o list.txt
          add the addresses of new.html to those of old.txt, delete those
          found in spam.txt, and save the result in list.txt
  tamberlin-harvest --format=html --quiet *.txt > links.html
          make a web page of links from every text file here
  tamberlin-harvest --forms=modern mail.eml notes.md
          find https and mailto addresses too, queries and all
  tamberlin-harvest --merge -o all.txt part1.txt part2.txt part3.txt
          merge the lists harvested from three parts of a collection
  tamberlin-harvest -R -z saved-pages -o list.txt
          harvest every file below the folder saved-pages, looking inside
          compressed files and archives
  find mail -type f -print0 | tamberlin-harvest --files0-from=- -o list.txt
          harvest every file below mail, however many there are
  zcat old.gz | tamberlin-harvest - new.html
          harvest a compressed file and a page
)";
}

// The line gives the name, the package in parentheses and the version, and ends in a newline
// because harvestMain adds none. The name comes from kProgramName, as in printError(), so the
// version line and the error lines change together if it does. harvestMain tests help first, so
// with both options given the help text is printed and this function is not called.
std::string versionText() {
  // The version has to be defined as a quoted string, because neighbouring literals are joined
  // before the + is applied: with "x.y" the three pieces become one literal, " (Tamberlin) x.y"
  // and a newline, while a bare x.y would not compile. Converting kProgramName to std::string
  // first gives the + a string to append to, and the result already has the type returned.
  return std::string(kProgramName) + " (Tamberlin) " TAMBERLIN_VERSION "\n";
}

}  // namespace tamberlin::cli
