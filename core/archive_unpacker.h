#pragma once
// Serves what one input holds, for the scanner: the data of each member of an
// archive, or the one stream of a compressed file (or of a file that is neither,
// as it is), each after a separator byte so that no token runs from one member
// into the next. A member that is itself compressed or an archive is opened by
// an unpacker of its own while levels remain. When the input turns out damaged,
// what was served stays and the rest of the input is served as it is, so that
// no plain-text address in it is lost; so are the bytes after the end of a
// compressed stream that its decompressor never asked for.
#include <cstddef>
#include <memory>
#include <string>

#include "core/archive_input.h"
#include "core/archive_reader.h"

namespace tamberlin {

// What the scan notes about a file whose data could not all be read as meant:
// the first such problem, which the command line prints.
struct UnpackNote {
  std::string text;
  void add(const std::string& problem) {
    if (text.empty()) text = problem;
  }
};

inline constexpr const char* kRestScannedRaw = "; the rest was scanned as raw bytes";
inline constexpr const char* kMemberSkipped = "; that member was skipped";

class Unpacker {
 public:
  // `levelsBelow` is how many levels of archives inside members are opened;
  // `memberPath` names the member the input is, for the note ("" for a file).
  Unpacker(ArchiveInput& input, int levelsBelow, UnpackNote& note, std::string memberPath = "");
  ~Unpacker();
  Unpacker(const Unpacker&) = delete;
  Unpacker& operator=(const Unpacker&) = delete;

  // The next bytes, 0 once everything is served. Throws what the input throws
  // (the file cannot be read, or an archive around this one is damaged).
  std::size_t read(char* buffer, std::size_t capacity);

 private:
  enum class Stage { Open, NextMember, Member, Raw, After, Done };
  class MemberInput;

  // One step of the work; 0 when it served nothing (yet).
  std::size_t step(char* buffer, std::size_t capacity);
  void openInput();
  void startNextMember();
  // After the last member: what of the input is still to be read as it is.
  void finishInput();
  std::size_t readMember(char* buffer, std::size_t capacity);
  std::size_t readRest(char* buffer, std::size_t capacity);
  void giveUp(const std::string& problem);
  void skipMember(const std::string& problem);
  void dropMember();
  // The current member's path below the file: "inner.zip/page.html".
  std::string currentMemberPath() const;

  ArchiveInput& input_;
  const int levelsBelow_;
  UnpackNote& note_;
  const std::string memberPath_;
  ArchiveReader reader_;
  Stage stage_ = Stage::Open;
  bool separatorDue_ = false;
  std::size_t membersSeen_ = 0;
  // The unpacker of an archive inside the current member, over its input.
  std::unique_ptr<MemberInput> memberInput_;
  std::unique_ptr<Unpacker> inner_;
};

}  // namespace tamberlin
