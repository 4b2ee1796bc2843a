#include "core/sorted_string_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/huge_pages.h"
#include "core/prefetch_text.h"
#include "core/processors.h"

namespace tamberlin {
namespace {

// How many items ahead the key walks ask the memory for the key bytes they
// will read: the keys lie all over the texts once the items are sorted.
constexpr std::size_t kKeyLead = 16;
// From how many texts without a short key on a merge sorts them on a thread
// of its own: below that, starting the thread costs more than it saves.
constexpr std::size_t kUnplainOnTheirOwnThread = 4096;
// From how many texts a group looks at them and sorts their keys on two
// threads, and on one more for each as many again; and from how many keys a
// range that a step splits off is worth handing to another thread.
constexpr std::size_t kItemsPerThread = 8192;
// The most threads a group is sorted on: past them the memory, not the
// processors, sets the pace, and a desktop has other work to do.
constexpr std::size_t kMostThreads = 8;
// Marks the place of a member that repeats a key already taken.
constexpr std::uint32_t kRepeated = UINT32_MAX;
// From how many items a range is sorted by its bytes one byte at a time
// rather than by comparisons.
constexpr std::ptrdiff_t kItemsForRadixSort = 1024;
// From how many texts in the smaller of the two sorted groups they are merged
// on two threads.
constexpr std::size_t kFewForTwoThreads = 4096;
// After how many texts of the fewer of two merged groups in a row, with none
// of the many between them, the merge looks for the end of their run by
// galloping.
constexpr std::size_t kInARowBeforeGalloping = 4;
// The room of each block of the keys a group makes itself: whole huge pages.
constexpr std::size_t kKeyBlockBytes = std::size_t{4} << 20;

// The identity: the bytes of ICU's sort keys are compared as they stand.
constexpr Collation::ShortKeyRanks identityRanks() {
  Collation::ShortKeyRanks ranks{};
  for (int value = 0; value < 256; ++value) ranks[value] = static_cast<unsigned char>(value);
  return ranks;
}
constexpr Collation::ShortKeyRanks kKeyBytes = identityRanks();

// How many threads look at or sort `count` texts. Two from kItemsPerThread on,
// even on one processor, where the second costs little more than its start;
// more only where the processors are there and each thread has enough to do
// for its start to pay.
std::size_t threadsFor(std::size_t count) {
  if (count < kItemsPerThread) return 1;
  return std::clamp<std::size_t>(std::min(usableProcessors(), count / kItemsPerThread), 2,
                                 kMostThreads);
}

// Runs work(0) on this thread and work(1) to work(threads - 1) each on a thread
// of its own, all at once. Returns, or throws what one of them threw, only
// once all are done: a future of std::async waits for its thread.
template <class Work>
void onThreads(std::size_t threads, Work work) {
  std::vector<std::future<void>> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t thread = 1; thread < threads; ++thread) {
    helpers.push_back(std::async(std::launch::async, work, thread));
  }
  work(0);
  for (std::future<void>& helper : helpers) helper.get();
}

// Some newcomers of a bulk merge by their sort keys. A key is read through a
// byte map: plain texts serve as their own short keys through the collation's
// ranks, so millions of addresses need no second copy; the rest keep ICU's
// sort keys here. Keys that agree through the map are told apart by the tie
// map when there is one (plain texts the collation ranks equal may still
// differ other than in case), else by the tie order of their members, and name
// the same entry only when that agrees too.
class KeyedGroup {
 public:
  // Tells apart two members whose keys agree: <0, 0 (the same entry) or >0.
  using TieOrder = std::function<int(std::uint32_t, std::uint32_t)>;

  KeyedGroup(const Collation::ShortKeyRanks& map, const Collation::ShortKeyRanks& tieMap)
      : map_(map), tieMap_(&tieMap) {}
  KeyedGroup(const Collation::ShortKeyRanks& map, TieOrder tieOrder)
      : map_(map), tieOrder_(std::move(tieOrder)) {}

  // Where one thread writes the keys the group keeps. Keys stay where they
  // are written, as the items point at them: blocks fill one after the other,
  // none is copied to grow, and none is cleared before it is written.
  class KeyBlocks {
   public:
    // write(out, room) writes the key, taking a byte more than its length, and
    // answers that length, or a room that is enough when `room` is not.
    template <class Write>
    std::string_view add(Write write) {
      std::size_t length = write(free_, room_);
      if (length >= room_) {
        startBlock(length + 1);
        length = write(free_, room_);
      }
      const std::string_view key(reinterpret_cast<const char*>(free_), length);
      free_ += length;
      room_ -= length;
      return key;
    }

