// Work is handed out in the order the run takes it: files are opened one after
// the other, each big file's parts before the next file, and a ring of items
// bounds how far the workers run ahead. Opening in order matters for streams:
// the same FIFO (or standard input) named twice must be read to its end before
// it is opened again, so nothing after a stream is opened until the run has
// read it.
#include "core/file_scans.h"

#include "core/decompressing_source.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <utility>

#include "core/failure.h"
#include "core/processors.h"

namespace tamberlin {
namespace {

// Items under way for each worker: enough that no worker waits for the run
// while it merges, few enough that their addresses take little memory.
constexpr std::size_t kItemsPerWorker = 4;
// Items under way at least. Where a big file brings many new addresses, the
// run folds a part more slowly than a worker reads the next: a short ring
// would leave the worker idle then, and the run reading parts itself later.
constexpr std::size_t kLeastItemsAhead = 16;
constexpr std::size_t kMostWorkers = 8;
// See FileScans::mostWholeReaders().
constexpr std::uint64_t kWholeBytesPerReader = 128 << 10;
// How long a thread watches for a change before it sleeps: about as long as
// a small file takes.
constexpr int kSpinRounds = 2;
constexpr int kSpinPauses = 256;

void pauseBriefly() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// The run's own thread works too while it waits, so one processor is left
// for it.
std::size_t workerCount(std::size_t asked) {
  if (asked != 0) return asked;
  const std::size_t processors = usableProcessors();
  return std::clamp<std::size_t>(processors > 1 ? processors - 1 : 1, 1, kMostWorkers);
}

}  // namespace

FileScans::FileScans(std::vector<std::string> paths, const ScanOptions& options)
    : paths_(std::move(paths)),
      options_(options),
      workerCount_(paths_.empty() ? 0 : workerCount(options.workers)),
      ahead_(std::max(kLeastItemsAhead, kItemsPerWorker * workerCount_)),
      files_(ahead_),
      items_(ahead_),
      partsFile_(paths_.size()) {
  workers_.reserve(workerCount_);
  for (std::size_t i = 0; i < workerCount_; ++i) workers_.emplace_back(&FileScans::work, this);
}

FileScans::~FileScans() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    noteChange();
  }
  workerWake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  // The items' buffers grew on the workers' threads, and memory freed there
  // goes back to those threads' malloc arenas, which keep it: a big scan's
  // ring of parts, tens of MiB on many processors, would stay resident
  // through the sort of the list that follows, the peak of a run.
  std::vector<Item>().swap(items_);
  std::vector<OpenFile>().swap(files_);
  runTools_.reset();
#ifdef __GLIBC__
  ::malloc_trim(0);
#endif
}

bool FileScans::canPlan(bool byRun) const {
  if (planned_ - consumed_ >= ahead_) return false;
  if (partsLeft()) return true;
  return !opening_ && !inOrderPending_ && nextFile_ < paths_.size() &&
         nextFile_ - finished_ < ahead_ && (byRun || wholeReaders_ < mostWholeReaders());
}

// A small file is read in microseconds, less than it takes to hand it to a
// worker that sleeps and to wake it: files that small are read by one worker
// (and the run's thread when it would wait), one more for each
// kWholeBytesPerReader of the typical file read whole, where several pay.
std::size_t FileScans::mostWholeReaders() const {
  return std::min<std::size_t>(workerCount_, 1 + typicalWholeSize_ / kWholeBytesPerReader);
}

void FileScans::work() {
  Tools tools = makeTools();
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto ready = [&] { return stopping_ || canPlan(); };
    if (!ready() && !(spinningWorkers_ == 0 && spinAsTheWatcher(lock, ready))) {
      ++idleWorkers_;
      workerWake_.wait(lock, ready);
      --idleWorkers_;
    }
    if (stopping_) return;
    runNext(lock, tools);
  }
}

// One idle worker at a time watches for work before it sleeps; the others
// sleep at once, to be woken one by one while there is more than the watcher
// takes. Each watch ends in taking the lock again, and with a watcher for every
// processor a scan of small files spent most of its time with the workers
// queueing for the lock and waking one another, more so the more processors.
template <typename Ready>
bool FileScans::spinAsTheWatcher(std::unique_lock<std::mutex>& lock, Ready ready) {
  ++spinningWorkers_;
  const bool found = spinUntil(lock, ready);
  --spinningWorkers_;
  return found;
}

void FileScans::wakeIfUnwatched() {
  if (idleWorkers_ != 0 && spinningWorkers_ == 0 && canPlan()) workerWake_.notify_one();
}

FileScans::Tools FileScans::makeTools() const {
  Tools tools;
  tools.buffer.resize(std::max<std::size_t>(options_.readSize, 1) + 1);
  return tools;
}

