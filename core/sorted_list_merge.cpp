#include "core/sorted_list_merge.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <utility>

#include "core/failure.h"
#include "core/text_list_reader.h"

namespace tamberlin {
namespace {

constexpr std::string_view kOutOfOrder = "out of order, sorts before the line above: ";

// A line with its short key when it has one. Nearly every line is a plain
// address, and its key compares as bytes: the merge's comparisons then cost a
// memcmp instead of a walk through the collation's tables.
struct KeyedLine {
  std::string text;
  std::string key;
  bool keyed = false;

  void takeKey(const Collation& collation) {
    const Collation::ShortKeyRanks& ranks = collation.shortKeyRanks();
    key.resize(text.size());
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    auto* out = reinterpret_cast<unsigned char*>(key.data());
    // A rank of 0 marks a byte no short key holds. Eight bytes a step, each
    // with its own running minimum, so the table loads do not wait on one
    // another.
    std::array<unsigned char, 8> lowest;
    lowest.fill(0xff);
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      for (std::size_t j = 0; j < 8; ++j) {
        out[i + j] = ranks[in[i + j]];
        lowest[j] = std::min(lowest[j], out[i + j]);
      }
    }
    for (; i < text.size(); ++i) {
      out[i] = ranks[in[i]];
      lowest[0] = std::min(lowest[0], out[i]);
    }
    keyed = *std::min_element(lowest.begin(), lowest.end()) != 0;
  }
};

// compare() of the two lines' texts.
int order(const KeyedLine& a, const KeyedLine& b, const Collation& collation) {
  if (a.keyed && b.keyed) {
    const int byKey = a.key.compare(b.key);
    if (byKey != 0) return byKey;
  }
  return collation.compare(a.text, b.text);
}

// One list's lines in turn, each checked against the one before it.
class ListCursor {
 public:
  ListCursor(const std::string& path, const Collation& collation)
      : reader_(open(path)), collation_(collation) {}

  // The next line becomes current(); false at the end of the list.
  bool advance() {
    std::swap(previous_, current_);
    try {
      if (!reader_->next(current_.text)) return false;
    } catch (const Failure& failure) {
      throw UnusableList(pathAndReason(failure));
    }
    current_.takeKey(collation_);
    if (!first_ && order(previous_, current_, collation_) > 0) {
      throw UnusableList(reader_->path() + ":" + std::to_string(reader_->lineNumber()) + ": " +
                         std::string(kOutOfOrder) + current_.text);
    }
    first_ = false;
    return true;
  }

  const KeyedLine& current() const { return current_; }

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
  KeyedLine current_;
  KeyedLine previous_;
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
    const int sign = order(lists_[a].current(), lists_[b].current(), collation_);
    return sign < 0 || (sign == 0 && a < b);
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
  KeyedLine last;
  bool any = false;
  for (const ListCursor* winner = tree.winner(); winner != nullptr; winner = tree.winner()) {
    if (!any || order(last, winner->current(), collation) != 0) {
      take(winner->current().text);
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
