#include "core/export_lines.h"

#include <array>

namespace tamberlin {
namespace {

struct Mapping {
  std::string_view value;
  std::string_view text;
};

// The stored preference values are compared as whole texts, so " 1" or "01"
// match nothing and leave the caller's text alone.
constexpr std::array<Mapping, 4> kDelimiters = {{{"0", ""}, {"1", ";"}, {"2", ":"}, {"3", ","}}};
constexpr std::array<Mapping, 3> kTextIds = {{{"0", ""}, {"1", "\""}, {"2", "'"}}};

template <std::size_t N>
void convert(const std::array<Mapping, N>& table, std::string_view value, std::string& result) {
  for (const Mapping& row : table) {
    if (row.value == value) {
      result = row.text;
      return;
    }
  }
}

constexpr std::string_view kLinkStart = "<a href=\"";
constexpr std::string_view kLinkMiddle = "\">";
constexpr std::string_view kLinkEnd = "</a><br>";

// The characters that would end the attribute or start markup. Under the
// classic forms "&" is left as written, as pages of that rule have always had
// it; under the modern forms it is escaped too, so that the page stays valid.
constexpr std::string_view kMarkupCharacters = "<>\"";
constexpr std::string_view kModernMarkupCharacters = "<>\"&";

std::string_view markupEscape(char c) {
  switch (c) {
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '&':
      return "&amp;";
    default:
      return "&quot;";
  }
}

// Classic scanned addresses never hold markup characters, so they go out as
// they are; only an address typed or listed by hand may need its markup escaped.
void appendEscaped(std::string& out, std::string_view address, AddressForms forms) {
  const std::string_view escaped =
      forms == AddressForms::Classic ? kMarkupCharacters : kModernMarkupCharacters;
  for (std::size_t next = address.find_first_of(escaped); next != std::string_view::npos;
       next = address.find_first_of(escaped)) {
    out.append(address.substr(0, next)).append(markupEscape(address[next]));
    address.remove_prefix(next + 1);
  }
  out.append(address);
}

}  // namespace

void delimiterFor(std::string_view value, std::string& result) {
  convert(kDelimiters, value, result);
}

void quoteFor(std::string_view value, std::string& result) { convert(kTextIds, value, result); }

std::string delimitedLine(std::string_view address, std::string_view specifier,
                          std::string_view delimiter) {
  std::string line;
  line.reserve(address.size() + 2 * specifier.size() + delimiter.size());
  appendDelimitedLine(line, address, specifier, delimiter);
  return line;
}

void appendDelimitedLine(std::string& out, std::string_view address, std::string_view specifier,
                         std::string_view delimiter) {
  out.append(specifier).append(address).append(specifier).append(delimiter);
}

const std::vector<std::string>& webPageHead(AddressForms forms) {
  // The content-type meta element is split over two lines, as every page has had it.
  static const std::vector<std::string> classicHead = {
      "<html>",
      "<head>",
      "<meta http-equiv=\"Content-Type\"",
      "content=\"text/html; charset=iso-8859-1\">",
      "<meta name=\"GENERATOR\" content=\"Tamberlin\">",
      "<title>htttp:</title>",
      "</head>",
      "<body>",
  };
  static const std::vector<std::string> modernHead = {
      "<html>",
      "<head>",
      "<meta http-equiv=\"Content-Type\"",
      "content=\"text/html; charset=utf-8\">",
      "<meta name=\"GENERATOR\" content=\"Tamberlin\">",
      "<title>htttp:</title>",
      "</head>",
      "<body>",
  };
  return forms == AddressForms::Classic ? classicHead : modernHead;
}

std::string webPageLink(std::string_view address, AddressForms forms) {
  std::string line;
  line.reserve(kLinkStart.size() + kLinkMiddle.size() + kLinkEnd.size() + 2 * address.size());
  appendWebPageLink(line, address, forms);
  return line;
}

void appendWebPageLink(std::string& out, std::string_view address, AddressForms forms) {
  out.append(kLinkStart);
  appendEscaped(out, address, forms);
  out.append(kLinkMiddle);
  appendEscaped(out, address, forms);
  out.append(kLinkEnd);
}

const std::vector<std::string>& webPageTail() {
  static const std::vector<std::string> tail = {"</body>", "</html>"};
  return tail;
}

}  // namespace tamberlin
