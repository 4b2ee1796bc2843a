#include "core/sorted_string_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace tamberlin {
namespace {

// Some newcomers of a bulk merge with their sort keys in one buffer, so that
// sorting them compares bytes only.
class KeyedGroup {
 public:
  void add(std::uint32_t index) { members_.push_back(index); }
  void closeKey() { ends_.push_back(keys_.size()); }
  std::string& keys() { return keys_; }
  void reserve(std::size_t count, std::size_t keyBytes) {
    members_.reserve(count);
    ends_.reserve(count);
    keys_.reserve(keyBytes);
  }

  // The members in key order, each key once: of equal keys the one given
  // first stays, which is the one that adding one by one keeps. Sorted eight
  // key bytes at a time, most significant first, so that the long common
  // beginnings of addresses ("http://www.") cost one pass each instead of a
  // byte comparison in every one of m log m steps.
  std::vector<std::uint32_t> sortedDistinct() const {
    std::vector<Item> items(members_.size());
    for (std::uint32_t i = 0; i < items.size(); ++i) items[i].member = i;
    std::vector<std::uint32_t> order;
    order.reserve(items.size());
    // Ranges still to sort, the first in order on top.
    std::vector<Range> pending;
    if (!items.empty()) pending.push_back({0, items.size(), 0, false});
    while (!pending.empty()) {
      const Range range = pending.back();
      pending.pop_back();
      const auto first = items.begin() + static_cast<std::ptrdiff_t>(range.begin);
      const auto last = items.begin() + static_cast<std::ptrdiff_t>(range.end);
      if (range.ended || range.end - range.begin == 1) {
        // Equal keys: the lowest index is the text given first.
        order.push_back(members_[std::min_element(first, last, byMember)->member]);
        continue;
      }
      for (auto it = first; it != last; ++it) it->bytes = eightBytes(it->member, range.depth);
      // Addresses share their first bytes ("http://www."): a range that agrees
      // on all eight needs no sort at this depth.
      if (std::any_of(first, last, [&](const Item& item) { return item.bytes != first->bytes; })) {
        std::sort(first, last, [](const Item& a, const Item& b) { return a.bytes < b.bytes; });
      }
      const std::size_t mark = pending.size();
      for (auto run = first; run != last;) {
        const auto runEnd = std::find_if(run, last, [&](const Item& item) {
          return item.bytes != run->bytes;
        });
        // No key holds a zero byte, so a zero at the end means the keys ended.
        pending.push_back({static_cast<std::size_t>(run - items.begin()),
                           static_cast<std::size_t>(runEnd - items.begin()), range.depth + 8,
                           (run->bytes & 0xff) == 0});
        run = runEnd;
      }
      std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
    }
    return order;
  }

 private:
  struct Item {
    std::uint64_t bytes;
    std::uint32_t member;
  };
  struct Range {
    std::size_t begin;
    std::size_t end;
    std::size_t depth;
    bool ended;
  };
  static bool byMember(const Item& a, const Item& b) { return a.member < b.member; }

  // Key bytes depth .. depth + 7 of member i as a number, zeros past its end.
  std::uint64_t eightBytes(std::uint32_t i, std::size_t depth) const {
    const std::string_view whole = key(i);
    const std::string_view part = whole.substr(std::min(depth, whole.size()), 8);
    unsigned char raw[8] = {};
    std::memcpy(raw, part.data(), part.size());
    std::uint64_t bytes = 0;
    for (unsigned char byte : raw) bytes = (bytes << 8) | byte;
    return bytes;
  }

  std::string_view key(std::uint32_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(keys_).substr(begin, ends_[i] - begin);
  }

  std::vector<std::uint32_t> members_;
  std::vector<std::size_t> ends_;
  std::string keys_;
};

// The newcomers of a bulk merge in collation order, each text once. Plain
// ASCII texts take the collation's short keys, the rest ICU's sort keys; the
// two sorted groups then meet in one ordered walk.
template <class Texts>
std::vector<std::uint32_t> sortedDistinctOrder(const Texts& texts, const Collation& collation) {
  if (texts.size() > UINT32_MAX) throw std::length_error("too many entries to merge");
  KeyedGroup plain;
  KeyedGroup other;
  std::size_t bytes = 0;
  for (const auto& text : texts) bytes += text.size();
  plain.reserve(texts.size(), bytes);
  for (std::uint32_t i = 0; i < texts.size(); ++i) {
    if (collation.appendShortKey(texts[i], plain.keys())) {
      plain.add(i);
      plain.closeKey();
    } else {
      collation.appendSortKey(texts[i], other.keys());
      other.add(i);
      other.closeKey();
    }
  }
  const std::vector<std::uint32_t> a = plain.sortedDistinct();
  const std::vector<std::uint32_t> b = other.sortedDistinct();
  if (b.empty()) return a;
  if (a.empty()) return b;
  std::vector<std::uint32_t> order;
  order.reserve(a.size() + b.size());
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const int c = collation.compare(texts[a[i]], texts[b[j]]);
    if (c < 0) {
      order.push_back(a[i++]);
    } else if (c > 0) {
      order.push_back(b[j++]);
    } else {
      // A text with characters the collation ignores can equal a plain one.
      order.push_back(std::min(a[i++], b[j++]));
    }
  }
  order.insert(order.end(), a.begin() + static_cast<std::ptrdiff_t>(i), a.end());
  order.insert(order.end(), b.begin() + static_cast<std::ptrdiff_t>(j), b.end());
  return order;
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

std::ptrdiff_t SortedStringList::add(std::string text) {
  const std::size_t index = lowerBound(text, 0);
  if (index < texts_.size() && collation_->compare(texts_[index], text) == 0) return -1;
  texts_.insert(texts_.begin() + static_cast<std::ptrdiff_t>(index), std::move(text));
  return static_cast<std::ptrdiff_t>(index);
}

void SortedStringList::addAll(std::vector<std::string> texts) {
  const std::vector<std::uint32_t> order = sortedDistinctOrder(texts, *collation_);
  mergeSorted(order.size(), [&](std::size_t i) -> std::string& { return texts[order[i]]; });
}

void SortedStringList::addAll(std::span<const std::string_view> texts) {
  const std::vector<std::uint32_t> order = sortedDistinctOrder(texts, *collation_);
  // Each text is copied only when the merge takes it, so the copies are made in
  // list order and lie in memory in the order they are later read.
  std::string copy;
  mergeSorted(order.size(), [&](std::size_t i) -> std::string& {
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
  merged.reserve(texts_.size() + count);
  std::size_t next = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::string& text = newcomer(i);
    const std::size_t place = lowerBound(text, next);
    std::move(texts_.begin() + static_cast<std::ptrdiff_t>(next),
              texts_.begin() + static_cast<std::ptrdiff_t>(place), std::back_inserter(merged));
    next = place;
    // An entry already there wins over an equal newcomer.
    if (next < texts_.size() && collation_->compare(texts_[next], text) == 0) continue;
    merged.push_back(std::move(text));
  }
  std::move(texts_.begin() + static_cast<std::ptrdiff_t>(next), texts_.end(),
            std::back_inserter(merged));
  texts_ = std::move(merged);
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
