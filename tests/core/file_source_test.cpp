// What a path names decides how it is read, before anything is: regular files
// whole, pipes and FIFOs as streams, devices and sockets not at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/address_batch.h"
#include "core/byte_source.h"
#include "core/scan_entry.h"
#include "core/scanner.h"
#include "tests/core/temp_folder.h"

namespace tamberlin {
namespace {

using testing::TempFolder;
using Found = std::vector<std::string_view>;

// Sends the path through the same entry form that a queued file has and returns the mark for its
// outcome. The caller owns the batch because the views compared later point into it.
std::string_view scanPath(const std::string& path, AddressBatch& found) {
  AddressBatch removed;
  return scanEntry(makeAddEntry(path), found, removed, nullptr);
}

// Reading one could go on for ever (/dev/zero) or take what another program
// is waiting for (a terminal).
TEST(FileSourceTest, CharacterDevicesAreDeniedWithoutBeingRead) {
  // /dev/null would end at the first read, yet it is denied too: the kind of file decides, not
  // what reading it would give.
  for (const char* device : {"/dev/zero", "/dev/null", "/dev/urandom"}) {
    EXPECT_EQ(openFileForScan(device), nullptr) << device;
    AddressBatch found;
    EXPECT_EQ(scanPath(device, found), kAccessDenied) << device;
  }
}

TEST(FileSourceTest, BlockDevicesAreDenied) {
  std::string device;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/block")) {
    const std::string candidate = "/dev/" + entry.path().filename().string();
    struct stat info {};
    // A name under /sys/block need not have a node in /dev, for instance in a container, so only a
    // candidate that stat confirms as a block device is used.
    if (::stat(candidate.c_str(), &info) == 0 && S_ISBLK(info.st_mode)) device = candidate;
  }
  if (device.empty()) GTEST_SKIP() << "no block device here";
  EXPECT_EQ(openFileForScan(device), nullptr) << device;
}

TEST(FileSourceTest, SocketsAreDenied) {
  const TempFolder folder;
  const std::string path = folder.file("socket");
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a short fixed array, and a long temporary folder name could overrun it. The strict
  // comparison leaves room for the terminating zero that the copy takes along.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  EXPECT_EQ(openFileForScan(path), nullptr);
  ::close(listener);
}

// As cat does, the scan waits for a FIFO's writer and reads until it is gone.
TEST(FileSourceTest, ANamedFifoIsReadOnceItsWriterComes) {
  const TempFolder folder;
  const std::string path = folder.file("fifo");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // A plain blocking open of a FIFO for reading waits for a writer. The writer thread starts only
  // further down, so such an open would hang here.
  const auto source = openFileForScan(path);
  ASSERT_NE(source, nullptr) << "opening does not wait for the writer";
  EXPECT_EQ(source->size(), 0u);
  EXPECT_FALSE(source->readsAtOffsets());
  std::thread writer([&] {
    // Until the writer opens the FIFO, a non-blocking read returns 0 bytes, just as at the end of
    // a file. The delay makes the scan meet that state, which it must not take for the end.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int fd = ::open(path.c_str(), O_WRONLY);
    // The first address is cut between the two writes, and the pause makes them likely to arrive
    // in separate reads, so the scan has to join the halves.
    for (const char* piece : {"see http://fifo.exa", "mple/ and ftp://second.example/x\n"}) {
      ASSERT_EQ(::write(fd, piece, std::strlen(piece)), static_cast<ssize_t>(std::strlen(piece)));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(fd);
  });
  AddressBatch found;
  EXPECT_EQ(scanSource(*source, found, nullptr, 4096, path), ScanOutcome::Completed);
  writer.join();
  EXPECT_EQ(found.views(), (Found{"http://fifo.example/", "ftp://second.example/x"}));
}

// Process substitution, tamberlin-harvest <(zcat a.gz), hands over the path of
// a pipe.
TEST(FileSourceTest, APipeNamedByPathIsReadToItsEnd) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string text = "x http://piped.example/page y";
  // These 29 bytes fit into the pipe's buffer, so the write returns although nobody is reading
  // yet. The write end has to be closed before the scan, since a pipe does not end while a writer
  // holds it open.
  ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(ends[1]);
  AddressBatch found;
  // The path exists only while the descriptor is open, so the read end is closed after the scan.
  EXPECT_EQ(scanPath("/proc/self/fd/" + std::to_string(ends[0]), found), kScanCompleted);
  EXPECT_EQ(found.views(), Found{"http://piped.example/page"});
  ::close(ends[0]);
}

TEST(FileSourceTest, ARegularFileReadsAtOffsetsToo) {
  const TempFolder folder;
  const std::string path = folder.file("page.html");
  {
    // The inner block closes the stream, which flushes the ten bytes to disk before the file is
    // opened for scanning.
    std::ofstream out(path);
    out << "0123456789";
  }
  const auto source = openFileForScan(path);
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(source->readsAtOffsets());
  char bytes[4];
  // Four bytes are asked for at offset 7 of 10, so a short count of 3 comes back. At offset 10,
  // the very end, the answer is 0 and not a failure.
  ASSERT_EQ(source->readAt(7, bytes, sizeof bytes), 3u);
  EXPECT_EQ(std::string(bytes, 3), "789");
  EXPECT_EQ(source->readAt(10, bytes, sizeof bytes), 0u);
}

}  // namespace
}  // namespace tamberlin
