#include "core/sorted_list_merge.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "core/failure.h"
#include "core/text_list_reader.h"

namespace tamberlin {
namespace {

constexpr std::string_view kOutOfOrder = "out of order, sorts before the line above: ";

// One list's lines in turn, each checked against the one before it.
class ListCursor {
 public:
  ListCursor(const std::string& path, const Collation& collation)
      : reader_(open(path)), collation_(collation) {}

  // The next line becomes current(); false at the end of the list.
  bool advance() {
    previous_.swap(current_);
    try {
      if (!reader_->next(current_)) return false;
    } catch (const Failure& failure) {
      throw UnusableList(pathAndReason(failure));
    }
    if (!first_ && collation_.compare(previous_, current_) > 0) {
      throw UnusableList(reader_->path() + ":" + std::to_string(reader_->lineNumber()) + ": " +
                         std::string(kOutOfOrder) + current_);
    }
    first_ = false;
    return true;
  }

  const std::string& current() const { return current_; }

 private:
  static std::unique_ptr<TextListReader> open(const std::string& path) {
    try {
      return std::make_unique<TextListReader>(path);
    } catch (const Failure& failure) {
      throw UnusableList(pathAndReason(failure));
    }
  }

  std::unique_ptr<TextListReader> reader_;
  const Collation& collation_;
  std::string current_;
  std::string previous_;
  bool first_ = true;
};

// A tournament of losers over the lists' current lines: the winner is the
// least line, of equal lines the one of the earliest list, and replaying one
// list's next line costs one comparison per level.
class LoserTree {
 public:
  LoserTree(std::vector<ListCursor>& lists, const Collation& collation)
      : lists_(lists), collation_(collation), live_(lists.size()), nodes_(lists.size()) {
    for (std::size_t i = 0; i < lists_.size(); ++i) live_[i] = lists_[i].advance();
    if (!lists_.empty()) nodes_[0] = lists_.size() > 1 ? play(1) : 0;
  }

  // The list holding the least line, or none when every list has ended.
  const ListCursor* winner() const {
    return lists_.empty() || !live_[nodes_[0]] ? nullptr : &lists_[nodes_[0]];
  }

  // Moves the winning list on to its next line and plays it up the tree.
  void advanceWinner() {
    std::size_t winner = nodes_[0];
    live_[winner] = lists_[winner].advance();
    for (std::size_t node = (winner + lists_.size()) / 2; node > 0; node /= 2) {
      if (before(nodes_[node], winner)) std::swap(nodes_[node], winner);
    }
    nodes_[0] = winner;
  }

 private:
  // Node n's children are 2n and 2n + 1; position k + i is list i's leaf.
  std::size_t play(std::size_t node) {
    if (node >= lists_.size()) return node - lists_.size();
    const std::size_t left = play(2 * node);
    const std::size_t right = play(2 * node + 1);
    const bool rightWins = before(right, left);
    nodes_[node] = rightWins ? left : right;
    return rightWins ? right : left;
  }

  bool before(std::size_t a, std::size_t b) const {
    if (!live_[a] || !live_[b]) return live_[a] && !live_[b];
    const int order = collation_.compare(lists_[a].current(), lists_[b].current());
    return order < 0 || (order == 0 && a < b);
  }

  std::vector<ListCursor>& lists_;
  const Collation& collation_;
  std::vector<char> live_;
  // nodes_[0] is the winner, nodes_[1 .. k - 1] the losers met on the way.
  std::vector<std::size_t> nodes_;
};

}  // namespace

void mergeSortedLists(const std::vector<std::string>& paths, const Collation& collation,
                      const std::function<void(std::string_view)>& take) {
  std::vector<ListCursor> lists;
  lists.reserve(paths.size());
  for (const std::string& path : paths) lists.emplace_back(path, collation);
  LoserTree tree(lists, collation);
  std::string last;
  bool any = false;
  for (const ListCursor* winner = tree.winner(); winner != nullptr; winner = tree.winner()) {
    if (!any || collation.compare(last, winner->current()) != 0) {
      take(winner->current());
      last = winner->current();
      any = true;
    }
    tree.advanceWinner();
  }
}

void checkSortedList(const std::string& path, const Collation& collation) {
  ListCursor list(path, collation);
  while (list.advance()) {
  }
}

}  // namespace tamberlin
