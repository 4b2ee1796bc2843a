#pragma once
// The scanner's sink: every accepted address once, in the order first found.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/address_sink.h"
#include "core/zeroed_array.h"

namespace tamberlin {

// Duplicates are folded here already, byte for byte: classic addresses are
// lower-case ASCII, and modern ones are the same entry only when byte-equal, so
// exact equality is the list's equality under either rule.
class AddressBatch : public AddressSink {
 public:
  // The longest address a batch holds; the scanner accepts none longer.
  static constexpr std::size_t kLongestAddress = 65535;

  // Adds many at once; their memory look-ups overlap, which is what a big scan
  // with hundreds of thousands of distinct addresses waits on. Throws
  // std::length_error for an address longer than kLongestAddress.
  void addAll(std::span<const std::string_view> addresses) override;
  void addAllHashed(std::span<const std::string_view> addresses,
                    std::span<const std::uint64_t> hashes) override;
  std::size_t count() const;
  bool empty() const;
  // Hands the addresses over (in the order first added) and leaves the batch empty.
  std::vector<std::string> take();
  // The addresses where the batch holds them (in the order first added); valid
  // until the batch changes.
  std::vector<std::string_view> views() const;
  // Where the next address will be stored; viewsFrom(mark) gives the ones
  // added after the mark was taken, in order.
  std::uint64_t mark() const;
  std::vector<std::string_view> viewsFrom(std::uint64_t mark) const;
  // Empties the batch. The memory of a small one is kept for the next use, so
  // that a scan of many files does not allocate for each.
  void clear();
  // Frees the table that folds duplicates; the texts stay. The next add
  // builds it again.
  void releaseLookup();
  // Drops the addresses added since `mark` was taken, when the batch held
  // `count` of them.
  void truncate(std::uint64_t mark, std::size_t count);

 private:
  // An open-addressing table over blocks of text: a look-up touches one slot
  // and, when the slot's hash bits match, the text, instead of a chain of nodes.
  // A slot is one word: the hash's top bits above where the address is
  // stored, so that twice as many slots fit in the cache and in each page the
  // kernel has to clear. A slot's place comes from those same top bits, so
  // doubling the table keeps the slots in order: growing is one pass that
  // writes nearly in sequence, where placing each anew would miss the cache
  // every time.
  using Slot = std::uint64_t;  // 0 for an empty slot
  static constexpr int kEntryBits = 36;
  static constexpr int kHashBits = 64 - kEntryBits;
  static Slot slotOf(std::uint64_t hash, std::uint64_t entry) {
    return (hash >> kEntryBits << kEntryBits) | entry;
  }
  static std::uint64_t entryOf(Slot slot) { return slot & ((std::uint64_t{1} << kEntryBits) - 1); }
  static bool hashBitsMatch(Slot slot, std::uint64_t hash) {
    return (slot ^ hash) >> kEntryBits == 0;
  }
  std::size_t slotIndex(std::uint64_t hashOrSlot) const { return hashOrSlot >> shift_; }
  // An address is stored as its length in two bytes (low first) followed by
  // its text.
  static constexpr std::size_t kLengthBytes = 2;
  static std::size_t storedLength(const unsigned char* entry) {
    return entry[0] | std::size_t{entry[1]} << 8;
  }
  const unsigned char* entryAt(std::uint64_t entry) const;
  std::uint64_t store(std::string_view address);
  void insert(std::string_view address, std::uint64_t hash);
  void place(Slot slot);
  void resizeTable(std::size_t size);
  void grow();
  void rebuildLookup();
  template <typename Visit>
  void forEachAddress(std::uint64_t from, Visit visit) const;

  ZeroedArray<Slot> slots_;
  int shift_ = 64;  // 64 minus the number of index bits
  // Every address once, back to back, in blocks that never grow past their
  // first capacity, so their text never moves.
  std::vector<std::string> blocks_;
  std::size_t count_ = 0;
  std::vector<std::uint64_t> hashes_;  // scratch of addAll
};

}  // namespace tamberlin
