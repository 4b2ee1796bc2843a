#pragma once
// What the user types is turned into the bytes the address list holds here, in
// one place, so that a character the list cannot hold is never quietly
// replaced by another. Under the classic forms the list holds ISO-8859-1 text;
// under the modern forms UTF-8, which holds every character.
#include <QString>
#include <optional>
#include <string>

#include "core/address_forms.h"

namespace tamberlin::ui {

// The typed text as the list holds it; nothing when it holds a character the
// list's forms cannot hold.
std::optional<std::string> listText(const QString& typed, AddressForms forms);

}  // namespace tamberlin::ui
