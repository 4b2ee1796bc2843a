#pragma once
// How many processors this process may run on: those of its affinity mask
// (taskset, a container's cpuset), not every processor the machine has, so
// that a run confined to two of them does not start threads for fifteen.
#include <cstddef>

namespace tamberlin {

// At least 1.
std::size_t usableProcessors();

}  // namespace tamberlin
