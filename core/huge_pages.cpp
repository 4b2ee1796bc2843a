#include "core/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace tamberlin {
namespace {

constexpr std::uintptr_t kPage = 4096;
// Below two huge pages' worth the advice cannot cover a whole huge page.
constexpr std::size_t kWorthAdvising = std::size_t{4} << 20;

}  // namespace

void adviseHugePages(const void* data, std::size_t bytes) {
  if (bytes < kWorthAdvising) return;
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPage - 1);
  // Refused advice (no huge pages in this kernel) leaves ordinary pages.
  ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace tamberlin
