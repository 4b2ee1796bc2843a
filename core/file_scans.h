#pragma once
// The files of a scan run, read and cut ahead of it on worker threads: while
// the run merges one file, the next ones are being scanned, and a big file is
// read in parts side by side. The run still takes every file's outcome,
// progress and addresses in its own order and on its own thread, exactly as
// reading each file in turn would give them.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/address_sink.h"
#include "core/byte_source.h"
#include "core/found_addresses.h"
#include "core/modern_cutter.h"
#include "core/part_scan.h"
#include "core/progress_steps.h"
#include "core/scanner.h"
#include "core/token_cutter.h"

namespace tamberlin {

class FileScans {
 public:
  FileScans(std::vector<std::string> paths, const ScanOptions& options);
  // Stops the workers; files not yet taken are left unread (or half read).
  ~FileScans();
  FileScans(const FileScans&) = delete;
  FileScans& operator=(const FileScans&) = delete;

  // The next file, in the order given: its progress and addresses (in the
  // order found) as scanSource() gives them, and its outcome. A file that
  // cannot be opened shows no progress at all.
  ScanOutcome scanNext(AddressSink& sink, ScanProgress* progress);

 private:
  // How a file is read, decided once it is open.
  enum class Reading {
    Unopened,  // it could not be opened (or sized)
    Whole,     // small: one worker reads it to its end
    Parts,     // big, with reads at offsets: in parts, by every worker
    InOrder,   // a stream, or big without reads at offsets: by the run itself
  };
  struct OpenFile {
    std::unique_ptr<ByteSource> source;
    std::uint64_t size = 0;
    Reading reading = Reading::Unopened;
    std::uint64_t parts = 0;
  };
  // One piece of work and its result: a whole file, or one part of one.
  struct Item {
    void reset(std::size_t fileNumber, bool opening) {
      file = fileNumber;
      opens = opening;
      part = {};
      ready = false;
      failed = false;
      error = nullptr;
      found.clear();
      scan.clear();
    }

    std::size_t file = 0;
    bool opens = false;  // it opens the file first
    FilePart part;
    bool ready = false;
    bool failed = false;
    std::exception_ptr error;  // anything but a read failure, rethrown to the run
    FoundAddresses found;
    PartScan scan;
  };
  // What each worker keeps from one item to the next.
  struct Tools {
    TokenCutter cutter;
    ModernCutter modernCutter;
    std::vector<char> buffer;
  };

  void work();
  Tools makeTools() const;
  // The run's own thread reads a file only while it would wait anyway: the
  // limit on small files read at once is the workers'.
  void runNext(std::unique_lock<std::mutex>& lock, Tools& tools, bool byRun = false);
  bool canPlan(bool byRun = false) const;
  std::size_t mostWholeReaders() const;
  bool partsLeft() const { return partsFile_ < paths_.size() && nextPart_ < partsTotal_; }
  Item& planPart();
  Item& planOpen();
  void open(Item& item);
  void run(Item& item, Tools& tools);
  void readWhole(OpenFile& file, Item& item, Tools& tools);
  template <typename Cutter>
  void cutWhole(OpenFile& file, Item& item, Cutter& cutter, std::span<char> buffer);

  Item& waitForItem(std::unique_lock<std::mutex>& lock);
  void release();
  // With the lock held:
  void wakeWorker();
  void noteChange();
  template <typename Ready>
  bool spinUntil(std::unique_lock<std::mutex>& lock, Ready ready);
  template <typename Ready>
  bool spinAsTheWatcher(std::unique_lock<std::mutex>& lock, Ready ready);
  // Wakes a sleeping worker when there is work and no worker watching for it.
  void wakeIfUnwatched();
  ScanOutcome takeOpened(OpenFile& file, std::size_t number, AddressSink& sink,
                         ScanProgress* progress);
  ScanOutcome takeWhole(OpenFile& file, AddressSink& sink, ProgressSteps& steps);
  ScanOutcome takeParts(OpenFile& file, AddressSink& sink, ProgressSteps& steps);
  void discardParts(std::size_t file);

  const std::vector<std::string> paths_;
  const ScanOptions options_;
  const std::size_t workerCount_;  // read by the workers while later ones start
  const std::size_t ahead_;        // items (and files) under way at most
  std::vector<OpenFile> files_;
  std::vector<Item> items_;
  // The run's thread only:
  std::size_t taken_ = 0;  // files taken
  std::optional<Tools> runTools_;

  std::mutex mutex_;
  // Told only when someone waits: a scan of many small files hands over an
  // item thousands of times a second.
  std::condition_variable workerWake_;  // work may be there to hand out
  std::condition_variable runWake_;     // the run's next item may be ready
  std::size_t idleWorkers_ = 0;      // asleep
  std::size_t spinningWorkers_ = 0;  // watching for work, at most one
  bool runWaiting_ = false;
  // Counts every change under the lock, for threads that watch for one
  // without it.
  std::atomic<std::uint64_t> changes_{0};
  std::uint64_t planned_ = 0;    // items handed to workers
  std::uint64_t consumed_ = 0;   // items the run is done with
  std::size_t nextFile_ = 0;     // the next file to open
  std::size_t finished_ = 0;     // files the run is done with
  bool opening_ = false;         // a worker is opening nextFile_ - 1
  std::size_t wholeReaders_ = 0;  // workers opening a file or reading one whole
  std::uint64_t typicalWholeSize_ = 0;  // of the files read whole lately
  bool inOrderPending_ = false;  // a stream is open: nothing after it is opened before it is read
  std::size_t partsFile_;        // the file whose parts are being handed out
  std::uint64_t nextPart_ = 0;
  std::uint64_t partsTotal_ = 0;
  bool stopping_ = false;

  std::vector<std::thread> workers_;  // last: they start once everything above is ready
};

}  // namespace tamberlin
