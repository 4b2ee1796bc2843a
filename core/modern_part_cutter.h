#pragma once
// Cuts one part of a big file by the modern rule (core/modern_cutter.h), for
// scanPart(). Where the bytes before the part left a modern cutter cannot be
// known from the part alone: brackets opened long before, a run too long to
// keep, a scheme cut in two. What ends every address can: a byte for which
// modern::endsEveryRun() holds. So the part's head runs to the first such
// byte, its own addresses are cut from after that byte to the last such byte
// of the part, and its tail is the bytes after it. The joiner cuts each tail
// together with the next part's head, so every address straddling a split
// comes out once.
#include <cstddef>
#include <string>

#include "core/found_addresses.h"
#include "core/modern_cutter.h"
#include "core/part_scan.h"

namespace tamberlin {

class ModernPartCutter {
 public:
  // `endsInPart`: the part ends before the file does, and leaves a tail.
  ModernPartCutter(ModernCutter& cutter, FoundAddresses& found, PartScan& scan, bool endsInPart);

  // The first read, which holds the byte before the part when there is one;
  // only whether there is one matters here.
  void first(const char* data, std::size_t lead, std::size_t length);
  void next(const char* data, std::size_t length);
  // The file ends here.
  void endOfFile();
  // The part ends here, and the file goes on.
  void endOfPart();
  // A read failed here: what ended before stays, the address running goes.
  void readFailed();

 private:
  // Cuts `length` bytes after the head, holding back those after the last
  // byte that ends every address while the part leaves a tail.
  void cutOwn(const char* data, std::size_t length);
  void cutHeld();

  ModernCutter& cutter_;
  FoundAddresses& found_;
  PartScan& scan_;
  const bool endsInPart_;
  bool inHead_ = false;
  std::string held_;  // the bytes after the last byte that ends every address
};

}  // namespace tamberlin
