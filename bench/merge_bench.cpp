// Merges a million distinct addresses into the sorted list, the way a scan run
// merges a file's addresses into the working list.
//   merge_bench --lines          writes the addresses, one a line, to stdout
//   merge_bench [FILE]           reads them (or makes them) and merges them
// bench/merge.sh times the second form against `sort -fu` of the first's output.
#include <sys/resource.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/collation.h"
#include "core/sorted_string_list.h"

namespace {

constexpr std::uint32_t kAddresses = 1'000'000;

// Distinct because the index is spelt out in the path; shuffled by an odd
// multiplier modulo a power of two, so the list receives them in no order.
std::vector<std::string> makeAddresses() {
  std::vector<std::string> lines;
  lines.reserve(kAddresses);
  char buffer[128];
  for (std::uint32_t i = 0; i < kAddresses; ++i) {
    const std::uint32_t n = (i * 2654435761u) & ((1u << 20) - 1);
    if (n >= kAddresses) continue;
    std::snprintf(buffer, sizeof buffer, "http://www.host%u.example.com/path%u/page%u.html",
                  n % 9973, n % 97, n);
    lines.emplace_back(buffer);
  }
  for (std::uint32_t n = 0; lines.size() < kAddresses; ++n) {
    std::snprintf(buffer, sizeof buffer, "ftp://ftp.mirror%u.example.org/pub/file%u.tar.gz",
                  n % 101, n);
    lines.emplace_back(buffer);
  }
  return lines;
}

std::vector<std::string> readLines(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  return lines;
}

// A later file's addresses: a tenth of them known already in other case, the
// rest new.
std::vector<std::string> makeLaterAddresses(const std::vector<std::string>& known) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < known.size() && lines.size() < 50'000; i += 20) {
    std::string shouted = known[i];
    for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    lines.push_back(std::move(shouted));
  }
  char buffer[128];
  for (std::uint32_t n = 0; n < 50'000; ++n) {
    std::snprintf(buffer, sizeof buffer, "http://later%u.example.net/index%u.htm", n % 313, n);
    lines.emplace_back(buffer);
  }
  return lines;
}

// Wall time and processor time: the machine may be shared, and the second
// shows what the merge itself costs.
struct Stopwatch {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  std::clock_t cpu = std::clock();

  std::string read() const {
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    return std::to_string(static_cast<long>(wallMs)) + " ms (" +
           std::to_string(static_cast<long>(cpuMs)) + " ms processor time)";
  }
};

long peakRssKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--lines") {
    for (const std::string& line : makeAddresses()) std::cout << line << '\n';
    return 0;
  }
  std::vector<std::string> lines = mode.empty() ? makeAddresses() : readLines(argv[1]);
  const std::size_t given = lines.size();
  const long inputRss = peakRssKib();

  const tamberlin::Collation collation = tamberlin::Collation::fromEnvironment();
  tamberlin::SortedStringList list(collation);
  Stopwatch first;
  list.addAll(std::move(lines));
  std::cerr << "merged " << given << " addresses into " << list.count() << " entries in "
            << first.read() << "; peak RSS " << peakRssKib() / 1024 << " MiB (" << inputRss / 1024
            << " MiB before the merge)\n";
  if (list.count() == 0) return 1;

  std::vector<std::string> later = makeLaterAddresses(list.entries());
  const std::size_t laterCount = later.size();
  const std::size_t before = list.count();
  Stopwatch second;
  list.addAll(std::move(later));
  std::cerr << "then merged " << laterCount << " more (" << list.count() - before << " new) in "
            << second.read() << "; peak RSS " << peakRssKib() / 1024 << " MiB\n";
  return 0;
}
