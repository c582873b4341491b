/*
 * Runs shell commands for the tests, collecting what they print, and keeps the files of one test
 * process together in a scratch folder. That folder is made at the first request and removed at
 * exit; named folders and self-removing ones are made inside it. Each run empties and reuses the
 * same folder for its stderr, so runs within a process must follow one another.
 */
#include "tests/support/program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test {

ProgramResult runGame(const std::string& args) { return runShell(std::string(GW_GAME_BINARY) + " " + args); }

ProgramResult runShell(const std::string& command) {
  std::filesystem::path err = freshFolder("program-err") / "stderr";
  // The parentheses make the redirection cover the whole command: with "a; b" the stderr of both
  // goes to the file. Stdout alone comes through the pipe.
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

namespace {
std::filesystem::path scratch;
pid_t scratchOwner = 0;
// Only the process that made it: a forked child that exits leaves its parent's folder alone.
void removeScratch() {
  std::error_code ec;
  if (getpid() == scratchOwner) std::filesystem::remove_all(scratch, ec);
}
}  // namespace

const std::filesystem::path& scratchFolder() {
  if (scratch.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gw-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `tmpl` then holds the real name.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a folder under " + tmpl);
    scratch = tmpl;
    scratchOwner = getpid();
    std::atexit(removeScratch);
  }
  return scratch;
}

TempFolder::TempFolder() {
  std::string tmpl = (scratchFolder() / "folder-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a folder under " + tmpl);
  path_ = tmpl;
}

// A test may have made a folder in it read-only: each is opened up before it is walked into.
TempFolder::~TempFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The top folder comes first, since the walk has to open it. Errors go to `ec`, as a destructor
  // must not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::filesystem::path freshFolder(const std::string& name) {
  auto dir = scratchFolder() / name;
  // A second call with the same name discards what the first one's user left there.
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
