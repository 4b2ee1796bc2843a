#pragma once
// The one-line progress report a long run shows on a terminal's standard error:
// bytes read and files done, redrawn at most ten times a second and erased before
// any other line is printed and at the end.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace tamberlin::cli {

class ProgressLine {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // A short run finishes before this and never shows the line.
  static constexpr std::chrono::milliseconds kFirstDrawAfter{500};
  static constexpr std::chrono::milliseconds kRedrawInterval{100};

  // `enabled` is false when `out` is not a terminal: then only print() writes.
  ProgressLine(std::FILE* out, bool enabled, std::size_t totalFiles,
               Clock clock = std::chrono::steady_clock::now);

  void fileStarted();
  void bytesDone(std::uint64_t positionInFile);
  void fileDone();
  // Prints a whole line (newline added), erasing the progress line first.
  void print(std::string_view line);
  void erase();

  // The text of the progress line, without terminal control characters.
  std::string text() const;

 private:
  void maybeDraw();

  std::FILE* out_;
  bool enabled_;
  std::size_t totalFiles_;
  Clock clock_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDraw_{};
  bool shown_ = false;
  std::uint64_t bytesBefore_ = 0;  // bytes of the files already done
  std::uint64_t position_ = 0;     // in the current file
  std::size_t filesDone_ = 0;
};

// "812 bytes", "1.5 KiB", "12.0 MiB", "3.2 GiB".
std::string humanSize(std::uint64_t bytes);

}  // namespace tamberlin::cli