   private:
    void startBlock(std::size_t least) {
      const std::size_t bytes = std::max(least, kKeyBlockBytes);
      blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(bytes));
      free_ = blocks_.back().get();
      room_ = bytes;
      adviseHugePages(free_, room_);
    }

    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    unsigned char* free_ = nullptr;
    std::size_t room_ = 0;
  };

  // Adds the key keyOf(member, blocks) finds or writes to `blocks`, if any,
  // for each of members 0 to count - 1, all that the group will hold; answers
  // the members without one. Many members are looked at in stretches on as
  // many threads at once as threadsFor() gives, at most `mostThreads`, each
  // with blocks of its own: each stretch's keys are written from its own
  // first member's place in the room on, then moved down to follow the
  // stretch before, so that the keys lie in the order of their members as
  // when added one by one.
  template <class KeyOf>
  std::vector<std::uint32_t> addKeys(std::uint32_t count, std::size_t mostThreads, KeyOf keyOf) {
    // Left as it is until the keys are written: clearing it first would cost
    // a pass of its own.
    items_ = std::make_unique_for_overwrite<Item[]>(count);
    adviseHugePages(items_.get(), count * sizeof(Item));
    const std::size_t stretches = std::min(threadsFor(count), mostThreads);
    keyBlocks_.resize(stretches);
    const auto firstOf = [&](std::size_t stretch) {
      return static_cast<std::uint32_t>(std::uint64_t{count} * stretch / stretches);
    };
    std::vector<std::size_t> added(stretches);
    std::vector<std::vector<std::uint32_t>> without(stretches);
    onThreads(stretches, [&](std::size_t stretch) {
      const std::uint32_t first = firstOf(stretch);
      std::size_t keys = 0;
      for (std::uint32_t member = first; member < firstOf(stretch + 1); ++member) {
        if (const std::optional<std::string_view> key = keyOf(member, keyBlocks_[stretch])) {
          items_[first + keys++] = itemOf(member, *key);
        } else {
          without[stretch].push_back(member);
        }
      }
      added[stretch] = keys;
    });
    for (std::size_t stretch = 0; stretch < stretches; ++stretch) {
      Item* const first = items_.get() + firstOf(stretch);
      std::move(first, first + added[stretch], items_.get() + count_);
      count_ += added[stretch];
      if (stretch > 0) {
        without[0].insert(without[0].end(), without[stretch].begin(), without[stretch].end());
      }
    }
    return std::move(without[0]);
  }
  // The members in key order, each key once: of equal keys the one given
  // first stays, which is the one that adding one by one keeps. Sorted eight
  // key bytes at a time, most significant first, so that the long common
  // beginnings of addresses ("http://www.") cost one pass each instead of a
  // byte comparison in every one of m log m steps; on as many threads as
  // threadsFor() gives, at most `mostThreads`.
  std::vector<std::uint32_t> sortedDistinct(std::size_t mostThreads) {
    startSorting();
    onThreads(std::min(threadsFor(count_), mostThreads), [&](std::size_t) { helpSorting(); });
    return sortedOrder();
  }
  // sortedDistinct() in parts, for threads that join in when they can:
  // helpSorting() returns once the whole group is sorted, on whichever thread
  // calls it, and sortedOrder() then answers the order.
  void startSorting() {
    // Each member goes to the place its item holds once sorted, so that any
    // range can be sorted apart from the others, on any thread.
    reserveOnHugePages(order_, count_);
    order_.resize(count_);
    if (count_ > 0) shared_.put({0, count_, 0, false, false, false, true});
  }
  void helpSorting() {
    try {
      while (const std::optional<Range> range = shared_.take()) {
        sortRange(*range);
        shared_.finish();
      }
    } catch (...) {
      shared_.fail();
      throw;
    }
  }
  std::vector<std::uint32_t> sortedOrder() {
    std::erase(order_, kRepeated);
    return std::move(order_);
  }

