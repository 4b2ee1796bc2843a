#include <cstring>
#include <functional>

#include "core/scanner.h"

namespace tamberlin {
namespace {

constexpr std::size_t kFirstSlots = 1024;
// How many addresses ahead addAll asks the memory for their slot and text.
constexpr std::size_t kSlotLead = 16;
constexpr std::size_t kTextLead = 8;

}  // namespace

std::uint64_t AddressBatch::hashOf(std::string_view address) {
  return std::hash<std::string_view>{}(address);
}

void AddressBatch::add(std::string_view address) { insert(address, hashOf(address)); }

void AddressBatch::addAll(std::span<const std::string_view> addresses) {
  if (slots_.empty()) grow();
  hashes_.resize(addresses.size());
  for (std::size_t i = 0; i < addresses.size(); ++i) hashes_[i] = hashOf(addresses[i]);
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    if (i + kSlotLead < addresses.size()) {
      __builtin_prefetch(&slots_[slotIndex(hashes_[i + kSlotLead])]);
    }
    if (i + kTextLead < addresses.size()) {
      const Slot& slot = slots_[slotIndex(hashes_[i + kTextLead])];
      if (slot.textEnd != 0) __builtin_prefetch(text_.data() + slot.textEnd - slot.length);
    }
    insert(addresses[i], hashes_[i]);
  }
}

void AddressBatch::insert(std::string_view address, std::uint64_t hash) {
  if (2 * (count_ + 1) > slots_.size()) grow();
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t i = slotIndex(hash);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[i];
    if (slot.textEnd == 0) {
      // A leading byte keeps every end, even that of an empty text, above 0.
      if (text_.empty()) text_.push_back('\0');
      text_.append(address);
      slot = Slot{text_.size(), tag, static_cast<std::uint32_t>(address.size())};
      ++count_;
      return;
    }
    if (slot.tag == tag && slot.length == address.size() &&
        std::memcmp(text_.data() + slot.textEnd - slot.length, address.data(), address.size()) ==
            0) {
      return;
    }
  }
}

void AddressBatch::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : 2 * old.size(), Slot{});
  for (const Slot& slot : old) {
    if (slot.textEnd == 0) continue;
    const std::string_view address(text_.data() + slot.textEnd - slot.length, slot.length);
    std::size_t i = slotIndex(hashOf(address));
    while (slots_[i].textEnd != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
  }
}

std::size_t AddressBatch::count() const { return count_; }

bool AddressBatch::empty() const { return count_ == 0; }

std::vector<std::string> AddressBatch::take() {
  std::vector<std::string> taken;
  taken.reserve(count_);
  for (const Slot& slot : slots_) {
    if (slot.textEnd != 0) taken.emplace_back(text_.data() + slot.textEnd - slot.length, slot.length);
  }
  clear();
  return taken;
}

void AddressBatch::clear() {
  slots_ = {};
  text_ = {};
  hashes_ = {};
  count_ = 0;
}

}  // namespace tamberlin
