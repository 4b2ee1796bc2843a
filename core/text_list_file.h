#pragma once
// The plain text list file every export and overflow file is: lines each ended
// by CR LF (the last one too), no header, no byte order mark, bytes as held.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tamberlin {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr const char* kCannotCreateFile = "Cannot create file %s";
inline constexpr const char* kStreamWriteError = "Stream write error";

// Writes the lines to `path`. The new content goes to a temporary file in the
// same folder and replaces `path` only once it is complete on disk, so a failed
// write leaves an existing file as it was. Throws Failure with "Cannot create
// file <path>" when the file cannot be made, "Stream write error" when writing
// fails part-way, each with `path` and the system's error number; no temporary
// file is left behind either way.
void writeTextListFile(const std::string& path, const std::vector<std::string>& lines);

// Writes the lines to `path` only when no file of that name exists yet; the test
// and the creation are one step, so a file that appears meanwhile is never
// replaced. Returns false when the name is taken; throws Failure like
// writeTextListFile otherwise.
bool writeNewTextListFile(const std::string& path, const std::vector<std::string>& lines);

// Takes a text list file's content piece by piece.
class ContentWriter {
 public:
  virtual ~ContentWriter() = default;
  virtual void append(std::string_view bytes) = 0;
};
// Keeps the content in memory, for content built before it is written, in
// blocks of a megabyte: growing never moves what is already there.
class ContentBuffer final : public ContentWriter {
 public:
  void append(std::string_view bytes) override;
  // Hands the content on, block by block.
  void writeTo(ContentWriter& out) const;

 private:
  std::vector<std::string> blocks_;
};

// Hands the whole content, every line ended by kLineEnd, to the writer.
using ContentProducer = std::function<void(ContentWriter&)>;

// writeTextListFile for content made piece by piece: a list of millions of
// entries goes out through a small buffer instead of being built whole first.
void writeTextListContent(const std::string& path, const ContentProducer& produce);

// The lines of a text list's bytes (CR LF or LF line ends): every non-empty line
// as it stands.
std::vector<std::string> parseTextList(std::string_view content);

// Reads a text list (CR LF or LF line ends); every non-empty line as it stands.
// Throws Failure ("Cannot open file <path>" or "Stream read error", with `path`
// and the system's error number) when the file cannot be read.
std::vector<std::string> readTextListFile(const std::string& path);

}  // namespace tamberlin
