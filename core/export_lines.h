#pragma once
// The lines the two exports write, byte for byte, and the mappings of the
// delimiter and quote style preferences to characters.
#include <string>
#include <string_view>
#include <vector>

namespace tamberlin {

// "0" -> "", "1" -> ";", "2" -> ":", "3" -> ","; any other value leaves `result`
// exactly as the caller passed it.
void delimiterFor(std::string_view value, std::string& result);
// "0" -> "", "1" -> "\"", "2" -> "'"; any other value leaves `result` as it was.
void quoteFor(std::string_view value, std::string& result);

// specifier + address + specifier + delimiter.
std::string delimitedLine(std::string_view address, std::string_view specifier,
                          std::string_view delimiter);
// The same line appended to `out`, for exports built in one buffer.
void appendDelimitedLine(std::string& out, std::string_view address, std::string_view specifier,
                         std::string_view delimiter);

// Lines 1 to 8 of the web page, the link line of one address, and the last two.
// The link line holds the address twice, its "<", ">" and '"' written as
// "&lt;", "&gt;" and "&quot;" and every other byte as it stands.
const std::vector<std::string>& webPageHead();
std::string webPageLink(std::string_view address);
void appendWebPageLink(std::string& out, std::string_view address);
const std::vector<std::string>& webPageTail();

}  // namespace tamberlin