 private:
  struct Item {
    std::uint64_t bytes;
    const unsigned char* key;
    std::uint32_t length;
    std::uint32_t member;
  };
  struct Range {
    std::size_t begin;
    std::size_t end;
    std::size_t depth;
    bool ended;
    bool byTieMap;
    // Items each alone in their run, one after the other: each is an entry of
    // its own and they are in order already. Kept as one range, since a million
    // distinct keys would otherwise wait on the stack as a million ranges.
    bool singles = false;
    // The items hold their bytes at this depth already.
    bool bytesKnown = false;
  };
  // The ranges any of the sorting threads may take: a step puts back the
  // large parts it splits a range into, so all have work from the first steps
  // on. Empty, with no thread sorting, means all is sorted.
  class SharedRanges {
   public:
    // A range to sort, after which finish() is due; none when all is sorted
    // or a thread failed.
    std::optional<Range> take() {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return !ranges_.empty() || sorting_ == 0 || failed_; });
      if (ranges_.empty() || failed_) return std::nullopt;
      const Range range = ranges_.back();
      ranges_.pop_back();
      ++sorting_;
      return range;
    }
    void put(const Range& range) {
      {
        const std::lock_guard lock(mutex_);
        ranges_.push_back(range);
      }
      changed_.notify_one();
    }
    void finish() {
      {
        const std::lock_guard lock(mutex_);
        --sorting_;
      }
      changed_.notify_all();
    }
    // A thread failed: the others stop too.
    void fail() {
      {
        const std::lock_guard lock(mutex_);
        failed_ = true;
      }
      changed_.notify_all();
    }

   private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Range> ranges_;
    int sorting_ = 0;
    bool failed_ = false;
  };

  static bool byMember(const Item& a, const Item& b) { return a.member < b.member; }
  static std::size_t sizeOf(const Range& range) { return range.end - range.begin; }
  // With the key's first eight bytes, which the first step sorts by: they are
  // read here while the key is at hand, and on every thread that adds keys,
  // rather than by that step alone from all over the memory.
  Item itemOf(std::uint32_t member, std::string_view key) const {
    Item item{0, reinterpret_cast<const unsigned char*>(key.data()),
              static_cast<std::uint32_t>(key.size()), member};
    item.bytes = eightBytes(item, 0, map_);
    return item;
  }

  // Writes the members of `root` in key order to their places in order_, each
  // key once, kRepeated at the places left over. Parts that a step splits off
  // and that are worth another thread go back to shared_.
  void sortRange(const Range& root) {
    // Ranges still to sort, the first in order on top.
    std::vector<Range> pending{root};
    while (!pending.empty()) {
      const Range range = pending.back();
      pending.pop_back();
      if (range.singles) {
        for (std::size_t i = range.begin; i < range.end; ++i) order_[i] = items_[i].member;
      } else if (splits(range)) {
        const std::size_t mark = pending.size();
        step(range, pending);
        share(pending, mark);
      } else {
        writeTied(range);
      }
    }
  }

  // Moves the ranges from pending[mark] on that are worth another thread to
  // shared_.
  void share(std::vector<Range>& pending, std::size_t mark) {
    const auto large = std::stable_partition(
        pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end(),
        [](const Range& range) { return range.singles || sizeOf(range) < kItemsPerThread; });
    for (auto it = large; it != pending.end(); ++it) shared_.put(*it);
    pending.erase(large, pending.end());
  }

  // False for a range whose keys are all equal: writeTied() then answers its
  // members.
  bool splits(const Range& range) const {
    if (range.singles || sizeOf(range) == 1) return false;
    return !range.ended || (!range.byTieMap && tieMap_ != nullptr);
  }

  // Writes the members of a range of equal keys to its places, each entry
  // once: the lowest member of each is the text given first.
  void writeTied(const Range& range) {
    Item* const first = items_.get() + range.begin;
    Item* const last = items_.get() + range.end;
    std::uint32_t* place = order_.data() + range.begin;
    if (!tieOrder_ || sizeOf(range) == 1) {
      *place++ = std::min_element(first, last, byMember)->member;
    } else {
      std::sort(first, last, [&](const Item& a, const Item& b) {
        const int tie = tieOrder_(a.member, b.member);
        return tie != 0 ? tie < 0 : a.member < b.member;
      });
      *place++ = first->member;
      for (auto it = first + 1; it != last; ++it) {
        if (tieOrder_(it[-1].member, it->member) != 0) *place++ = it->member;
      }
    }
    std::fill(place, order_.data() + range.end, kRepeated);
  }

  // Sorts a range that splits by its next eight key bytes and puts the runs
  // that agree on them on top of `pending`, the first in order on top. A
  // range worth another thread is only split by the first byte in which its
  // items differ, and its parts, their bytes known, go on top instead, for
  // any thread to take: a big group's first range is all of it, and sorting
  // that whole on one thread kept the others waiting.
  void step(const Range& range, std::vector<Range>& pending) {
    if (range.ended) {
      pending.push_back({range.begin, range.end, 0, false, true});
      return;
    }
    Item* const first = items_.get() + range.begin;
    Item* const last = items_.get() + range.end;
    const Collation::ShortKeyRanks& map = range.byTieMap ? *tieMap_ : map_;
    if (!range.bytesKnown) {
      for (auto it = first; it != last; ++it) {
        if (last - it > static_cast<std::ptrdiff_t>(kKeyLead)) {
          // The eight bytes often cross a cache line: both are asked for.
          const Item& ahead = it[kKeyLead];
          __builtin_prefetch(ahead.key + std::min<std::size_t>(range.depth, ahead.length));
          __builtin_prefetch(ahead.key + std::min<std::size_t>(range.depth + 7, ahead.length));
        }
        it->bytes = eightBytes(*it, range.depth, map);
      }
    }
    if (sizeOf(range) >= kItemsPerThread) {
      if (const std::uint64_t differing = differingBits(first, last); differing != 0) {
        pushParts(range, splitByByte(first, last, topByteShift(differing)), pending);
        return;
      }
    }
    sortByBytes(first, last);
    const std::size_t mark = pending.size();
    for (auto run = first; run != last;) {
      const auto runEnd =
          std::find_if(run, last, [&](const Item& item) { return item.bytes != run->bytes; });
      const auto begin = static_cast<std::size_t>(run - items_.get());
      const auto end = static_cast<std::size_t>(runEnd - items_.get());
      // No key holds a zero byte, so a zero at the end means the keys ended.
      pushAfter(pending, mark,
                {begin, end, range.depth + 8, (run->bytes & 0xff) == 0, range.byTieMap,
                 end - begin == 1});
      run = runEnd;
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
  }

  // Sorts items by their eight bytes. Addresses share their first bytes
  // ("http://www."), so the bytes of many items differ in a few places or not
  // at all: a long range is sorted by the most significant byte in which any
  // differ, in place, and then each run by the next, which costs a pass per
  // byte instead of log n comparisons per item.
  static void sortByBytes(Item* first, Item* last) {
    const std::uint64_t differing = differingBits(first, last);
    if (differing == 0) return;
    if (last - first < kItemsForRadixSort) {
      std::sort(first, last, [](const Item& a, const Item& b) { return a.bytes < b.bytes; });
      return;
    }
    const ByteCounts counts = splitByByte(first, last, topByteShift(differing));
    std::ptrdiff_t begin = 0;
    for (const std::ptrdiff_t count : counts) {
      if (count > 1) sortByBytes(first + begin, first + begin + count);
      begin += count;
    }
  }

  // Which bits of the items' eight bytes are not the same in all.
  static std::uint64_t differingBits(const Item* first, const Item* last) {
    std::uint64_t differing = 0;
    for (auto it = first; it != last; ++it) differing |= it->bytes ^ first->bytes;
    return differing;
  }
  // Where the most significant byte with any of `differing` stands.
  static int topByteShift(std::uint64_t differing) {
    return (std::bit_width(differing) - 1) / 8 * 8;
  }

  // How many items hold each value of one byte.
  using ByteCounts = std::array<std::ptrdiff_t, 256>;

  // Puts the items in order of their byte at `shift`, in place, and answers
  // how many hold each value of it.
  static ByteCounts splitByByte(Item* first, Item* last, int shift) {
    const auto digit = [shift](const Item& item) { return (item.bytes >> shift) & 0xff; };
    ByteCounts counts{};
    for (auto it = first; it != last; ++it) ++counts[digit(*it)];
    std::array<std::ptrdiff_t, 256> next{};
    std::array<std::ptrdiff_t, 256> ends{};
    std::ptrdiff_t end = 0;
    for (std::size_t value = 0; value < counts.size(); ++value) {
      next[value] = end;
      end += counts[value];
      ends[value] = end;
    }
    // Each misplaced item is carried to the run of its byte, and the one it
    // displaces onward, until one for the slot it left turns up.
    for (std::size_t value = 0; value < counts.size(); ++value) {
      while (next[value] < ends[value]) {
        Item& slot = first[next[value]];
        if (digit(slot) != value) {
          Item carried = slot;
          for (std::uint64_t its = digit(carried); its != value; its = digit(carried)) {
            std::swap(carried, first[next[its]++]);
          }
          slot = carried;
        }
        ++next[value];
      }
    }
    return counts;
  }

  // Puts `range` after those from pending[mark] on, an item alone in its run
  // joined to the run of such items just before it.
  static void pushAfter(std::vector<Range>& pending, std::size_t mark, const Range& range) {
    if (range.singles && pending.size() > mark && pending.back().singles) {
      pending.back().end = range.end;
    } else {
      pending.push_back(range);
    }
  }

  // Puts the parts of `range` that splitByByte() answered `counts` for on top
  // of `pending`, the first in order on top. Each is sorted at the range's
  // depth again; an item alone in its part is an entry of its own.
  static void pushParts(const Range& range, const ByteCounts& counts, std::vector<Range>& pending) {
    const std::size_t mark = pending.size();
    std::size_t begin = range.begin;
    for (const std::ptrdiff_t count : counts) {
      if (count == 0) continue;
      const std::size_t end = begin + static_cast<std::size_t>(count);
      pushAfter(pending, mark, {begin, end, range.depth, false, range.byTieMap, count == 1, true});
      begin = end;
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
  }

  // Key bytes depth .. depth + 7 of an item through `map` as a number, zeros
  // past its end.
  static std::uint64_t eightBytes(const Item& item, std::size_t depth,
                                  const Collation::ShortKeyRanks& map) {
    const std::size_t available = item.length > depth ? item.length - depth : 0;
    const unsigned char* key = item.key + depth;
    std::uint64_t bytes = 0;
    if (available >= 8) {
      for (std::size_t i = 0; i < 8; ++i) bytes = (bytes << 8) | map[key[i]];
      return bytes;
    }
    for (std::size_t i = 0; i < 8; ++i) bytes = (bytes << 8) | (i < available ? map[key[i]] : 0);
    return bytes;
  }

  const Collation::ShortKeyRanks& map_;
  const Collation::ShortKeyRanks* tieMap_ = nullptr;
  TieOrder tieOrder_;
  std::unique_ptr<Item[]> items_;
  std::size_t count_ = 0;
  // One for each stretch that adds keys.
  std::vector<KeyBlocks> keyBlocks_;
  SharedRanges shared_;
  std::vector<std::uint32_t> order_;
};

// Where a text goes in a sorted run: the first index whose text does not
// sort before it, and compare()'s answer for that index when there is one.
struct Place {
  std::size_t index;
  int order;
};

// The place of `text` at or after `from` in `sorted`, found by galloping:
// texts that land close together cost a few comparisons each.
template <class Texts>
Place gallopTo(const Texts& texts, std::span<const std::uint32_t> sorted, std::size_t from,
               std::string_view text, const Collation& collation) {
  // Every text below `low` sorts before; none at `place` does, when in range.
  std::size_t low = from;
  Place place{from, 0};
  for (std::size_t stride = 1; place.index < sorted.size(); stride *= 2) {
    place.order = collation.compare(texts[sorted[place.index]], text);
    if (place.order >= 0) break;
    low = place.index + 1;
    place.index = std::min(sorted.size(), from + stride);
  }
  while (low < place.index) {
    const std::size_t middle = low + (place.index - low) / 2;
    const int order = collation.compare(texts[sorted[middle]], text);
    if (order < 0) {
      low = middle + 1;
    } else {
      place = {middle, order};
    }
  }
  return place;
}

// Appends `many` and `few`, both sorted, to `order` in one order, each entry
// once. Each text of the fewer finds its place among the many by galloping,
// which asks far fewer comparisons than a walk of both; and once several of
// the fewer in a row go to the same place, the rest of that run finds its end
// by galloping too, so that a group whose texts stand together (the
// addresses of one accented host) costs a few comparisons in all.
template <class Texts>
void appendMerged(const Texts& texts, const Collation& collation,
                  std::span<const std::uint32_t> many, std::span<const std::uint32_t> few,
                  std::vector<std::uint32_t>& order) {
  const auto appendRange = [&](std::span<const std::uint32_t> from, std::size_t begin,
                               std::size_t end) {
    order.insert(order.end(), from.begin() + static_cast<std::ptrdiff_t>(begin),
                 from.begin() + static_cast<std::ptrdiff_t>(end));
  };
  std::size_t next = 0;
  std::size_t inARow = 0;
  for (std::size_t taken = 0; taken < few.size();) {
    const std::uint32_t member = few[taken];
    const Place place = gallopTo(texts, many, next, texts[member], collation);
    if (place.index > next) inARow = 0;
    appendRange(many, next, place.index);
    next = place.index;
    ++taken;
    if (next < many.size() && place.order == 0) {
      // Case variants may fall in different groups where a locale gives one
      // of a letter's two cases no short key.
      order.push_back(std::min(many[next++], member));
      continue;
    }
    order.push_back(member);
    if (++inARow < kInARowBeforeGalloping || taken == few.size()) continue;
    const std::size_t runEnd = next < many.size()
                                   ? gallopTo(texts, few, taken, texts[many[next]], collation).index
                                   : few.size();
    appendRange(few, taken, runEnd);
    taken = runEnd;
    inARow = 0;
  }
  appendRange(many, next, many.size());
}

// The two sorted groups in one order, each entry once. The merge waits on
// the memory for each text it compares, so many texts are merged in two
// halves side by side: the fewer texts' middle one cuts the many where it
// would go, and no text of one half can equal one of the other.
template <class Texts>
std::vector<std::uint32_t> mergedGroups(const Texts& texts, const Collation& collation,
                                        std::vector<std::uint32_t> a,
                                        std::vector<std::uint32_t> b) {
  if (a.size() < b.size()) std::swap(a, b);
  if (b.empty()) return a;
  const std::span<const std::uint32_t> many(a);
  const std::span<const std::uint32_t> few(b);
  std::vector<std::uint32_t> order;
  reserveOnHugePages(order, many.size() + few.size());
  if (few.size() < kFewForTwoThreads) {
    appendMerged(texts, collation, many, few, order);
    return order;
  }
  const std::size_t half = few.size() / 2;
  const std::size_t cut = gallopTo(texts, many, 0, texts[few[half]], collation).index;
  std::vector<std::uint32_t> later;
  std::future<void> laterMerged = std::async(std::launch::async, [&] {
    reserveOnHugePages(later, many.size() - cut + few.size() - half);
    appendMerged(texts, collation, many.subspan(cut), few.subspan(half), later);
  });
  appendMerged(texts, collation, many.first(cut), few.first(half), order);
  laterMerged.get();
  order.insert(order.end(), later.begin(), later.end());
  return order;
}

// Some newcomers of a bulk merge sorted by the keys that write(text, out,
// room) writes as Collation::writeLocaleKey() does, for the texts has(text)
// admits: those in collation order, each text once, and the others in the
// order given.
struct OwnKeyed {
  std::vector<std::uint32_t> sorted;
  std::vector<std::uint32_t> without;
};

template <class Texts, class Has, class Write>
OwnKeyed sortedByOwnKeys(const Texts& texts, const Collation& collation,
                         const std::vector<std::uint32_t>& members, std::size_t mostThreads,
                         Has has, Write write) {
  // The group's members are places in `members`, which ascend as the texts
  // were given: the lowest of equal keys is still the text given first.
  KeyedGroup group(kKeyBytes, [&](std::uint32_t a, std::uint32_t b) {
    return collation.compare(texts[members[a]], texts[members[b]]);
  });
  OwnKeyed keyed;
  keyed.without = group.addKeys(
      static_cast<std::uint32_t>(members.size()), mostThreads,
      [&](std::uint32_t k, KeyedGroup::KeyBlocks& blocks) -> std::optional<std::string_view> {
        // The texts without a short key lie apart among the others: each
        // would wait on the memory unless asked for ahead.
        if (k + kKeyLead < members.size()) prefetchText(texts[members[k + kKeyLead]]);
        const std::string_view text = texts[members[k]];
        if (!has(text)) return std::nullopt;
        return blocks.add(
            [&](unsigned char* out, std::size_t room) { return write(text, out, room); });
      });
  keyed.sorted = group.sortedDistinct(mostThreads);
  for (std::uint32_t& member : keyed.sorted) member = members[member];
  for (std::uint32_t& member : keyed.without) member = members[member];
  return keyed;
}

// The newcomers of a bulk merge in two groups, each in collation order and
// each text once: the plain ASCII texts by the collation's short keys, the
// rest by accent keys or ICU's sort keys.
struct SortedGroups {
  std::vector<std::uint32_t> plain;
  std::vector<std::uint32_t> unplain;
};

template <class Texts>
SortedGroups sortedGroups(const Texts& texts, const Collation& collation) {
  KeyedGroup plain(collation.shortKeyRanks(), collation.shortKeyTieRanks());
  const std::vector<std::uint32_t> unplain = plain.addKeys(
      static_cast<std::uint32_t>(texts.size()), kMostThreads,
      [&](std::uint32_t i, KeyedGroup::KeyBlocks&) -> std::optional<std::string_view> {
        const std::string_view text = texts[i];
        if (text.size() > UINT32_MAX) throw std::length_error("entry too long to merge");
        if (!collation.hasShortKey(text)) return std::nullopt;
        return text;
      });
  // Accent keys are a small part of the cost of ICU's: the texts that have
  // one are sorted by it, the rest by ICU's keys, and the two merged.
  const auto sortUnplain = [&](std::size_t mostThreads) {
    OwnKeyed byAccentKeys = sortedByOwnKeys(
        texts, collation, unplain, mostThreads,
        [&](std::string_view text) { return collation.hasAccentKey(text); },
        [&](std::string_view text, unsigned char* out, std::size_t room) {
          return collation.writeAccentKey(text, out, room);
        });
    OwnKeyed byLocaleKeys = sortedByOwnKeys(
        texts, collation, byAccentKeys.without, mostThreads, [](std::string_view) { return true; },
        [&](std::string_view text, unsigned char* out, std::size_t room) {
          return collation.writeLocaleKey(text, out, room);
        });
    return mergedGroups(texts, collation, std::move(byAccentKeys.sorted),
                        std::move(byLocaleKeys.sorted));
  };
  SortedGroups groups;
  if (unplain.size() >= kUnplainOnTheirOwnThread) {
    // ICU's keys are most of the work of a long list of international
    // addresses: they are made and sorted on a thread of their own beside the
    // plain texts' sort, however few those are, and on as many more as the
    // processors that sort leaves idle; that thread then joins it, so that
    // all are busy throughout.
    plain.startSorting();
    const std::size_t plainThreads = threadsFor(texts.size() - unplain.size());
    const std::size_t processors = usableProcessors();
    const std::size_t idle = processors > plainThreads ? processors - plainThreads : 0;
    const std::size_t threads = std::max<std::size_t>(2, plainThreads);
    onThreads(threads, [&](std::size_t thread) {
      if (thread == 1) groups.unplain = sortUnplain(1 + idle);
      plain.helpSorting();
    });
    groups.plain = plain.sortedOrder();
  } else {
    groups.plain = plain.sortedDistinct(kMostThreads);
    groups.unplain = sortUnplain(kMostThreads);
  }
  return groups;
}

// The newcomers of a bulk merge in collation order, each text once.
template <class Texts>
std::vector<std::uint32_t> sortedDistinctOrder(const Texts& texts, const Collation& collation) {
  if (texts.size() > UINT32_MAX) throw std::length_error("too many entries to merge");
  // The keys are gone before the merge: its buffers can take their memory,
  // which is cheaper than memory never used before.
  SortedGroups groups = sortedGroups(texts, collation);
  return mergedGroups(texts, collation, std::move(groups.plain), std::move(groups.unplain));
}

}  // namespace

