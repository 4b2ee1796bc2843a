#pragma once
// The lines the two exports write, byte for byte, and the mappings of the
// delimiter and quote style preferences to characters.
#include <string>
#include <string_view>
#include <vector>

#include "core/address_forms.h"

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
// "&lt;", "&gt;" and "&quot;" and every other byte as it stands. Under the
// modern forms the page declares UTF-8 instead of ISO-8859-1, and "&" is
// written as "&amp;" too.
const std::vector<std::string>& webPageHead(AddressForms forms = AddressForms::Classic);
std::string webPageLink(std::string_view address, AddressForms forms = AddressForms::Classic);
void appendWebPageLink(std::string& out, std::string_view address,
                       AddressForms forms = AddressForms::Classic);
const std::vector<std::string>& webPageTail();

}  // namespace tamberlin
