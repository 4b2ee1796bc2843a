#include "core/address_batch.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace tamberlin {
namespace {

constexpr std::size_t kFirstSlots = 1024;
// How many addresses ahead addAll asks the memory for their slot and text.
constexpr std::size_t kSlotLead = 64;
constexpr std::size_t kTextLead = 16;
// Room for thousands of addresses; a block holds the longest one with room to spare.
constexpr std::size_t kBlockSize = 1 << 20;
}  // namespace

// Mixes eight bytes at a time: addresses are short, and a general-purpose string
// hash showed up in the scan's profile.
std::uint64_t AddressBatch::hashOf(std::string_view address) {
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
  return hash ^ (hash >> 31);
}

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
      if (slot.entry != 0) {
        // An entry often crosses a cache line: ask for its last byte too.
        const unsigned char* entry = entryAt(slot.entry);
        __builtin_prefetch(entry);
        __builtin_prefetch(entry + kLengthBytes + addresses[i + kTextLead].size());
      }
    }
    insert(addresses[i], hashes_[i]);
  }
}

const unsigned char* AddressBatch::entryAt(std::uint64_t entry) const {
  return reinterpret_cast<const unsigned char*>(blocks_[entry / kBlockSize].data()) +
         entry % kBlockSize;
}

// Answers where the stored entry begins; an entry never straddles two blocks.
std::uint64_t AddressBatch::store(std::string_view address) {
  if (address.size() > kLongestAddress) throw std::length_error("address too long");
  if (blocks_.empty() || blocks_.back().size() + kLengthBytes + address.size() > kBlockSize) {
    blocks_.emplace_back().reserve(kBlockSize);
    // Each block leaves its first byte unused, so that no entry begins at 0.
    blocks_.back().push_back('\0');
  }
  std::string& block = blocks_.back();
  const std::uint64_t offset = (blocks_.size() - 1) * kBlockSize + block.size();
  block.push_back(static_cast<char>(address.size() & 0xff));
  block.push_back(static_cast<char>(address.size() >> 8));
  block.append(address);
  return offset;
}

void AddressBatch::insert(std::string_view address, std::uint64_t hash) {
  if (2 * (count_ + 1) > slots_.size()) grow();
  for (std::size_t i = slotIndex(hash);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[i];
    if (slot.entry == 0) {
      slot = Slot{hash, store(address)};
      ++count_;
      return;
    }
    if (slot.hash == hash) {
      const unsigned char* entry = entryAt(slot.entry);
      if (storedLength(entry) == address.size() &&
          std::memcmp(entry + kLengthBytes, address.data(), address.size()) == 0) {
        return;
      }
    }
  }
}

void AddressBatch::place(const Slot& slot) {
  std::size_t i = slotIndex(slot.hash);
  while (slots_[i].entry != 0) i = (i + 1) & (slots_.size() - 1);
  slots_[i] = slot;
}

void AddressBatch::grow() {
  std::vector<Slot> old = std::move(slots_);
  const std::size_t size = old.empty() ? kFirstSlots : 2 * old.size();
  slots_.assign(size, Slot{});
  shift_ = 64 - std::countr_zero(size);
  for (const Slot& slot : old) {
    if (slot.entry != 0) place(slot);
  }
}

template <typename Visit>
void AddressBatch::forEachAddress(Visit visit) const {
  for (const std::string& text : blocks_) {
    for (std::size_t at = 1; at < text.size();) {
      const std::size_t length = storedLength(reinterpret_cast<const unsigned char*>(&text[at]));
      visit(std::string_view(text.data() + at + kLengthBytes, length));
      at += kLengthBytes + length;
    }
  }
}

std::size_t AddressBatch::count() const { return count_; }

bool AddressBatch::empty() const { return count_ == 0; }

std::vector<std::string> AddressBatch::take() {
  std::vector<std::string> taken;
  taken.reserve(count_);
  forEachAddress([&](std::string_view address) { taken.emplace_back(address); });
  clear();
  return taken;
}

std::vector<std::string_view> AddressBatch::views() const {
  std::vector<std::string_view> found;
  found.reserve(count_);
  forEachAddress([&](std::string_view address) { found.push_back(address); });
  return found;
}

void AddressBatch::clear() {
  slots_ = {};
  blocks_ = {};
  hashes_ = {};
  count_ = 0;
}

}  // namespace tamberlin