SortedStringList::SortedStringList(const Collation& collation) : collation_(&collation) {}

std::size_t SortedStringList::count() const { return texts_.size(); }

const std::string& SortedStringList::at(std::size_t index) const { return texts_.at(index); }

std::size_t SortedStringList::lowerBound(std::string_view text, std::size_t from) const {
  // Galloping from `from`: a run of newcomers that land close together costs
  // a few comparisons each instead of a search over the whole list.
  std::size_t low = from;
  std::size_t step = 1;
  std::size_t high = from;
  while (high < texts_.size() && collation_->compare(texts_[high], text) < 0) {
    low = high + 1;
    high = from + step;
    step *= 2;
  }
  high = std::min(high, texts_.size());
  const auto found = std::partition_point(
      texts_.begin() + static_cast<std::ptrdiff_t>(low),
      texts_.begin() + static_cast<std::ptrdiff_t>(high),
      [&](const std::string& entry) { return collation_->compare(entry, text) < 0; });
  return static_cast<std::size_t>(found - texts_.begin());
}

std::ptrdiff_t SortedStringList::placeFor(std::string_view text) const {
  const std::size_t index = lowerBound(text, 0);
  if (index < texts_.size() && collation_->compare(texts_[index], text) == 0) return -1;
  return static_cast<std::ptrdiff_t>(index);
}

