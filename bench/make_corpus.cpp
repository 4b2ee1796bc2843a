// Writes a deterministic benchmark corpus:
//   make_corpus web OUT [BYTES]    web pages: markup and prose with links (default 1 GiB,
//                                  about 300 000 distinct addresses), four in ten of
//                                  today's kinds: https with queries, UTF-8 hosts and
//                                  mailto, in brackets, quotes and Markdown links
//   make_corpus dense OUT [BYTES]  addresses packed between separators (default 200 MB,
//                                  millions of distinct addresses)
// The same arguments always give the same bytes.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t below(std::uint64_t bound) { return next() % bound; }

 private:
  std::uint64_t state_;
};

class Writer {
 public:
  explicit Writer(const char* path) : file_(std::fopen(path, "wb")) {
    if (file_ == nullptr) {
      std::perror(path);
      std::exit(1);
    }
  }
  ~Writer() {
    flush();
    std::fclose(file_);
  }
  void put(std::string_view text) {
    buffer_.append(text);
    written_ += text.size();
    if (buffer_.size() >= (4u << 20)) flush();
  }
  void number(std::uint64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    put(std::string_view(digits, result.ptr - digits));
  }
  std::uint64_t written() const { return written_; }

 private:
  void flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      std::perror("write");
      std::exit(1);
    }
    buffer_.clear();
  }
  std::FILE* file_;
  std::string buffer_;
  std::uint64_t written_ = 0;
};

constexpr std::string_view kWords[] = {
    "the",
    "of",
    "and",
    "to",
    "in",
    "is",
    "that",
    "for",
    "it",
    "as",
    "was",
    "with",
    "be",
    "by",
    "on",
    "not",
    "he",
    "this",
    "are",
    "or",
    "his",
    "from",
    "at",
    "which",
    "but",
    "have",
    "an",
    "had",
    "they",
    "you",
    "were",
    "their",
    "one",
    "all",
    "we",
    "can",
    "her",
    "has",
    "there",
    "been",
    "if",
    "more",
    "when",
    "will",
    "would",
    "who",
    "so",
    "no",
    "Software",
    "download",
    "Archive",
    "release",
    "notes",
    "version",
    "page",
    "contact",
    "mirror",
    "updated",
    "files",
    "community",
    "documentation",
    "Windows",
    "Linux",
    "price:",
    "Note:",
    "12:30",
    "caf\xc3\xa9",
    "na\xc3\xafve",
    "(see",
    "below)",
    "e.g.",
    "etc.",
    "\"quoted\"",
    "don't",
    "1999-2004",
};

void prose(Writer& out, Random& random, int words) {
  for (int i = 0; i < words; ++i) {
    out.put(kWords[random.below(std::size(kWords))]);
    out.put(random.below(12) == 0 ? ",\n" : " ");
  }
}

// One of `distinct` addresses, in the forms people write: any case, any of the
// three prefixes, now and then with a query or a trailing dot. Answers which
// one it wrote.
std::uint64_t address(Writer& out, Random& random, std::uint64_t distinct) {
  const std::uint64_t id = random.below(distinct);
  switch (id % 8) {
    case 0:
      out.put("ftp://ftp.mirror");
      out.number(id % 997);
      out.put(".example.org/pub/pkg");
      out.number(id);
      out.put(".tar.gz");
      return id;
    case 1:
      out.put("HTTP://WWW.Site");
      out.number(id % 4999);
      out.put(".Example.COM/Page");
      out.number(id);
      out.put(".HTM");
      return id;
    case 2:
      out.put("@http://list");
      out.number(id % 211);
      out.put(".example.net/archive/");
      out.number(id);
      return id;
    default:
      out.put("http://www.site");
      out.number(id % 4999);
      out.put(".example.com/dir");
      out.number(id % 89);
      out.put("/page");
      out.number(id);
      out.put(".html");
      return id;
  }
}

