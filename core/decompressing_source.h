#pragma once
// A file on disk read for scanning with a look inside: a compressed file serves
// its decompressed bytes, an archive the data of its members (and of the
// members of an archive inside a member, one level down), anything else its
// bytes as they are. Damaged data and data that expands beyond the limit leave
// what was served before, and the rest of the file is served as it is on disk,
// with a note saying why. Memory stays flat: everything is streamed.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/archive_input.h"
#include "core/archive_unpacker.h"
#include "core/scanner.h"

namespace tamberlin {

// How much one file may expand to: `ratio` times its size, and never more than
// `ceiling` bytes.
struct ExpansionLimit {
  std::uint64_t ratio = 100;
  std::uint64_t ceiling = std::uint64_t{16} << 30;
};

class DecompressingSource final : public ByteSource {
 public:
  explicit DecompressingSource(std::unique_ptr<ByteSource> file, ExpansionLimit limit = {});
  ~DecompressingSource() override;

  std::uint64_t size() override;
  std::size_t read(char* buffer, std::size_t capacity) override;
  // The bytes read from disk so far, within the file's size.
  std::uint64_t progressAfter(std::uint64_t served) const override;
  std::string note() const override;

 private:
  class FileInput;

  std::size_t readUnpacked(char* buffer, std::size_t capacity);
  // What the file may still expand to, and whether its size or the ceiling sets it.
  std::uint64_t allowance() const;
  bool ratioBinds() const;
  // The size the limit is measured against.
  std::uint64_t basis() const;
  // Past the limit: drops the unpacker and serves the rest of the file raw.
  void stopExpanding();
  void finish();

  std::unique_ptr<FileInput> input_;
  const ExpansionLimit limit_;
  UnpackNote note_;
  std::unique_ptr<Unpacker> unpacker_;
  std::uint64_t unpacked_ = 0;  // bytes served by the unpacker
  bool started_ = false;
  bool separatorDue_ = false;
  // Read by the gauge while another thread may be reading the file.
  std::atomic<bool> finished_{false};
};

}  // namespace tamberlin