std::ptrdiff_t SortedStringList::add(std::string text) {
  const std::ptrdiff_t index = placeFor(text);
  if (index >= 0) texts_.insert(texts_.begin() + index, std::move(text));
  return index;
}

void SortedStringList::addAll(std::vector<std::string> texts) {
  const std::vector<std::uint32_t> order = sortedDistinctOrder(texts, *collation_);
  mergeSorted(order.size(), [&](std::size_t i) -> std::string& {
    // The texts are taken in sorted order, so from all over the vector.
    if (i + kKeyLead < order.size()) __builtin_prefetch(&texts[order[i + kKeyLead]]);
    return texts[order[i]];
  });
}

void SortedStringList::addAll(std::span<const std::string_view> texts) {
  const std::vector<std::uint32_t> order = sortedDistinctOrder(texts, *collation_);
  // Each text is copied only when the merge takes it, so the copies are made in
  // list order and lie in memory in the order they are later read.
  std::string copy;
  mergeSorted(order.size(), [&](std::size_t i) -> std::string& {
    // Two steps ahead: first where the text's view lies, then the text itself.
    if (i + 2 * kKeyLead < order.size()) __builtin_prefetch(&texts[order[i + 2 * kKeyLead]]);
    if (i + kKeyLead < order.size()) __builtin_prefetch(texts[order[i + kKeyLead]].data());
    copy.assign(texts[order[i]]);
    return copy;
  });
}

