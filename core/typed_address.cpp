#include "core/typed_address.h"

#include "core/found_addresses.h"
#include "core/modern_cutter.h"
#include "core/modern_rule.h"
#include "core/scanner.h"

namespace tamberlin {
namespace {

std::optional<std::string> modernEntry(std::string_view text) {
  // The rule drops trailing punctuation, so a text ending in it is not harvested whole.
  if (text.empty() || modern::isTrailingPunctuation(text.back())) return std::nullopt;
  ModernCutter cutter;
  FoundAddresses found;
  cutter.feed(text.data(), text.size(), found);
  cutter.finish(found);
  if (found.count() != 1) return std::nullopt;
  // The one address found is the whole text exactly when the text, taken as
  // one run, makes the same address: a run ended early (by a space, a bracket
  // closing nothing, a byte outside the rule) leaves the rest out of it.
  std::string whole;
  const std::string_view address = found.at(0);
  if (text.size() > modern::kLongestRun || !modern::appendAddress(text, whole) ||
      whole != address) {
    return std::nullopt;
  }
  return whole;
}

}  // namespace

std::optional<std::string> typedAddressEntry(std::string_view text, AddressForms forms) {
  if (forms == AddressForms::Modern) return modernEntry(text);
  if (!hasAddressPrefix(text)) return std::nullopt;
  return std::string(text);
}

}  // namespace tamberlin
