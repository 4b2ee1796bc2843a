#pragma once
// Whether a text typed by hand ("Add Address") may join the address list, and
// as which entry. Under the classic forms a text that begins with "http:",
// "ftp:" or "@http:" joins as typed. Under the modern forms a text joins only
// when the modern rule, run over the text alone, harvests it whole: one
// address from its first byte to its last, nothing cut off before, after or
// inside. It joins in the form the rule keeps (scheme and host in small
// letters, "&amp;" as "&"), so that the address typed and the same address
// found by a scan are one entry.
#include <optional>
#include <string>
#include <string_view>

#include "core/address_forms.h"

namespace tamberlin {

std::optional<std::string> typedAddressEntry(std::string_view text, AddressForms forms);

}  // namespace tamberlin
