/*
 * Runs commands through the shell with popen, reading stdout from the pipe and stderr from a file
 * in a per-process temporary folder.
 */
#include "tests/support/program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace test {

ProgramResult runGame(const std::string& args) { return runShell(std::string(GW_GAME_BINARY) + " " + args); }

ProgramResult runShell(const std::string& command) {
  std::filesystem::path err = freshFolder("program-err") / "stderr";
  // The parentheses make the redirect cover the whole command; without them, `a; b` would send
  // only b's stderr to the file.
  std::string cmd = "(" + command + ") 2>" + err.string();
  ProgramResult r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = readFile(err);
  return r;
}

std::filesystem::path freshFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("gw-" + name + "-" + std::to_string(getpid()));
  // The process id does not change, so a second call with the same name deletes what the first one
  // left.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace test
