#pragma once
// The address token scanner. By the classic rule it cuts a file's bytes into
// tokens of the address character set, lower-cases A to Z, strips trailing dots
// and keeps the tokens of 8 to 254 characters that begin with "http:", "ftp:"
// or "@http:"; the modern rule is in core/modern_rule.h.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/address_batch.h"
#include "core/address_forms.h"

namespace tamberlin {

inline constexpr std::size_t kShortestAcceptedToken = 8;
inline constexpr std::size_t kLongestAcceptedToken = 254;
// Large reads keep the scan at memory speed; tests pass sizes down to 1 byte.
inline constexpr std::size_t kDefaultReadSize = 1 << 20;

// The 84 byte values that may form a token, one bit per value (bit b%8 of byte b/8).
using AddressCharSet = std::array<std::uint8_t, 32>;
// The address character set; the scan loads it before every file.
const AddressCharSet& addressCharSet();
bool isAddressChar(const AddressCharSet& set, unsigned char byte);

// Tokens longer than 254 characters become a text no prefix matches; otherwise
// the token without its trailing dots.
std::string_view stripTrailingDots(std::string_view token);
// True when the token begins with "http:", "ftp:" or "@http:", compared exactly.
bool hasAddressPrefix(std::string_view token);

// A file opened for scanning. read() returns 0 at the end and throws
// tamberlin::Failure when the medium fails.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t size() = 0;
  virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
  // Moves the next read to `offset`; false when the source cannot (a pipe).
  virtual bool seekTo(std::uint64_t /*offset*/) { return false; }
  // How far through its size the scan has come once `served` bytes were read:
  // those bytes, unless the source serves other bytes than its file's
  // (decompressed data). Asked while another thread may be reading.
  virtual std::uint64_t progressAfter(std::uint64_t served) const { return served; }
  // What the scan could not read as meant (decompression that stopped early),
  // or empty. Asked once the scan is over.
  virtual std::string note() const { return {}; }
};

// Opens a path read-only; nullptr when it cannot be opened (missing, a folder,
// no permission). Tests hand in openers that fail on purpose.
using FileOpener = std::function<std::unique_ptr<ByteSource>(const std::string& path)>;
std::unique_ptr<ByteSource> openFileForScan(const std::string& path);

// What the scanner tells the window while it reads one file.
class ScanProgress {
 public:
  virtual ~ScanProgress() = default;
  // The file is open: show "Scanning File....Please Wait" with a gauge over
  // `size` bytes, and "Scanning File : " + path over the file scan list.
  virtual void fileStarted(const std::string& path, std::uint64_t size) = 0;
  // `done` bytes have been examined. Called at least once per read and at every
  // position where the whole-number percentage of `size` changes, never per byte.
  virtual void bytesScanned(std::uint64_t done) = 0;
  // The file was scanned, but not all of it as meant: why (ByteSource::note).
  virtual void fileNote(const std::string& /*path*/, const std::string& /*note*/) {}
};

enum class ScanOutcome { Completed, AccessDenied };

struct ScanOptions {
  std::size_t readSize = kDefaultReadSize;
  FileOpener opener = openFileForScan;
  // Look inside compressed files and archives (DecompressingSource).
  bool decompress = false;
  AddressForms forms = AddressForms::Classic;
};

// Scans the bytes of one source into `sink` by the rule of `forms`; the pending
// token carries across reads and is finished at the end as if a separator
// followed. A read failure drops the pending token and answers AccessDenied;
// what was accepted stays.
ScanOutcome scanSource(ByteSource& source, AddressBatch& sink, ScanProgress* progress,
                       std::size_t readSize, const std::string& path,
                       AddressForms forms = AddressForms::Classic);

// One file scan entry (path + mark, no suffix): scans the path into `addList`, or
// into `removeList` for a " - Minus" entry, and answers " - Scan Completed" or
// " - Access Denied".
std::string_view scanEntry(const std::string& entry, AddressBatch& addList,
                           AddressBatch& removeList, ScanProgress* progress,
                           const ScanOptions& options = {});

}  // namespace tamberlin
