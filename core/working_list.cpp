#include "core/working_list.h"

#include <stdexcept>
#include <string_view>
#include <utility>

namespace tamberlin {

WorkingList::WorkingList(const Collation& collation) : sorted_(collation) {}

void WorkingList::addAll(const SortedStringList& list) {
  settle();
  sorted_.addAll(list);
  forgetIndex();
}

AddressSink& WorkingList::fileSink() { return known_; }

void WorkingList::mergeFile() {
  merged_ = known_.count();
  mergedUpTo_ = known_.mark();
}

void WorkingList::dropUnmerged() {
  if (known_.count() != merged_) known_.truncate(mergedUpTo_, merged_);
}

bool WorkingList::exceeds(std::size_t listmax) {
  if (sorted_.count() + waiting() <= listmax) return false;
  settle();
  if (sorted_.count() > listmax) return true;
  // The waiting addresses were mostly in the list already. From now on those
  // are recognised as they come, until the list next loses entries, so that
  // files full of known addresses do not bring about a merge each.
  if (!isIndexed_) index();
  return false;
}

const SortedStringList& WorkingList::sorted() {
  settle();
  return sorted_;
}

void WorkingList::deleteFirst(std::size_t n) {
  settle();
  if (n == 0 || sorted_.count() == 0) return;
  sorted_.deleteFirst(n);
  forgetIndex();
}

void WorkingList::deleteExact(const std::vector<std::string>& texts) {
  settle();
  const std::size_t before = sorted_.count();
  sorted_.deleteExact(texts);
  if (sorted_.count() != before) forgetIndex();
}

SortedStringList WorkingList::take() {
  dropUnmerged();
  // Nothing is looked up any more: the table's memory goes to the last merge.
  known_.releaseLookup();
  settle();
  forgetIndex();
  known_.clear();
  return std::move(sorted_);
}

std::vector<std::string_view> WorkingList::inOrder() {
  dropUnmerged();
  known_.releaseLookup();
  return sorted_.mergedViews(known_.viewsFrom(waitingFrom_));
}

void WorkingList::settle() {
  if (known_.count() != merged_) {
    throw std::logic_error("the working list was used while a file's addresses waited");
  }
  if (waiting() == 0) return;
  sorted_.addAll(known_.viewsFrom(waitingFrom_));
  if (isIndexed_) {
    // Every text of known_ is now in the list or equal to an entry of it.
    indexed_ = merged_;
    waitingFrom_ = mergedUpTo_;
  } else {
    known_.clear();
    merged_ = 0;
    mergedUpTo_ = 0;
  }
}

void WorkingList::index() {
  known_.clear();
  std::vector<std::string_view> texts;
  texts.reserve(sorted_.count());
  for (const std::string& text : sorted_.entries()) {
    // A longer text cannot be byte for byte the same as a found address.
    if (text.size() <= AddressBatch::kLongestAddress) texts.push_back(text);
  }
  known_.addAll(texts);
  indexed_ = merged_ = known_.count();
  waitingFrom_ = mergedUpTo_ = known_.mark();
  isIndexed_ = true;
}

void WorkingList::forgetIndex() {
  if (!isIndexed_) return;
  known_.clear();
  indexed_ = merged_ = 0;
  waitingFrom_ = mergedUpTo_ = 0;
  isIndexed_ = false;
}

}  // namespace tamberlin