// Hands out the next item and carries it out. Called with the lock held, which
// is let go while the item's file is opened and read.
void FileScans::runNext(std::unique_lock<std::mutex>& lock, Tools& tools, bool byRun) {
  Item& item = partsLeft() ? planPart() : planOpen();
  const bool opens = item.opens;
  bool readsWhole = opens && !byRun;
  if (readsWhole) ++wholeReaders_;
  wakeIfUnwatched();
  lock.unlock();
  try {
    if (opens) open(item);
  } catch (...) {
    item.error = std::current_exception();
  }
  lock.lock();
  if (opens) {
    const OpenFile& file = files_[item.file % ahead_];
    opening_ = false;
    if (file.reading == Reading::Parts) {
      partsFile_ = item.file;
      nextPart_ = 1;
      partsTotal_ = file.parts;
    }
    inOrderPending_ = file.reading == Reading::InOrder;
    if (file.reading == Reading::Whole) {
      typicalWholeSize_ = typicalWholeSize_ - typicalWholeSize_ / 8 + file.size / 8;
    } else if (readsWhole) {
      readsWhole = false;
      --wholeReaders_;
    }
    noteChange();
    wakeIfUnwatched();
  }
  lock.unlock();
  if (!item.error) run(item, tools);
  lock.lock();
  if (readsWhole) --wholeReaders_;
  item.ready = true;
  noteChange();
  if (runWaiting_) runWake_.notify_one();
}

void FileScans::noteChange() { changes_.fetch_add(1, std::memory_order_release); }

// Waits for a change that makes `ready` true, watching for it a little while
// before the caller goes to sleep: the other thread is usually about to make
// it (a small file takes some microseconds), and on few processors a thread
// put to sleep and woken again for every small file costs more than the file.
template <typename Ready>
bool FileScans::spinUntil(std::unique_lock<std::mutex>& lock, Ready ready) {
  for (int round = 0; round < kSpinRounds; ++round) {
    const std::uint64_t seen = changes_.load(std::memory_order_relaxed);
    lock.unlock();
    for (int i = 0; i < kSpinPauses && changes_.load(std::memory_order_acquire) == seen; ++i) {
      pauseBriefly();
    }
    lock.lock();
    if (ready()) return true;
  }
  return false;
}

FileScans::Item& FileScans::planPart() {
  Item& item = items_[planned_++ % ahead_];
  const std::size_t size = std::max<std::size_t>(options_.readSize, 1);
  const std::uint64_t part = nextPart_++;
  item.reset(partsFile_, false);
  item.part = {part * size, (part + 1) * size, part + 1 == partsTotal_};
  return item;
}

FileScans::Item& FileScans::planOpen() {
  const std::uint64_t number = planned_++;
  Item& item = items_[number % ahead_];
  item.reset(nextFile_++, true);
  files_[item.file % ahead_] = OpenFile{};
  opening_ = true;
  return item;
}

// Opens the item's file and decides how it is read; the item becomes its first
// part when it is read in parts.
void FileScans::open(Item& item) {
  OpenFile& file = files_[item.file % ahead_];
  try {
    file.source = options_.opener(paths_[item.file]);
    if (file.source == nullptr) return;
    if (options_.decompress) {
      file.source = std::make_unique<DecompressingSource>(std::move(file.source));
    }
    file.size = file.source->size();
  } catch (const Failure&) {
    file.source.reset();
    return;
  }
  const std::uint64_t readSize = std::max<std::size_t>(options_.readSize, 1);
  const bool small = file.size <= 2 * readSize;
  if (file.source->readsAtOffsets()) {
    file.reading = small ? Reading::Whole : Reading::Parts;
  } else {
    file.reading = small && file.size > 0 ? Reading::Whole : Reading::InOrder;
  }
  if (file.reading == Reading::Parts) {
    file.parts = (file.size + readSize - 1) / readSize;
    item.part = {0, readSize, false};
  }
}

void FileScans::run(Item& item, Tools& tools) {
  OpenFile& file = files_[item.file % ahead_];
  try {
    if (file.reading == Reading::Whole) {
      readWhole(file, item, tools);
    } else if (file.reading == Reading::Parts && options_.forms == AddressForms::Modern) {
      scanPart(*file.source, item.part, tools.buffer, tools.modernCutter, item.found, item.scan);
    } else if (file.reading == Reading::Parts) {
      scanPart(*file.source, item.part, tools.buffer, tools.cutter, item.found, item.scan);
    }
    item.found.hashAll();
  } catch (const Failure&) {
    item.failed = true;
  } catch (...) {
    item.error = std::current_exception();
  }
}

void FileScans::readWhole(OpenFile& file, Item& item, Tools& tools) {
  if (options_.forms == AddressForms::Modern) {
    cutWhole(file, item, tools.modernCutter, tools.buffer);
  } else {
    cutWhole(file, item, tools.cutter, tools.buffer);
  }
}

// In reads of the read size, as reading in order would make them.
template <typename Cutter>
void FileScans::cutWhole(OpenFile& file, Item& item, Cutter& cutter, std::span<char> buffer) {
  cutter.reset();
  const std::size_t capacity = std::max<std::size_t>(options_.readSize, 1);
  while (const std::size_t got = file.source->read(buffer.data(), capacity)) {
    cutter.feed(buffer.data(), got, item.found);
    item.scan.reads.push_back(got);
  }
  cutter.finish(item.found);
}

