#include "core/archive_unpacker.h"

#include <utility>

namespace tamberlin {
namespace {

// Ends the token before it, as the end of a file does.
constexpr char kSeparator = '\n';
// Blocks of a member handed to the reader of the archive inside it.
constexpr std::size_t kMemberBlock = 64 << 10;

}  // namespace

// A member's data as the input of the archive inside it.
class Unpacker::MemberInput : public ArchiveInput {
 public:
  explicit MemberInput(ArchiveReader& outer) : ArchiveInput(kMemberBlock), outer_(outer) {}

 protected:
  std::size_t fill(char* buffer, std::size_t capacity) override {
    return outer_.read(buffer, capacity);
  }

 private:
  ArchiveReader& outer_;
};

Unpacker::Unpacker(ArchiveInput& input, int levelsBelow, UnpackNote& note, std::string memberPath)
    : input_(input),
      levelsBelow_(levelsBelow),
      note_(note),
      memberPath_(std::move(memberPath)),
      reader_(input) {}

Unpacker::~Unpacker() = default;

std::size_t Unpacker::read(char* buffer, std::size_t capacity) {
  while (capacity > 0) {
    if (separatorDue_) {
      separatorDue_ = false;
      buffer[0] = kSeparator;
      return 1;
    }
    if (stage_ == Stage::Done) break;
    if (const std::size_t got = step(buffer, capacity)) return got;
  }
  return 0;
}

std::size_t Unpacker::step(char* buffer, std::size_t capacity) {
  try {
    switch (stage_) {
      case Stage::Open:
        openInput();
        return 0;
      case Stage::NextMember:
        startNextMember();
        return 0;
      case Stage::Member:
        return readMember(buffer, capacity);
      case Stage::Raw:
      case Stage::After:
        return readRest(buffer, capacity);
      case Stage::Done:
        return 0;
    }
  } catch (const ArchiveDamage& damage) {
    // Damage to an archive around this one is for its own unpacker.
    if (damage.reader != &reader_) throw;
    giveUp(damage.what());
  } catch (const MemberUnreadable& problem) {
    if (problem.reader != &reader_) throw;
    skipMember(problem.what());
  }
  return 0;
}

void Unpacker::openInput() { stage_ = reader_.open() ? Stage::NextMember : Stage::Done; }

void Unpacker::startNextMember() {
  dropMember();
  if (!reader_.nextMember()) {
    finishInput();
    return;
  }
  ++membersSeen_;
  separatorDue_ = true;
  if (!reader_.holdsMembers() && !reader_.decompresses() && input_.restartRaw()) {
    // Neither compressed nor an archive: the bytes are read as they are,
    // without libarchive copying each one once more on the way.
    stage_ = Stage::Raw;
    return;
  }
  if (levelsBelow_ > 0 && reader_.holdsMembers()) {
    memberInput_ = std::make_unique<MemberInput>(reader_);
    inner_ =
        std::make_unique<Unpacker>(*memberInput_, levelsBelow_ - 1, note_, currentMemberPath());
  }
  stage_ = Stage::Member;
}

void Unpacker::finishInput() {
  if (reader_.holdsMembers()) {
    // An "archive" without a single member is most likely none: 512 zero
    // bytes make an empty tar, and disk images begin with many more. Its
    // bytes are read as they are. After the members of a real archive comes
    // its directory: names, not data.
    stage_ = membersSeen_ == 0 ? Stage::Raw : Stage::Done;
  } else {
    // Bytes after a compressed stream that its decompressor never asked for
    // are read as they are; it passes over them in silence.
    stage_ = reader_.decompresses() ? Stage::After : Stage::Done;
  }
  separatorDue_ = stage_ != Stage::Done;
}

std::size_t Unpacker::readMember(char* buffer, std::size_t capacity) {
  const std::size_t got = inner_ ? inner_->read(buffer, capacity) : reader_.read(buffer, capacity);
  if (got == 0) stage_ = Stage::NextMember;
  return got;
}

std::size_t Unpacker::readRest(char* buffer, std::size_t capacity) {
  const std::size_t got =
      stage_ == Stage::Raw ? input_.readRaw(buffer, capacity) : input_.readAfter(buffer, capacity);
  if (got == 0) stage_ = Stage::Done;
  return got;
}

void Unpacker::giveUp(const std::string& problem) {
  const std::string where = memberPath_.empty() ? "" : "'" + memberPath_ + "': ";
  note_.add(where + problem + kRestScannedRaw);
  dropMember();
  separatorDue_ = true;
  stage_ = Stage::Raw;
}

void Unpacker::skipMember(const std::string& problem) {
  note_.add("'" + currentMemberPath() + "': " + problem + kMemberSkipped);
  dropMember();
  stage_ = Stage::NextMember;
}

void Unpacker::dropMember() {
  inner_.reset();
  memberInput_.reset();
}

std::string Unpacker::currentMemberPath() const {
  return memberPath_.empty() ? reader_.memberName() : memberPath_ + "/" + reader_.memberName();
}

}  // namespace tamberlin
