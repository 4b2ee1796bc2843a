/*
 * Counts bytes and files as the run reports them and redraws one terminal line from those counts.
 * The three report methods update the counts and leave it to maybeDraw() to decide by the clock
 * whether to write; print() erases the line first so that messages do not mix with it.
 */
#include "cli/progress_line.h"

#include <array>
#include <cstdio>

namespace tamberlin::cli {
namespace {
// Back to the line's start, then clear to its end.
constexpr std::string_view kEraseLine = "\r\033[K";
}  // namespace

// start_ reads the member clock_, since the parameter has been moved from; clock_ must therefore
// stay declared before start_.
ProgressLine::ProgressLine(std::FILE* out, bool enabled, std::size_t totalFiles, Clock clock)
    : out_(out),
      enabled_(enabled),
      totalFiles_(totalFiles),
      clock_(std::move(clock)),
      start_(clock_()) {}

void ProgressLine::fileStarted() {
  position_ = 0;
  maybeDraw();
}

void ProgressLine::bytesDone(std::uint64_t positionInFile) {
  position_ = positionInFile;
  maybeDraw();
}

void ProgressLine::fileDone() {
  // Adds the last position reported, so a file's bytes count only as far as bytesDone() told.
  bytesBefore_ += position_;
  position_ = 0;
  ++filesDone_;
  maybeDraw();
}

void ProgressLine::print(std::string_view line) {
  erase();
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

void ProgressLine::erase() {
  // A disabled line is never shown, so print() then writes no control characters.
  if (!shown_) return;
  std::fwrite(kEraseLine.data(), 1, kEraseLine.size(), out_);
  std::fflush(out_);
  shown_ = false;
  // Redraw soon after whatever is printed next.
  lastDraw_ = {};
}

std::string ProgressLine::text() const {
  return humanSize(bytesBefore_ + position_) + " read, " + std::to_string(filesDone_) + " of " +
         std::to_string(totalFiles_) + " files done";
}

void ProgressLine::maybeDraw() {
  if (!enabled_) return;
  auto now = clock_();
  if (now - start_ < kFirstDrawAfter || now - lastDraw_ < kRedrawInterval) return;
  lastDraw_ = now;
  std::string line = std::string(kEraseLine) + text();
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
  shown_ = true;
}

std::string humanSize(std::uint64_t bytes) {
  static constexpr std::array<const char*, 4> kUnits{"KiB", "MiB", "GiB", "TiB"};
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  double value = static_cast<double>(bytes) / 1024;
  std::size_t unit = 0;
  // 1536 bytes give "1.5 KiB" and 1048576 give "1.0 MiB"; TiB is the last unit, so larger values
  // just grow.
  while (value >= 1024 && unit + 1 < kUnits.size()) {
    value /= 1024;
    ++unit;
  }
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.1f %s", value, kUnits[unit]);
  return buffer.data();
}

}  // namespace tamberlin::cli
