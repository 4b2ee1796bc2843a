#pragma once
// The address token scanner. By the classic rule it cuts a file's bytes into
// tokens of the address character set, lower-cases A to Z, strips trailing dots
// and keeps the tokens of 8 to 254 characters that begin with "http:", "ftp:"
// or "@http:"; the modern rule is in core/modern_rule.h.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/address_batch.h"
#include "core/address_forms.h"
#include "core/address_sink.h"
#include "core/byte_source.h"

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
  // Also the size of the parts a big file is read in side by side.
  std::size_t readSize = kDefaultReadSize;
  FileOpener opener = openFileForScan;
  // Look inside compressed files and archives (DecompressingSource).
  bool decompress = false;
  // Threads that read and cut files ahead of the run (which helps them while
  // it waits); 0 for one per processor but one.
  std::size_t workers = 0;
  AddressForms forms = AddressForms::Classic;
};

// Scans the bytes of one source into `sink` by the rule of `forms`; the pending
// token carries across reads and is finished at the end as if a separator
// followed. A read failure drops the pending token and answers AccessDenied;
// what was accepted stays.
ScanOutcome scanSource(ByteSource& source, AddressSink& sink, ScanProgress* progress,
                       std::size_t readSize, const std::string& path,
                       AddressForms forms = AddressForms::Classic);

// One file scan entry (path + mark, no suffix): scans the path into `addList`, or
// into `removeList` for a " - Minus" entry, and answers " - Scan Completed" or
// " - Access Denied".
std::string_view scanEntry(const std::string& entry, AddressBatch& addList,
                           AddressBatch& removeList, ScanProgress* progress,
                           const ScanOptions& options = {});

}  // namespace tamberlin