// While its item is not ready, the run does work that is there to do rather
// than wait.
FileScans::Item& FileScans::waitForItem(std::unique_lock<std::mutex>& lock) {
  Item& item = items_[consumed_ % ahead_];
  const auto ready = [&] { return consumed_ < planned_ && item.ready; };
  while (!ready()) {
    if (canPlan(true)) {
      if (!runTools_) runTools_ = makeTools();
      runNext(lock, *runTools_, true);
    } else if (!spinUntil(lock, [&] { return ready() || canPlan(true); })) {
      runWaiting_ = true;
      runWake_.wait(lock);
      runWaiting_ = false;
    }
  }
  return item;
}

// Waking a worker costs the run's thread more than handing over an item: when
// the run is what the scan waits for, the workers are asleep, and waking one
// for every item it is done with was a tenth of its time. So the ring runs
// down to half before the run wakes one, and each worker that takes an item
// wakes the next while there is more to take.
void FileScans::release() {
  const std::lock_guard lock(mutex_);
  ++consumed_;
  if (planned_ - consumed_ <= ahead_ / 2) {
    wakeWorker();
  } else {
    noteChange();
  }
}

void FileScans::wakeWorker() {
  noteChange();
  wakeIfUnwatched();
}

ScanOutcome FileScans::scanNext(AddressSink& sink, ScanProgress* progress) {
  const std::size_t number = taken_++;
  OpenFile& file = files_[number % ahead_];
  {
    std::unique_lock lock(mutex_);
    waitForItem(lock);
  }
  // Whatever happens below, the file is done with at the end.
  struct Finish {
    FileScans& scans;
    OpenFile& file;
    std::size_t number;
    ~Finish() {
      if (file.reading == Reading::Parts) scans.discardParts(number);
      file.source.reset();
      {
        const std::lock_guard lock(scans.mutex_);
        ++scans.finished_;
        if (file.reading == Reading::InOrder) scans.inOrderPending_ = false;
        scans.wakeWorker();
      }
    }
  } finish{*this, file, number};
  const Item& first = items_[consumed_ % ahead_];
  if (first.error) {
    const std::exception_ptr error = first.error;
    release();
    std::rethrow_exception(error);
  }
  if (file.reading == Reading::Unopened) {
    release();
    return ScanOutcome::AccessDenied;
  }
  const ScanOutcome outcome = takeOpened(file, number, sink, progress);
  if (const std::string note = file.source->note(); !note.empty() && progress != nullptr) {
    progress->fileNote(paths_[number], note);
  }
  return outcome;
}

ScanOutcome FileScans::takeOpened(OpenFile& file, std::size_t number, AddressSink& sink,
                                  ScanProgress* progress) {
  if (file.reading == Reading::InOrder) {
    release();
    return scanSource(*file.source, sink, progress, options_.readSize, paths_[number],
                      options_.forms);
  }
  if (progress != nullptr) progress->fileStarted(paths_[number], file.size);
  ProgressSteps steps(progress, file.size);
  if (file.reading == Reading::Whole) return takeWhole(file, sink, steps);
  return takeParts(file, sink, steps);
}

ScanOutcome FileScans::takeWhole(OpenFile& file, AddressSink& sink, ProgressSteps& steps) {
  Item& item = items_[consumed_ % ahead_];
  if (!item.found.empty()) item.found.handTo(sink);
  // Decompressed reads are more than the file's bytes: the gauge follows the
  // bytes read from disk.
  std::uint64_t done = 0;
  for (const std::uint64_t read : item.scan.reads) {
    steps.advanceTo(file.source->progressAfter(done += read));
  }
  steps.finish(file.source->progressAfter(done));
  const bool failed = item.failed;
  release();
  return failed ? ScanOutcome::AccessDenied : ScanOutcome::Completed;
}

ScanOutcome FileScans::takeParts(OpenFile& file, AddressSink& sink, ProgressSteps& steps) {
  PartJoiner joiner(options_.forms);
  std::uint64_t done = 0;
  for (std::uint64_t part = 0; part < file.parts; ++part) {
    Item* item = nullptr;
    {
      std::unique_lock lock(mutex_);
      item = &waitForItem(lock);
    }
    if (item->error) {
      const std::exception_ptr error = item->error;
      release();
      std::rethrow_exception(error);
    }
    joiner.add(item->scan, item->found, sink);
    for (const std::uint64_t read : item->scan.reads) steps.advanceTo(done += read);
    const bool failed = item->scan.failed;
    release();
    if (failed) return ScanOutcome::AccessDenied;
  }
  return ScanOutcome::Completed;
}

// The parts after a failure (or all of a file's parts, once it is done with)
// are not wanted: no more are handed out, and those under way are waited for
// and dropped, so that no worker is left reading the file.
void FileScans::discardParts(std::size_t file) {
  std::unique_lock lock(mutex_);
  if (partsFile_ == file) partsFile_ = paths_.size();
  while (consumed_ < planned_ && items_[consumed_ % ahead_].file == file) {
    waitForItem(lock);
    ++consumed_;
    wakeWorker();
  }
}

}  // namespace tamberlin
