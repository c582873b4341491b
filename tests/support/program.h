// Runs the game program itself, as a player's shell would, for the tests that go through the
// real binary.
#pragma once

#include <filesystem>
#include <string>

namespace test {

struct ProgramResult {
  int status = -1;  // the exit status, -1 when it did not exit by itself
  std::string out, err;
};

// Runs a shell command and collects its exit status, stdout and stderr.
ProgramResult runShell(const std::string& command);
// Runs the game with `args` (shell words), as runShell does.
ProgramResult runGame(const std::string& args);
// The folder this test process keeps its files in: made under the temporary folder at first use,
// removed with all it holds when the process exits (a failed test too).
const std::filesystem::path& scratchFolder();
// An empty folder of that name in scratchFolder().
std::filesystem::path freshFolder(const std::string& name);

// A new empty folder of its own in scratchFolder(), removed with its contents at the end of its
// scope (read-only ones too).
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
// The whole content of a file ("" when it cannot be read).
std::string readFile(const std::filesystem::path& path);

}  // namespace test