void SortedStringList::addAll(const SortedStringList& other) {
  if (&other == this) return;
  if (other.collation_ != collation_) {
    addAll(other.texts_);
    return;
  }
  // Already in our order and free of duplicates: only the walk is left.
  std::vector<std::string> copies = other.texts_;
  mergeSorted(copies.size(), [&](std::size_t i) -> std::string& { return copies[i]; });
}

void SortedStringList::mergeSorted(std::size_t count,
                                   const std::function<std::string&(std::size_t)>& newcomer) {
  if (count == 0) return;
  std::vector<std::string> merged;
  reserveOnHugePages(merged, texts_.size() + count);
  std::string* current = nullptr;
  walkMerge(
      count,
      [&](std::size_t i) -> std::string_view {
        current = &newcomer(i);
        return *current;
      },
      [&](std::size_t from, std::size_t to) {
        std::move(texts_.begin() + static_cast<std::ptrdiff_t>(from),
                  texts_.begin() + static_cast<std::ptrdiff_t>(to), std::back_inserter(merged));
      },
      [&](std::size_t) { merged.push_back(std::move(*current)); });
  texts_ = std::move(merged);
}

std::vector<std::string_view> SortedStringList::mergedViews(
    std::span<const std::string_view> texts) const {
  const std::vector<std::uint32_t> order = sortedDistinctOrder(texts, *collation_);
  std::vector<std::string_view> merged;
  reserveOnHugePages(merged, texts_.size() + order.size());
  if (texts_.empty()) {
    // Nothing to merge into, as for a harvest that starts with no list: the
    // walk would look for each newcomer's place in an empty list.
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (i + kKeyLead < order.size()) __builtin_prefetch(&texts[order[i + kKeyLead]]);
      merged.push_back(texts[order[i]]);
    }
    return merged;
  }
  walkMerge(
      order.size(),
      [&](std::size_t i) {
        // The views are taken in sorted order, so from all over the span.
        if (i + kKeyLead < order.size()) __builtin_prefetch(&texts[order[i + kKeyLead]]);
        return texts[order[i]];
      },
      [&](std::size_t from, std::size_t to) {
        for (std::size_t entry = from; entry < to; ++entry) merged.push_back(texts_[entry]);
      },
      [&](std::size_t i) { merged.push_back(texts[order[i]]); });
  return merged;
}

