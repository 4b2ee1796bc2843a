#pragma once
// Cuts a file's bytes into addresses by the modern rule (core/modern_rule.h),
// a read at a time. An address, a scheme or a UTF-8 sequence may straddle two
// reads: the few bytes at the end of a read on which a start cannot yet be
// decided wait for the next one, and an address running out of a read goes on
// in the next.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/found_addresses.h"
#include "core/modern_rule.h"

namespace tamberlin {

class ModernCutter {
 public:
  ModernCutter();

  // `data` goes on from the last feed (or starts a file, or follows a byte that
  // ends every address, after reset()); the addresses it ends go to `found`.
  void feed(const char* data, std::size_t length, FoundAddresses& found);
  // The end of the file ends the address still running.
  void finish(FoundAddresses& found);
  // Forgets everything, as at the start of a file.
  void reset();

 private:
  using Bytes = const unsigned char*;

  // Decides the starts in buf[from, stop) and reads the addresses that begin
  // there up to `stop`; buf[stop, end) is only looked at. Answers the first
  // position it could not decide yet (stop when it decided everything).
  std::size_t cut(Bytes buf, std::size_t from, std::size_t stop, std::size_t end,
                  bool startAllowedAtZero, bool atFileEnd);
  struct Start {
    std::size_t at;
    const modern::Scheme* scheme;
  };
  // The first start in [from, below), or one at below when there is none.
  Start findStart(Bytes buf, std::size_t from, std::size_t below, std::size_t end,
                  bool startAllowedAtZero) const;
  // Reads the running address on from `from`; answers where it ended (the
  // byte that ended it), or `stop` when it goes on.
  std::size_t extendRun(Bytes buf, std::size_t from, std::size_t stop);
  // Completes a UTF-8 sequence begun in an earlier read; answers where the
  // address goes on, or npos when the sequence ended it.
  std::size_t completeSequence(Bytes buf, std::size_t from, std::size_t stop);
  // Keeps the address's bytes so far when it runs on into the next read.
  void holdRun(Bytes bytes, std::size_t length);
  void startRun(const modern::Scheme& scheme);
  // Ends the running address with its piece in the current read.
  void finishRun(std::string_view lastPiece);
  void keepUndecided(Bytes buf, std::size_t from, std::size_t end, bool startAllowedAtZero);

  FoundAddresses* found_ = nullptr;  // while a feed or finish runs

  // The address running out of the last read.
  bool inRun_ = false;
  const modern::Scheme* scheme_ = nullptr;
  std::string run_;
  bool runHeld_ = false;        // run_ holds its beginning from earlier reads
  bool runLost_ = false;        // longer than an address may be: dropped whole
  std::size_t pieceBegin_ = 0;  // where its piece in the current read begins
  std::size_t openParens_ = 0;
  std::size_t openBrackets_ = 0;
  std::array<unsigned char, 4> sequence_{};  // a UTF-8 sequence cut by the read's end
  std::size_t sequenceLength_ = 0;

  // The last bytes of the last read, on which no start could be decided.
  std::array<unsigned char, modern::kStartWindow> undecided_{};
  std::size_t undecidedLength_ = 0;
  bool startAllowedAtUndecided_ = true;
  bool startAllowedAtNextRead_ = true;  // true at the start of the file
};

}  // namespace tamberlin
