#include "core/processors.h"

#include <sched.h>

#include <thread>

namespace tamberlin {

std::size_t usableProcessors() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (::sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int count = CPU_COUNT(&mask);
    if (count > 0) return static_cast<std::size_t>(count);
  }
  // A mask too small for the machine's processors is refused: every one it has.
  const unsigned all = std::thread::hardware_concurrency();
  return all > 0 ? all : 1;
}

}  // namespace tamberlin
