/*
 * Starts the harvest program as a child process and hands back its exit status and both output
 * streams. A run builds the argument and environment arrays, points the child's standard streams
 * at files, waits for it to end and then reads those files into the result. Using files instead of
 * pipes means the child cannot block on a full pipe while the parent waits. The capture folder is
 * deleted when the run returns, so its files have to be read before that.
 */
#include "harvest_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace tamberlin::cli::testing {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "tamberlin-cli-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs the string's own writable buffer,
  // and the pattern is the real path only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The overload with an error code does not throw; an exception leaving a destructor would end
  // the test process.
  fs::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
  fs::path file = path_ / name;
  // The unnamed stream is closed at the end of this statement, so the bytes are in the file before
  // a child can open it. Existing content is replaced.
  std::ofstream(file, std::ios::binary) << bytes;
  return file.string();
}

std::vector<std::string> TempFolder::names() const {
  std::vector<std::string> result;
  for (const auto& entry : fs::directory_iterator(path_)) {
    result.push_back(entry.path().filename().string());
  }
  // Directory iteration has no guaranteed order, and tests compare the result with a fixed list.
  std::sort(result.begin(), result.end());
  return result;
}

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string crlfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

namespace {

// The inherited environment without the locale variables, then LC_ALL=C: the
// collation is the root one whatever the machine's locale is.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> env;
  for (char** var = environ; *var != nullptr; ++var) {
    std::string_view text = *var;
    // The equals sign keeps the test to LANG itself, so LANGUAGE is passed on.
    if (!text.starts_with("LC_") && !text.starts_with("LANG=")) env.emplace_back(text);
  }
  env.emplace_back("LC_ALL=C");
  return env;
}

// The pointers lead into the strings' own buffers, so the vector must outlive the result and stay
// unchanged. The closing null marks the end of the array for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace

HarvestResult runHarvest(const std::vector<std::string>& args, const fs::path& workingDir,
                         const std::string& stdoutPath, const std::string& stdinPath) {
  TempFolder captures;
  const std::string outPath = stdoutPath.empty() ? (captures / "stdout").string() : stdoutPath;
  const std::string errPath = (captures / "stderr").string();

  std::vector<std::string> argv{TAMBERLIN_HARVEST};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = childEnvironment();
  std::vector<char*> argvPointers = pointers(argv);
  std::vector<char*> envPointers = pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, stdinPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The actions run in the order they were added. The files are opened before the folder changes,
  // so a relative stdoutPath or stdinPath is resolved against the test's folder, not workingDir.
  posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  pid_t pid = 0;
  int spawnError = posix_spawn(&pid, argvPointers[0], &actions, nullptr, argvPointers.data(),
                               envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself and does not report through errno.
  if (spawnError != 0) throw std::runtime_error("cannot start " + argv[0]);

  int status = 0;
  // A signal can interrupt the wait before the child has ended, so the call is repeated in that
  // case.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  HarvestResult result;
  // Death by signal is mapped above 128 as shells do, so signal 9 gives 137 and is not mistaken
  // for the statuses 0, 1 and 2 that the tests expect.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (stdoutPath.empty()) result.out = readBytes(outPath);
  result.err = readBytes(errPath);
  return result;
}

}  // namespace tamberlin::cli::testing
