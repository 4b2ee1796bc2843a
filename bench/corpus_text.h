#pragma once
// The kinds of text the corpus maker writes: prose, addresses in the forms
// people write them, web pages, mail, notes, address-dense lines and binary data.
#include <cstdint>
#include <iterator>
#include <string_view>

#include "bench/corpus_writer.h"

namespace corpus {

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

// A mail message: headers with the addresses mailers add, a body of prose
// with links, a quoted earlier message and a signature.
void mail(Writer& out, Random& random, std::uint64_t distinct) {
  out.put("From: someone@example.org\nTo: list@example.net\nSubject: Re: ");
  prose(out, random, 4);
  out.put("\nMessage-ID: <");
  out.number(random.next());
  out.put("@mail.example.org>\nList-Archive: <");
  address(out, random, distinct);
  out.put(">\nContent-Type: text/plain; charset=utf-8\n\n");
  while (!out.full()) {
    prose(out, random, 10 + static_cast<int>(random.below(60)));
    out.put(random.below(3) == 0 ? "\n> " : "\n");
    if (random.below(2) == 0) {
      address(out, random, distinct);
      out.put(random.below(2) == 0 ? "\n" : " .\n");
    }
    if (random.below(8) == 0) {
      out.put("-- \nhome page: ");
      address(out, random, distinct);
      out.put("\n\n");
    }
  }
}

// Plain notes: lines of prose with bare addresses, some in brackets.
void note(Writer& out, Random& random, std::uint64_t distinct) {
  while (!out.full()) {
    out.put(random.below(4) == 0 ? "* " : "");
    prose(out, random, 5 + static_cast<int>(random.below(25)));
    if (random.below(3) == 0) {
      out.put(random.below(2) == 0 ? " [" : " ");
      address(out, random, distinct);
      out.put("] ");
    }
    out.put("\n");
  }
}

// Binary data: random bytes with now and then a string table entry that
// holds an address, as programs and documents carry them.
void binary(Writer& out, Random& random, std::uint64_t distinct) {
  char bytes[512];
  while (!out.full()) {
    for (char& byte : bytes) byte = static_cast<char>(random.below(256));
    out.put(std::string_view(bytes, 16 + random.below(sizeof bytes - 16)));
    if (random.below(4) == 0) {
      out.put(std::string_view("\0", 1));
      address(out, random, distinct);
      out.put(std::string_view("\0", 1));
    }
  }
}

}  // namespace corpus
