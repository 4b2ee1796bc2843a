#pragma once
// Runs the built tamberlin-harvest in a folder of its own and captures what it
// printed, plus small file helpers for the fixtures.
#include <filesystem>
#include <string>
#include <vector>

namespace tamberlin::cli::testing {

struct HarvestResult {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes `bytes` to `name` in the folder and answers its full path.
  std::string write(const std::string& name, const std::string& bytes) const;
  // The names in the folder, sorted.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path path_;
};

// Runs the program with `args` in `workingDir`, with the C locale's collation.
// Standard output and error are captured through files in a folder of their own;
// standard output goes to `stdoutPath` instead when one is given (not captured).
// Standard input comes from `stdinPath`.
HarvestResult runHarvest(const std::vector<std::string>& args,
                         const std::filesystem::path& workingDir,
                         const std::string& stdoutPath = {},
                         const std::string& stdinPath = "/dev/null");

std::string readBytes(const std::filesystem::path& path);

// Each line followed by CR LF.
std::string crlfLines(const std::vector<std::string>& lines);

}  // namespace tamberlin::cli::testing
