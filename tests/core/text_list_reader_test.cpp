/*
 * Checks that reading a list in blocks gives the same lines as parsing the whole text at once. The
 * same content is read with several block sizes and compared with parseTextList, which serves as
 * the reference, so an error at a block boundary shows as a difference. Line numbers and failures
 * are tested separately, with failures split between the constructor, which opens the file, and
 * next(), which reads it.
 */
#include "core/text_list_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "core/text_list_file.h"
#include "tests/core/temp_folder.h"

namespace tamberlin {
namespace {

using testing::TempFolder;
using testing::writeBytes;

// With a size of 1 the CR and LF of an ending come in different reads; the odd sizes move the
// boundary through the text.
constexpr std::size_t kReadSizes[] = {1, 2, 3, 7, 64, TextListReader::kReadSize};

struct NumberedLine {
  std::uint64_t number;
  std::string text;
  bool operator==(const NumberedLine&) const = default;
};

std::vector<NumberedLine> readAll(const std::string& path, std::size_t readSize) {
  TextListReader reader(path, readSize);
  std::vector<NumberedLine> lines;
  // next() must come first: lineNumber() then belongs to the line just delivered.
  for (std::string line; reader.next(line);) lines.push_back({reader.lineNumber(), line});
  return lines;
}

std::vector<std::string> textsOf(const std::vector<NumberedLine>& lines) {
  std::vector<std::string> texts;
  for (const NumberedLine& line : lines) texts.push_back(line.text);
  return texts;
}

// The reader gives the lines of the whole-text reader, whatever each read brings.
TEST(TextListReader, GivesTheLinesOfTheWholeTextAtEveryReadSize) {
  std::vector<std::string> contents = {
      "",
      "\n",
      "\r\n",
      "a",
      "a\r",
      "a\r\nb\r\n",
      "a\nb",
      "a\r\n\r\n\nb\n",
      "a\rb\n",
      "\r\r\n\n",
      std::string(200, 'x') + "\r\n" + std::string(70000, 'y') + "\ntail",
  };
  // A fixed seed produces the same contents in each run, so a failure can be repeated.
  std::mt19937 random(5);
  // CR and LF also occur singly, so endings arise from neighbouring pieces. The zero byte is built
  // by length because the literal "\0" would convert to an empty string.
  const std::string pieces[] = {"a", "b", "\r", "\n", "\r\n", "\xe9", std::string(1, '\0')};
  for (int n = 0; n < 50; ++n) {
    std::string content;
    for (int i = static_cast<int>(random() % 40); i > 0; --i) content += pieces[random() % 7];
    contents.push_back(content);
  }
  TempFolder folder;
  const std::string path = folder.file("list.txt");
  for (const std::string& content : contents) {
    writeBytes(path, content);
    for (const std::size_t readSize : kReadSizes) {
      ASSERT_EQ(textsOf(readAll(path, readSize)), parseTextList(content))
          << ::testing::PrintToString(content) << " read " << readSize;
    }
  }
}

TEST(TextListReader, NumbersLinesAsAnEditorWouldEmptyOnesIncluded) {
  TempFolder folder;
  const std::string path = folder.file("list.txt");
  writeBytes(path, "a\r\n\r\n\nb\nc");
  for (const std::size_t readSize : kReadSizes) {
    EXPECT_EQ(readAll(path, readSize), (std::vector<NumberedLine>{{1, "a"}, {4, "b"}, {5, "c"}}))
        << readSize;
  }
}

TEST(TextListReader, FailuresNameTheFileAndTheSystemsReason) {
  TempFolder folder;
  const std::string missing = folder.file("none.txt");
  try {
    TextListReader reader(missing);
    FAIL() << "opened a missing file";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()), "Cannot open file " + missing);
    EXPECT_EQ(failure.path(), missing);
    EXPECT_EQ(failure.errorNumber(), ENOENT);
  }
  // A folder opens but cannot be read.
  TextListReader reader(folder.path());
  std::string line;
  try {
    // The reader above is built outside the try block, so the folder must pass the open and fail
    // at this first read.
    reader.next(line);
    FAIL() << "read a folder";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()), "Stream read error");
    EXPECT_EQ(failure.path(), folder.path());
    EXPECT_EQ(failure.errorNumber(), EISDIR);
  }
}

}  // namespace
}  // namespace tamberlin
