#pragma once
// The scan run's working list. Merging a file's addresses into a sorted list
// of n entries costs a pass over all n, which over thousands of files is most
// of a run; so the addresses merged since the list was last sorted wait beside
// it, folded only where they are byte for byte the same, and go in all at
// once, in the order they came, when the list is next needed whole: for the
// cap, for removals and at the end. Adding them in one merge gives the same
// list as adding each file's in turn: of two entries the list counts as equal,
// the one that came first stays either way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/address_batch.h"
#include "core/collation.h"
#include "core/sorted_string_list.h"

namespace tamberlin {

class WorkingList {
 public:
  explicit WorkingList(const Collation& collation);

  // The list at the start of the run.
  void addAll(const SortedStringList& list);
  // Where a file's addresses go while it is scanned, in the order found. They
  // join the list only with mergeFile(); until then they wait apart, and a
  // run that ends before dropFile() leaves them out.
  AddressSink& fileSink();
  void mergeFile();

  // True when the list holds more than `listmax` entries. Sorts the waiting
  // addresses in only when they could make it so.
  bool exceeds(std::size_t listmax);
  // The whole list, sorted.
  const SortedStringList& sorted();
  void deleteFirst(std::size_t n);
  // Drops every entry that equals one of `texts` byte for byte.
  void deleteExact(const std::vector<std::string>& texts);
  // Hands the whole list over.
  SortedStringList take();
  // The whole list in order, as take() would give it, but as views of the
  // entries and of the waiting addresses where this list holds them, valid
  // while it is left alone: a list that is only written out is never copied
  // into a sorted list of its own.
  std::vector<std::string_view> inOrder();

 private:
  void settle();
  void index();
  void forgetIndex();
  void dropUnmerged();
  std::size_t waiting() const { return merged_ - indexed_; }

  SortedStringList sorted_;
  // Texts of the sorted list (once it is indexed, see exceeds()) and then the
  // waiting addresses, each text once, in the order they came.
  AddressBatch known_;
  std::size_t indexed_ = 0;        // how many of known_'s first entries stand for the list
  std::uint64_t waitingFrom_ = 0;  // where in known_ the waiting addresses begin
  std::size_t merged_ = 0;         // known_'s entries before those of the file being scanned
  std::uint64_t mergedUpTo_ = 0;   // where in known_ these end
  bool isIndexed_ = false;
};

}  // namespace tamberlin
