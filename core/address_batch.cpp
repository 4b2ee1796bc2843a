#include <cstring>
#include <stdexcept>

#include "core/scanner.h"

namespace tamberlin {
namespace {

constexpr std::size_t kFirstSlots = 1024;
// How many addresses ahead addAll asks the memory for their slot and text.
constexpr std::size_t kSlotLead = 16;
constexpr std::size_t kTextLead = 8;
// Room for thousands of addresses; a block holds the longest one with room to spare.
constexpr std::size_t kBlockSize = 1 << 20;

}  // namespace

// Mixes eight bytes at a time: addresses are short, and a general-purpose string
// hash showed up in the scan's profile.
std::uint32_t AddressBatch::tagOf(std::string_view address) {
  std::uint64_t hash = address.size() * 0x9E3779B97F4A7C15ull;
  std::size_t i = 0;
  for (; i + 8 <= address.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, address.data() + i, 8);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
  }
  std::uint64_t rest = 0;
  std::memcpy(&rest, address.data() + i, address.size() - i);
  hash = (hash ^ rest) * 0xC4CEB9FE1A85EC53ull;
  hash ^= hash >> 29;
  hash *= 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>(hash >> 32);
}

void AddressBatch::add(std::string_view address) { insert(address, tagOf(address)); }

void AddressBatch::addAll(std::span<const std::string_view> addresses) {
  if (slots_.empty()) grow();
  tags_.resize(addresses.size());
  for (std::size_t i = 0; i < addresses.size(); ++i) tags_[i] = tagOf(addresses[i]);
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    if (i + kSlotLead < addresses.size()) {
      __builtin_prefetch(&slots_[slotIndex(tags_[i + kSlotLead])]);
    }
    if (i + kTextLead < addresses.size()) {
      const Slot& slot = slots_[slotIndex(tags_[i + kTextLead])];
      if (slot.textEnd != 0) __builtin_prefetch(textAt(slot));
    }
    insert(addresses[i], tags_[i]);
  }
}

const char* AddressBatch::textAt(const Slot& slot) const {
  const std::uint64_t start = slot.textEnd - slot.length;
  return blocks_[start / kBlockSize].data() + start % kBlockSize;
}

// Answers where the stored copy ends; an address never straddles two blocks.
std::uint64_t AddressBatch::store(std::string_view address) {
  if (address.size() >= kBlockSize) throw std::length_error("address too long");
  if (blocks_.empty() || blocks_.back().size() + address.size() >= kBlockSize) {
    blocks_.emplace_back().reserve(kBlockSize);
    // Each block leaves its first byte unused, so that no end is 0.
    blocks_.back().push_back('\0');
  }
  blocks_.back().append(address);
  return (blocks_.size() - 1) * kBlockSize + blocks_.back().size();
}

void AddressBatch::insert(std::string_view address, std::uint32_t tag) {
  if (2 * (count_ + 1) > slots_.size()) grow();
  for (std::size_t i = slotIndex(tag);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[i];
    if (slot.textEnd == 0) {
      slot = Slot{store(address), tag, static_cast<std::uint32_t>(address.size())};
      ++count_;
      return;
    }
    if (slot.tag == tag && slot.length == address.size() &&
        std::memcmp(textAt(slot), address.data(), address.size()) == 0) {
      return;
    }
  }
}

void AddressBatch::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : 2 * old.size(), Slot{});
  for (const Slot& slot : old) {
    if (slot.textEnd == 0) continue;
    std::size_t i = slotIndex(slot.tag);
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
    if (slot.textEnd != 0) taken.emplace_back(textAt(slot), slot.length);
  }
  clear();
  return taken;
}

std::vector<std::string_view> AddressBatch::views() const {
  std::vector<std::string_view> found;
  found.reserve(count_);
  for (const Slot& slot : slots_) {
    if (slot.textEnd != 0) found.emplace_back(textAt(slot), slot.length);
  }
  return found;
}

void AddressBatch::clear() {
  slots_ = {};
  blocks_ = {};
  tags_ = {};
  count_ = 0;
}

}  // namespace tamberlin
