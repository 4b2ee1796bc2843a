#pragma once
// The address list keeps its entries as ISO-8859-1 text. What the user types is
// turned into that text here, in one place, so that a character the list cannot
// hold is never quietly replaced by another.
#include <QString>
#include <optional>
#include <string>

namespace tamberlin::ui {

// The typed text as the list holds it; nothing when it holds a character
// outside ISO-8859-1.
std::optional<std::string> listText(const QString& typed);

}  // namespace tamberlin::ui
