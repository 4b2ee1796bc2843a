// Writes a deterministic benchmark corpus:
//   make_corpus web OUT [BYTES]    web pages: markup and prose with links (default 1 GiB,
//                                  about 300 000 distinct addresses), four in ten of
//                                  today's kinds: https with queries, UTF-8 hosts and
//                                  mailto, in brackets, quotes and Markdown links
//   make_corpus dense OUT [BYTES]  addresses packed between separators (default 200 MB,
//                                  millions of distinct addresses)
//   make_corpus files DIR [COUNT]  many small files, as in a folder of saved pages, a
//                                  mail folder or a documentation tree: COUNT (default
//                                  20 000) files of 1 to 64 KiB, most of them small, in
//                                  folders of 200: web pages, mail and notes, and three
//                                  in a hundred binary
// The same arguments always give the same bytes.
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/corpus_text.h"
#include "bench/corpus_writer.h"

namespace {

using corpus::Random;
using corpus::Writer;

constexpr std::uint64_t kWebDistinct = 300'000;
constexpr std::uint64_t kDenseDistinct = 6'000'000;
constexpr std::uint64_t kFilesPerFolder = 200;

void makeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

// Sizes spread evenly over the powers of two from 1 to 64 KiB, so that there
// are as many files of 1-2 KiB as of 32-64 KiB, as in real folders.
std::uint64_t smallFileSize(Random& random) {
  const double exponent = 6.0 * static_cast<double>(random.below(1'000'000)) / 1'000'000.0;
  return static_cast<std::uint64_t>(1024.0 * std::exp2(exponent));
}

void writeFiles(const std::string& folder, std::uint64_t count) {
  makeFolder(folder);
  Random random(3);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string subfolder = folder + "/" + std::to_string(i / kFilesPerFolder);
    if (i % kFilesPerFolder == 0) makeFolder(subfolder);
    const std::uint64_t kind = random.below(100);
    const char* extension = kind < 40 ? ".html" : kind < 70 ? ".eml" : kind < 97 ? ".txt" : ".bin";
    Writer out((subfolder + "/" + std::to_string(i) + extension).c_str(), smallFileSize(random));
    while (!out.full()) {
      if (kind < 40) {
        corpus::webPage(out, random, kWebDistinct);
      } else if (kind < 70) {
        corpus::mail(out, random, kWebDistinct);
      } else if (kind < 97) {
        corpus::note(out, random, kWebDistinct);
      } else {
        corpus::binary(out, random, kWebDistinct);
      }
    }
  }
}

void writeBigFile(const char* path, bool web, std::uint64_t bytes) {
  Writer out(path);
  Random random(web ? 1 : 2);
  while (out.written() < bytes) {
    if (web) {
      corpus::webPage(out, random, kWebDistinct);
    } else {
      corpus::denseLine(out, random, kDenseDistinct);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s web|dense|files OUT [BYTES|COUNT]\n", argv[0]);
    return 2;
  }
  const std::string_view kind = argv[1];
  const bool hasNumber = argc > 3;
  const std::uint64_t number = hasNumber ? std::strtoull(argv[3], nullptr, 10) : 0;
  if (kind == "files") {
    writeFiles(argv[2], hasNumber ? number : 20'000);
  } else if (kind == "web" || kind == "dense") {
    const bool web = kind == "web";
    writeBigFile(argv[2], web, hasNumber ? number : (web ? (1ull << 30) : 200'000'000ull));
  } else {
    std::fprintf(stderr, "unknown corpus kind: %s\n", argv[1]);
    return 2;
  }
  return 0;
}