template <class Newcomer, class KeepEntries, class KeepNewcomer>
void SortedStringList::walkMerge(std::size_t count, Newcomer newcomer, KeepEntries keepEntries,
                                 KeepNewcomer keepNewcomer) const {
  std::size_t next = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view text = newcomer(i);
    const std::size_t place = lowerBound(text, next);
    keepEntries(next, place);
    next = place;
    // An entry already there wins over an equal newcomer.
    if (next < texts_.size() && collation_->compare(texts_[next], text) == 0) continue;
    keepNewcomer(i);
  }
  keepEntries(next, texts_.size());
}

std::ptrdiff_t SortedStringList::indexOf(std::string_view text) const {
  const std::size_t index = lowerBound(text, 0);
  if (index < texts_.size() && collation_->compare(texts_[index], text) == 0) {
    return static_cast<std::ptrdiff_t>(index);
  }
  return -1;
}

void SortedStringList::deleteAt(std::size_t index) {
  if (index >= texts_.size()) throw std::out_of_range("list index out of bounds");
  texts_.erase(texts_.begin() + static_cast<std::ptrdiff_t>(index));
}

void SortedStringList::deleteFirst(std::size_t n) {
  texts_.erase(texts_.begin(), texts_.begin() + static_cast<std::ptrdiff_t>(std::min(n, count())));
}

void SortedStringList::deleteExact(const std::vector<std::string>& texts) {
  // No two entries are equal without regard to case, so the one entry the
  // collation finds is the only one that can match byte for byte.
  std::vector<char> doomed(texts_.size(), 0);
  bool any = false;
  for (const std::string& text : texts) {
    const std::ptrdiff_t index = indexOf(text);
    if (index >= 0 && texts_[static_cast<std::size_t>(index)] == text) {
      doomed[static_cast<std::size_t>(index)] = 1;
      any = true;
    }
  }
  if (any) deleteMarked(doomed);
}

void SortedStringList::deleteMarked(const std::vector<char>& doomed) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    if (i < doomed.size() && doomed[i]) continue;
    if (kept != i) texts_[kept] = std::move(texts_[i]);
    ++kept;
  }
  texts_.resize(kept);
}

void SortedStringList::clear() { texts_.clear(); }

const Collation& SortedStringList::collation() const { return *collation_; }

const std::vector<std::string>& SortedStringList::entries() const { return texts_; }

}  // namespace tamberlin
