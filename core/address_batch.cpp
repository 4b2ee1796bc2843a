#include "core/address_batch.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "core/address_hash.h"

namespace tamberlin {
namespace {

constexpr std::size_t kFirstSlots = 1024;
// A table up to this size is kept (and wiped) when the batch is emptied.
constexpr std::size_t kKeptSlots = 8 * kFirstSlots;
// How many addresses ahead addAll asks the memory for their slot and text.
constexpr std::size_t kSlotLead = 64;
constexpr std::size_t kTextLead = 16;
// How many slots from an address's place are looked at for the entry to ask
// the memory for.
constexpr std::size_t kSlotsLookedAhead = 4;
// Room for thousands of addresses; a block holds the longest one with room to spare.
constexpr std::size_t kBlockSize = 1 << 20;

}  // namespace

void AddressBatch::addAll(std::span<const std::string_view> addresses) {
  hashes_.resize(addresses.size());
  for (std::size_t i = 0; i < addresses.size(); ++i) hashes_[i] = addressHash(addresses[i]);
  addAllHashed(addresses, hashes_);
}

void AddressBatch::addAllHashed(std::span<const std::string_view> addresses,
                                std::span<const std::uint64_t> hashes) {
  if (slots_.empty()) rebuildLookup();
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    if (i + kSlotLead < addresses.size()) {
      __builtin_prefetch(&slots_[slotIndex(hashes[i + kSlotLead])]);
    }
    if (i + kTextLead < addresses.size()) {
      // The text insert() will compare with: that of the first slot from the
      // address's place with the same hash bits. The slot at its place often
      // holds another's, and asking for that text instead left the right one
      // to miss the cache when compared.
      const std::uint64_t hash = hashes[i + kTextLead];
      std::size_t at = slotIndex(hash);
      for (std::size_t looked = 0; looked < kSlotsLookedAhead; ++looked) {
        const Slot slot = slots_[at];
        if (slot == 0) break;
        if (hashBitsMatch(slot, hash)) {
          // An entry often crosses a cache line: ask for its last byte too.
          const unsigned char* entry = entryAt(entryOf(slot));
          __builtin_prefetch(entry);
          __builtin_prefetch(entry + kLengthBytes + addresses[i + kTextLead].size());
          break;
        }
        at = (at + 1) & (slots_.size() - 1);
      }
    }
    insert(addresses[i], hashes[i]);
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
  if (offset >> kEntryBits != 0) throw std::length_error("too many addresses");
  block.push_back(static_cast<char>(address.size() & 0xff));
  block.push_back(static_cast<char>(address.size() >> 8));
  block.append(address);
  return offset;
}

void AddressBatch::insert(std::string_view address, std::uint64_t hash) {
  if (2 * (count_ + 1) > slots_.size()) grow();
  for (std::size_t i = slotIndex(hash);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[i];
    if (slot == 0) {
      slot = slotOf(hash, store(address));
      ++count_;
      return;
    }
    if (hashBitsMatch(slot, hash)) {
      const unsigned char* entry = entryAt(entryOf(slot));
      if (storedLength(entry) == address.size() &&
          std::memcmp(entry + kLengthBytes, address.data(), address.size()) == 0) {
        return;
      }
    }
  }
}

void AddressBatch::place(Slot slot) {
  std::size_t i = slotIndex(slot);
  while (slots_[i] != 0) i = (i + 1) & (slots_.size() - 1);
  slots_[i] = slot;
}

// A slot's place is read from its own hash bits, so a table may have no more
// slots than those bits can number.
void AddressBatch::resizeTable(std::size_t size) {
  if (size > std::size_t{1} << kHashBits) throw std::length_error("too many addresses");
  slots_ = ZeroedArray<Slot>(size);
  shift_ = 64 - std::countr_zero(size);
}

void AddressBatch::grow() {
  const ZeroedArray<Slot> old = std::move(slots_);
  resizeTable(old.empty() ? kFirstSlots : 2 * old.size());
  for (const Slot slot : old) {
    if (slot != 0) place(slot);
  }
}

void AddressBatch::rebuildLookup() {
  std::size_t size = kFirstSlots;
  while (2 * (count_ + 1) > size) size *= 2;
  resizeTable(size);
  for (std::size_t block = 0; block < blocks_.size(); ++block) {
    const std::string& text = blocks_[block];
    for (std::size_t at = 1; at < text.size();) {
      const std::size_t length = storedLength(reinterpret_cast<const unsigned char*>(&text[at]));
      const std::string_view address(text.data() + at + kLengthBytes, length);
      place(slotOf(addressHash(address), block * kBlockSize + at));
      at += kLengthBytes + length;
    }
  }
}

template <typename Visit>
void AddressBatch::forEachAddress(std::uint64_t from, Visit visit) const {
  for (std::size_t block = from / kBlockSize; block < blocks_.size(); ++block) {
    const std::string& text = blocks_[block];
    std::size_t at = block == from / kBlockSize ? std::max<std::size_t>(from % kBlockSize, 1) : 1;
    while (at < text.size()) {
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
  forEachAddress(0, [&](std::string_view address) { taken.emplace_back(address); });
  clear();
  return taken;
}

std::vector<std::string_view> AddressBatch::views() const { return viewsFrom(0); }

std::uint64_t AddressBatch::mark() const {
  return blocks_.empty() ? 0 : (blocks_.size() - 1) * kBlockSize + blocks_.back().size();
}

std::vector<std::string_view> AddressBatch::viewsFrom(std::uint64_t mark) const {
  std::vector<std::string_view> found;
  if (mark == 0) found.reserve(count_);
  forEachAddress(mark, [&](std::string_view address) { found.push_back(address); });
  return found;
}

void AddressBatch::clear() {
  count_ = 0;
  if (blocks_.size() > 1) blocks_.resize(1);
  if (!blocks_.empty()) blocks_.front().resize(1);
  if (slots_.size() > kKeptSlots) {
    slots_ = ZeroedArray<Slot>();
  } else {
    std::fill(slots_.begin(), slots_.end(), 0);
  }
  if (hashes_.capacity() > kKeptSlots) hashes_ = std::vector<std::uint64_t>();
}

void AddressBatch::truncate(std::uint64_t mark, std::size_t count) {
  const std::size_t block = mark / kBlockSize;
  if (blocks_.size() > block + 1) blocks_.resize(block + 1);
  if (block < blocks_.size()) blocks_[block].resize(std::max<std::size_t>(mark % kBlockSize, 1));
  count_ = count;
  releaseLookup();
}

void AddressBatch::releaseLookup() {
  slots_ = ZeroedArray<Slot>();
  // Assigning {} would keep the capacity.
  hashes_ = std::vector<std::uint64_t>();
}

}  // namespace tamberlin
