#include "core/scanner.h"

namespace tamberlin {

void AddressBatch::add(std::string_view address) {
  if (addresses_.find(address) == addresses_.end()) addresses_.emplace(address);
}

std::size_t AddressBatch::count() const { return addresses_.size(); }

bool AddressBatch::empty() const { return addresses_.empty(); }

std::vector<std::string> AddressBatch::take() {
  std::vector<std::string> taken;
  taken.reserve(addresses_.size());
  while (!addresses_.empty()) {
    taken.push_back(std::move(addresses_.extract(addresses_.begin()).value()));
  }
  return taken;
}

void AddressBatch::clear() { addresses_.clear(); }

}  // namespace tamberlin
