#pragma once
// Where found addresses go: the scan's per-file lists and the working list.
#include <span>
#include <string_view>

namespace tamberlin {

class AddressSink {
 public:
  virtual ~AddressSink() = default;
  // The addresses in the order found; the sink keeps what it needs of them.
  virtual void addAll(std::span<const std::string_view> addresses) = 0;
};

}  // namespace tamberlin
