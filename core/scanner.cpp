/*
 * Drives the bytes of a source through a cutter and hands the addresses found to a sink. scanEntry
 * takes the mark and path from an entry, opens the path, wraps the source when decompression is on
 * and picks the receiving list. scanSource then chooses the cutter by address form, and cutInOrder
 * runs the read loop. Each read's finds are handed over before the next is cut, so a later failure
 * leaves them in the sink.
 */
#include "core/scanner.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "core/decompressing_source.h"
#include "core/failure.h"
#include "core/found_addresses.h"
#include "core/modern_cutter.h"
#include "core/progress_steps.h"
#include "core/read_ahead.h"
#include "core/scan_entry.h"
#include "core/token_cutter.h"

namespace tamberlin {
namespace {

// Files this big are read ahead on a helper thread; for smaller ones starting
// the thread costs more than the overlap saves.
constexpr std::uint64_t kReadAheadFrom = 4 << 20;

// Either rule's cutter: TokenCutter or ModernCutter.
template <typename Cutter>
void cutInOrder(ByteSource& source, AddressSink& sink, ScanProgress* progress, std::size_t readSize,
                std::uint64_t size) {
  // A zero-byte read would pass for the end of the file, so at least one byte is requested.
  const std::size_t capacity = std::max<std::size_t>(readSize, 1);
  Cutter cutter;
  FoundAddresses found;
  ProgressSteps steps(progress, size);
  std::uint64_t done = 0;
  // The addresses of each read are handed over together (see AddressBatch::addAll).
  const auto handOver = [&] {
    if (!found.empty()) sink.addAll(found.views());
    found.clear();
  };
  const auto consume = [&](std::span<const char> bytes) {
    cutter.feed(bytes.data(), bytes.size(), found);
    handOver();
    done += bytes.size();
    steps.advanceTo(source.progressAfter(done));
  };
  // A size of exactly 4194304 already takes this branch. A read that throws on the helper thread
  // is rethrown here by next(), so scanSource can still catch it.
  if (size >= kReadAheadFrom) {
    ReadAhead reads(source, capacity);
    for (auto bytes = reads.next(); !bytes.empty(); bytes = reads.next()) consume(bytes);
  } else {
    const auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    while (const std::size_t got = source.read(buffer.get(), capacity))
      consume({buffer.get(), got});
  }
  // Finishing can release one more address, hence the second hand-over; a failed read skips both.
  cutter.finish(found);
  handOver();
  steps.finish(source.progressAfter(done));
}

}  // namespace

std::size_t ByteSource::readAt(std::uint64_t, char*, std::size_t) {
  throw std::logic_error("this source reads only in order");
}

ScanOutcome scanSource(ByteSource& source, AddressSink& sink, ScanProgress* progress,
                       std::size_t readSize, const std::string& path, AddressForms forms) {
  // Only Failure becomes AccessDenied, including one from size() before progress has started;
  // other exceptions reach the caller.
  try {
    const std::uint64_t size = source.size();
    if (progress != nullptr) progress->fileStarted(path, size);
    if (forms == AddressForms::Modern) {
      cutInOrder<ModernCutter>(source, sink, progress, readSize, size);
    } else {
      cutInOrder<TokenCutter>(source, sink, progress, readSize, size);
    }
    return ScanOutcome::Completed;
  } catch (const Failure&) {
    return ScanOutcome::AccessDenied;
  }
}

std::string_view scanEntry(const std::string& entry, AddressBatch& addList,
                           AddressBatch& removeList, ScanProgress* progress,
                           const ScanOptions& options) {
  const bool remove = isRemoveEntry(entry);
  const std::string path = entryPath(entry);
  std::unique_ptr<ByteSource> source;
  // A Failure while opening leaves the source null, the same answer as an opener that returns
  // none.
  try {
    source = options.opener(path);
  } catch (const Failure&) {
  }
  if (source == nullptr) return kAccessDenied;
  if (options.decompress) source = std::make_unique<DecompressingSource>(std::move(source));
  const ScanOutcome outcome = scanSource(*source, remove ? removeList : addList, progress,
                                         options.readSize, path, options.forms);
  if (const std::string note = source->note(); !note.empty() && progress != nullptr) {
    progress->fileNote(path, note);
  }
  return outcome == ScanOutcome::Completed ? kScanCompleted : kAccessDenied;
}

}  // namespace tamberlin
