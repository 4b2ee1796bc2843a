/*
 * Gives a test its own folder and byte-exact reading and writing of files, so that tests can
 * compare both the content of a file and the full set of names left beside it.
 */
#pragma once
// A fresh folder below the system's temporary folder for one test, removed with
// everything in it when the test ends.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tamberlin::testing {

class TempFolder {
 public:
  TempFolder() {
    // The process id separates test programs running at once, and the counter separates folders
    // within one program; being atomic, it also works across threads.
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tamberlin-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // Process ids are reused, so a folder from an earlier run that ended abruptly may have this
    // name, and its files would show up in names().
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // A destructor must not throw, so the calls below take an error code, which is then dropped.
    std::error_code ignored;
    // A test may have taken rights from the folder, and deleting its entries needs write and
    // search permission on it.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the first object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string path() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

  // The names in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      result.push_back(entry.path().filename().string());
    }
    std::sort(result.begin(), result.end());
    return result;
  }

 private:
  std::filesystem::path path_;
};

inline std::string readBytes(const std::string& path) {
  // Binary mode keeps CR LF as it is. A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  // The unnamed stream is closed at the end of the statement, so the bytes can be read by the next
  // one.
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tamberlin::testing
