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

const std::vector<std::string>& webPageHead() {
  // The content-type meta element is split over two lines, as every page has had it.
  static const std::vector<std::string> head = {
      "<html>",
      "<head>",
      "<meta http-equiv=\"Content-Type\"",
      "content=\"text/html; charset=iso-8859-1\">",
      "<meta name=\"GENERATOR\" content=\"Tamberlin\">",
      "<title>htttp:</title>",
      "</head>",
      "<body>",
  };
  return head;
}

std::string webPageLink(std::string_view address) {
  std::string line;
  line.reserve(kLinkStart.size() + kLinkMiddle.size() + kLinkEnd.size() + 2 * address.size());
  appendWebPageLink(line, address);
  return line;
}

void appendWebPageLink(std::string& out, std::string_view address) {
  // Nothing is escaped: the address goes into the page exactly as the list holds it.
  out.append(kLinkStart).append(address).append(kLinkMiddle).append(address).append(kLinkEnd);
}

const std::vector<std::string>& webPageTail() {
  static const std::vector<std::string> tail = {"</body>", "</html>"};
  return tail;
}

}  // namespace tamberlin
