// Arbitrary bytes through the reader that looks inside compressed files and
// archives: it must serve the same bytes whatever the read size and whether the
// file can seek, stay within the expansion limit, keep the gauge climbing to the
// file's size, and give the scanner exactly what it served. Bytes it serves as
// they are must, packed as gzip and as a zip member, scan like themselves.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/address_batch.h"
#include "core/decompressing_source.h"
#include "core/scanner.h"
#include "fuzz/checked_progress.h"
#include "tests/core/archive_fixtures.h"
#include "tests/core/reference_scanner.h"

namespace {

using tamberlin::DecompressingSource;
using tamberlin::fuzzing::CheckedProgress;
using tamberlin::testing::FileInMemory;
using Addresses = std::set<std::string>;

constexpr std::size_t kReadSizes[] = {7, 4096, 1 << 20};
constexpr tamberlin::ExpansionLimit kLimit{};

std::string served(std::string_view file, bool seekable, std::size_t readSize) {
  DecompressingSource source(std::make_unique<FileInMemory>(std::string(file), seekable));
  std::string bytes;
  std::vector<char> buffer(readSize);
  while (const std::size_t got = source.read(buffer.data(), buffer.size())) {
    bytes.append(buffer.data(), got);
  }
  return bytes;
}

Addresses scanned(std::string_view file, std::size_t readSize) {
  DecompressingSource source(std::make_unique<FileInMemory>(std::string(file)));
  tamberlin::AddressBatch batch;
  CheckedProgress progress;
  const auto outcome = tamberlin::scanSource(source, batch, &progress, readSize, "fuzz");
  if (outcome != tamberlin::ScanOutcome::Completed) std::abort();
  if (!file.empty() && progress.done() != file.size()) std::abort();
  std::vector<std::string> taken = batch.take();
  return {taken.begin(), taken.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::string expected = served(file, true, kReadSizes[0]);
  for (const std::size_t readSize : kReadSizes) {
    if (served(file, true, readSize) != expected) std::abort();
  }
  // Unpacked bytes within the limit, the raw rest at most the file, and two
  // separators around them.
  if (expected.size() > (kLimit.ratio + 1) * size + 2) std::abort();
  // Read front to back, zip and 7z may well come out differently (their
  // directories are at the end), so this only has to end well.
  served(file, false, 4096);
  if (scanned(file, 4096) != tamberlin::testing::referenceScan(expected)) std::abort();

  // Bytes that are neither compressed nor an archive come out as they are, and
  // packed they scan like themselves, unless packing shrank them so far that
  // unpacking them passes the limit.
  const std::string text(file);
  if (!text.empty() && expected != "\n" + text + "\n") return 0;
  const Addresses plain = tamberlin::testing::referenceScan(text);
  const std::size_t room = text.size() + 8;
  for (const std::string& packed : {tamberlin::testing::compressed(text, "gzip"),
                                    tamberlin::testing::archived({{"member", text}}, "zip")}) {
    if (room <= kLimit.ratio * packed.size() && scanned(packed, 4096) != plain) std::abort();
  }
  return 0;
}