// One of `distinct` addresses of today's pages, which only the modern rule
// finds whole: https with a query, a path with brackets, a UTF-8 host, mailto.
void modernAddress(Writer& out, Random& random, std::uint64_t distinct) {
  const std::uint64_t id = random.below(distinct);
  switch (id % 4) {
    case 0:
      out.put("https://www.site");
      out.number(id % 4999);
      out.put(".example.com/Articles/");
      out.number(id);
      out.put("?ref=home&amp;page=");
      out.number(id % 7);
      return;
    case 1:
      out.put("https://en.wiki");
      out.number(id % 97);
      out.put(".example.org/wiki/Item_");
      out.number(id);
      out.put("_(disambiguation)");
      return;
    case 2:
      out.put(
          "http://b\xc3\xbc"
          "cher");
      out.number(id % 499);
      out.put(
          ".example/stra\xc3\x9f"
          "e/");
      out.number(id);
      return;
    default:
      out.put("mailto:user");
      out.number(id);
      out.put("@mail");
      out.number(id % 31);
      out.put(".example.net");
      return;
  }
}

void webPage(Writer& out, Random& random, std::uint64_t distinct) {
  out.put(
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Archive page</title>\n"
      "<style>body{margin:0 auto;color:#333;font:13px/1.4 Arial}a:hover{color:red}</style>\n"
      "</head><body>\n<div class=\"nav\"><a href=\"https://secure.example.com/login\">Log in</a>"
      " | <a href=\"/index.html\">Home</a></div>\n");
  const int paragraphs = 8 + static_cast<int>(random.below(16));
  for (int p = 0; p < paragraphs; ++p) {
    out.put("<p>");
    prose(out, random, 20 + static_cast<int>(random.below(40)));
    switch (random.below(10)) {
      case 0: {
        out.put("<a href=\"");
        // The same link carries the same query wherever it stands.
        const std::uint64_t id = address(out, random, distinct);
        out.put("?id=");
        out.number(id % 1000);
        out.put("&amp;lang=en\">");
        break;
      }
      case 1:
        out.put(" see ");
        address(out, random, distinct);
        out.put(". ");
        break;
      case 2:
        out.put("<img src='");
        address(out, random, distinct);
        out.put("' alt=\"\"> mailto:someone@example.org ");
        break;
      case 6:
        out.put(" (");
        modernAddress(out, random, distinct);
        out.put(") ");
        break;
      case 7:
        out.put(" '");
        address(out, random, distinct);
        out.put("' ");
        break;
      case 8:
        out.put(" \xe2\x80\x9c");
        modernAddress(out, random, distinct);
        out.put("\xe2\x80\x9d ");
        break;
      case 9:
        out.put(" [link](");
        modernAddress(out, random, distinct);
        out.put(") ");
        break;
      default:
        out.put("<a href=\"");
        address(out, random, distinct);
        out.put("\">");
        break;
    }
    prose(out, random, 3 + static_cast<int>(random.below(6)));
    out.put("</a></p>\n");
  }
  out.put("</body></html>\n");
}

void denseLine(Writer& out, Random& random, std::uint64_t distinct) {
  static constexpr std::string_view kSeparators[] = {" ", "\n", "\t", "\" ", "<br>", "; "};
  for (int i = 0; i < 8; ++i) {
    address(out, random, distinct);
    out.put(kSeparators[random.below(std::size(kSeparators))]);
  }
  out.put("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s web|dense OUT [BYTES]\n", argv[0]);
    return 2;
  }
  const std::string_view kind = argv[1];
  const bool web = kind == "web";
  if (!web && kind != "dense") {
    std::fprintf(stderr, "unknown corpus kind: %s\n", argv[1]);
    return 2;
  }
  const std::uint64_t bytes =
      argc > 3 ? std::strtoull(argv[3], nullptr, 10) : (web ? (1ull << 30) : 200'000'000ull);
  Writer out(argv[2]);
  Random random(web ? 1 : 2);
  while (out.written() < bytes) {
    if (web) {
      webPage(out, random, 300'000);
    } else {
      denseLine(out, random, 6'000'000);
    }
  }
  return 0;
}
