#pragma once
// The sorted, duplicate-free string list behind the address list and the scan
// run's working lists: ascending by the collation, and a text equal to an entry
// already there (without regard to case) is not added; the entry already there
// stays. Bulk merges sort the newcomers' keys once and walk both lists together,
// so adding m entries to n costs about O(n + m log m). Only the texts are kept
// between calls: sort keys live for one merge, which keeps a long list small.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/collation.h"

namespace tamberlin {

class SortedStringList {
 public:
  explicit SortedStringList(const Collation& collation);

  std::size_t count() const;
  const std::string& at(std::size_t index) const;

  // Adds one text at its sorted place. Returns the index it went to, or -1 when
  // an equal entry was there already.
  std::ptrdiff_t add(std::string text);
  // The index add(text) would put `text` at, or -1 when an equal entry is there;
  // lets a view announce an insertion before it is made.
  std::ptrdiff_t placeFor(std::string_view text) const;
  // Adds the texts as if one by one in the given order (so of two texts equal
  // without regard to case, the earlier one wins), in one ordered merge.
  void addAll(std::vector<std::string> texts);
  // The same for texts held elsewhere: only those that go in are copied.
  void addAll(std::span<const std::string_view> texts);
  void addAll(const SortedStringList& other);
  // What addAll(texts) would leave, in order, without changing the list:
  // views of its own entries and of the texts that would go in. For a list
  // that is only read out once, this spares a copy of every text.
  std::vector<std::string_view> mergedViews(std::span<const std::string_view> texts) const;

  // Index of the entry equal to `text` without regard to case, or -1.
  std::ptrdiff_t indexOf(std::string_view text) const;

  void deleteAt(std::size_t index);
  // Drops the first n entries (the ones that sort first).
  void deleteFirst(std::size_t n);
  // Drops every entry that equals one of `texts` exactly, byte for byte.
  void deleteExact(const std::vector<std::string>& texts);
  // Drops every entry whose flag is set (one flag per entry) in one pass; the
  // others keep their order.
  void deleteMarked(const std::vector<char>& doomed);
  void clear();

  const Collation& collation() const;
  // The entries in order, for handing to a view or a writer without copying.
  const std::vector<std::string>& entries() const;

 private:
  // The first index at or after `from` whose entry does not sort before `text`.
  std::size_t lowerBound(std::string_view text, std::size_t from) const;
  // Merges `count` newcomers handed out in collation order, free of duplicates
  // among themselves; each is moved from when it is taken.
  void mergeSorted(std::size_t count, const std::function<std::string&(std::size_t)>& newcomer);
  // Walks the entries and `count` newcomers together, in list order:
  // keepEntries(from, to) for each run of entries, keepNewcomer(i) for each
  // newcomer no entry equals.
  template <class Newcomer, class KeepEntries, class KeepNewcomer>
  void walkMerge(std::size_t count, Newcomer newcomer, KeepEntries keepEntries,
                 KeepNewcomer keepNewcomer) const;

  const Collation* collation_;
  std::vector<std::string> texts_;
};

}  // namespace tamberlin
