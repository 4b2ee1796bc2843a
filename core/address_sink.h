#pragma once
// Where found addresses go: the scan's per-file lists and the working list.
#include <cstdint>
#include <span>
#include <string_view>

namespace tamberlin {

class AddressSink {
 public:
  virtual ~AddressSink() = default;
  // The addresses in the order found; the sink keeps what it needs of them.
  virtual void addAll(std::span<const std::string_view> addresses) = 0;
  // The same with hashes[i] == addressHash(addresses[i]) (core/address_hash.h),
  // worked out where the addresses were found, for a sink that folds by them.
  virtual void addAllHashed(std::span<const std::string_view> addresses,
                            std::span<const std::uint64_t> /*hashes*/) {
    addAll(addresses);
  }
};

}  // namespace tamberlin
