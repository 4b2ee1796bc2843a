#pragma once
// Addresses that sort in the order they are made, for tests of the list cap.
#include <cstdio>
#include <string>
#include <vector>

namespace tamberlin::testing {

// "http://site0000.com" ... "http://site<to-1>.com", in sorted order.
inline std::vector<std::string> sites(int from, int to) {
  std::vector<std::string> result;
  for (int i = from; i < to; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "http://site%04d.com", i);
    result.push_back(name);
  }
  return result;
}

}  // namespace tamberlin::testing
