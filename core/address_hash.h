#pragma once
// The hash by which found addresses are folded. The scan's workers work it out
// for the addresses they find, beside cutting them, so that the run's thread,
// which folds every address found, need not.
#include <cstdint>
#include <string_view>

namespace tamberlin {

std::uint64_t addressHash(std::string_view address);

}  // namespace tamberlin
