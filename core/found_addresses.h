#pragma once
// The addresses one read (or one part) of a file yielded, back to back in the
// order found, duplicates and all. Cleared for the next read without giving
// its memory back, so that a scan of many files allocates nothing per file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/address_hash.h"
#include "core/address_sink.h"

namespace tamberlin {

class FoundAddresses {
 public:
  // Room for `length` bytes after the addresses so far; settle() then keeps
  // their first `kept` as the next address (none when `kept` is 0).
  char* extend(std::size_t length) {
    const std::size_t start = text_.size();
    text_.resize(start + length);
    return text_.data() + start;
  }
  void settle(std::size_t length, std::size_t kept) {
    text_.resize(text_.size() - length + kept);
    if (kept != 0) ends_.push_back(text_.size());
  }
  // Lets `write` append the next address to the text itself, so that it is
  // copied once; `write` answers whether it did.
  template <typename Write>
  void appendWith(Write write) {
    if (write(text_)) ends_.push_back(text_.size());
  }

  std::size_t count() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view at(std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(start, ends_[index] - start);
  }
  // All of them; valid until the next change. The run's thread takes every
  // read's addresses through here while it also folds them: one pass, each
  // view from the end before it, without a check per address.
  std::span<const std::string_view> views() {
    views_.resize(ends_.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < ends_.size(); ++i) {
      views_[i] = std::string_view(text_.data() + start, ends_[i] - start);
      start = ends_[i];
    }
    return views_;
  }
  // Works out every address's hash, on the thread that found them, while
  // their text is still in its cache.
  void hashAll() {
    hashes_.resize(ends_.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < ends_.size(); ++i) {
      hashes_[i] = addressHash(std::string_view(text_.data() + start, ends_[i] - start));
      start = ends_[i];
    }
  }
  // Hands them all to `sink`, with their hashes when hashAll() has worked
  // them out since the last change.
  void handTo(AddressSink& sink) {
    if (hashes_.size() == ends_.size()) {
      sink.addAllHashed(views(), hashes_);
    } else {
      sink.addAll(views());
    }
  }
  void clear() {
    text_.clear();
    ends_.clear();
    hashes_.clear();
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
  std::vector<std::string_view> views_;
  std::vector<std::uint64_t> hashes_;
};

}  // namespace tamberlin
