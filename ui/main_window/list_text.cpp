/*
 * Encodes typed text as UTF-8 for Modern forms and as Latin-1 otherwise.
 */
#include "ui/main_window/list_text.h"

#include <algorithm>

namespace tamberlin::ui {
namespace {
constexpr char16_t kLastLatin1 = 0xFF;
}  // namespace

std::optional<std::string> listText(const QString& typed, AddressForms forms) {
  if (forms == AddressForms::Modern) return typed.toUtf8().toStdString();
  // Checked before converting, because Latin-1 has no byte for characters such as U+20AC.
  const bool fits =
      std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.unicode() <= kLastLatin1; });
  if (!fits) return std::nullopt;
  return typed.toLatin1().toStdString();
}

}  // namespace tamberlin::ui
