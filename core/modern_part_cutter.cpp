/*
 * Sorts a part's bytes as reads arrive: the head gathers in scan_, later bytes go through cutter_
 * into found_, and those that may form the tail wait in held_. first() precedes next(), and
 * endOfFile(), endOfPart() or readFailed() closes the part.
 */
#include "core/modern_part_cutter.h"

#include <algorithm>

#include "core/modern_rule.h"

namespace tamberlin {
namespace {

bool endsEveryRun(char byte) { return modern::endsEveryRun(static_cast<unsigned char>(byte)); }

}  // namespace

ModernPartCutter::ModernPartCutter(ModernCutter& cutter, FoundAddresses& found, PartScan& scan,
                                   bool endsInPart)
    : cutter_(cutter), found_(found), scan_(scan), endsInPart_(endsInPart) {
  cutter_.reset();
  scan_.clear();
}

void ModernPartCutter::first(const char* data, std::size_t lead, std::size_t length) {
  inHead_ = lead > 0 && length > 0;
  if (length > 0 && !inHead_) scan_.headEnds = true;
  if (length > lead) next(data + lead, length - lead);
}

void ModernPartCutter::next(const char* data, std::size_t length) {
  scan_.reads.push_back(length);
  std::size_t from = 0;
  if (inHead_) {
    from = static_cast<std::size_t>(std::find_if(data, data + length, endsEveryRun) - data);
    if (from == length) {
      scan_.head.append(data, length);
      return;
    }
    // The ending byte belongs to the head as well, so the own bytes begin just past it.
    scan_.head.append(data, from + 1);
    inHead_ = false;
    scan_.headEnds = true;
    ++from;
  }
  cutOwn(data + from, length - from);
}

void ModernPartCutter::cutOwn(const char* data, std::size_t length) {
  if (!endsInPart_) {
    cutter_.feed(data, length, found_);
    return;
  }
  const char* const end = data + length;
  const auto last =
      std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(data), endsEveryRun);
  // base() points just past the byte found: with E an ending byte, "abEcd" feeds "abE" and holds
  // "cd". With none, it equals data and held_ only grows.
  const char* const heldFrom = last.base();
  if (heldFrom != data) {
    // Held bytes precede this read in the file, so they are fed first.
    cutHeld();
    cutter_.feed(data, static_cast<std::size_t>(heldFrom - data), found_);
  }
  held_.append(heldFrom, end);
}

void ModernPartCutter::cutHeld() {
  cutter_.feed(held_.data(), held_.size(), found_);
  held_.clear();
}

void ModernPartCutter::endOfFile() {
  scan_.headEnds = true;
  cutHeld();
  cutter_.finish(found_);
}

// The own bytes end with one that ends every address: finishing there is what
// reading on would do.
void ModernPartCutter::endOfPart() {
  cutter_.finish(found_);
  scan_.tail = std::move(held_);
  // A moved-from string has unspecified contents; clearing makes it empty.
  held_.clear();
}

void ModernPartCutter::readFailed() { cutHeld(); }

}  // namespace tamberlin
