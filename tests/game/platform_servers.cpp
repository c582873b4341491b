/*
 * Starts real HTTPS and SMTP servers as child processes and holds loopback ports, for tests that
 * use the network. Certificates come first: a script is run to its end through runProgram, and the
 * server constructors hand the resulting paths on as arguments. ServerProcess then spawns a server
 * with pipes on its stdin and stdout and blocks until a READY line gives the port, so a
 * constructed server can be connected to. What an SMTP server took is read back from files in its
 * output folder, not over a connection.
 */
#include "tests/game/platform_servers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/app/settings.h"
#include "src/platform/game_settings.h"

extern char** environ;

namespace platform_test {

namespace {

// Debian's interpreter, which sees the python3-aiosmtpd package whatever python3 PATH finds.
constexpr const char* kPython = "/usr/bin/python3";
// Far beyond what starting a server takes; only a broken set-up gets near it.
constexpr int kStartTimeoutMs = 30000;

fs::path script(std::string_view name) { return fs::path(GW_SOURCE_DIR) / "scripts/test-servers" / name; }

// The result points into the strings of `args`, so `args` must outlive it and stay unchanged until
// the spawn call is done. The closing null is how exec finds the end of the list.
std::vector<char*> argvOf(std::vector<std::string>& args) {
  std::vector<char*> out;
  for (std::string& a : args) out.push_back(a.data());
  out.push_back(nullptr);
  return out;
}

std::string joined(const std::vector<std::string>& argv) {
  std::string out;
  for (const std::string& a : argv) out += (out.empty() ? "" : " ") + a;
  return out;
}

}  // namespace

TestSettings::TestSettings() {
  // Declared before anything else, so that set() finds the game's keys.
  declareGameSettings();
  eng::Settings::get().resetValues();
}

TestSettings::~TestSettings() { eng::Settings::get().resetValues(); }

void TestSettings::set(std::string_view key, std::string value) {
  if (!eng::Settings::get().set(key, std::move(value)))
    throw std::invalid_argument("no such setting: " + std::string(key));
}

int runProgram(const std::vector<std::string>& argv) {
  std::vector<std::string> args = argv;
  std::vector<char*> cargv = argvOf(args);
  pid_t pid;
  if (posix_spawnp(&pid, cargv[0], nullptr, nullptr, cargv.data(), environ) != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait. Without the retry, status would still be 0, which reads as a
  // clean exit with code 0.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program ended by a signal gives -1, the same as one that could not be started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TestCerts makeTestCerts(const fs::path& folder, const std::vector<std::string>& extra) {
  std::vector<std::string> argv = {kPython, script("make_test_ca.py").string(), folder.string(),
                                   "--cert", "server=localhost,127.0.0.1"};
  // Each extra certificate needs a --cert of its own, e.g. "other=example.test" becomes the two
  // arguments "--cert" and "other=example.test".
  for (const std::string& e : extra) {
    argv.push_back("--cert");
    argv.push_back(e);
  }
  if (runProgram(argv) != 0) throw std::runtime_error("cannot make test certificates: " + joined(argv));
  return TestCerts{folder};
}

// ---------------------------------------------------------------------------------------------
// Server processes

ServerProcess::ServerProcess(const std::vector<std::string>& argv) {
  // Close-on-exec everywhere: only the dup2'd copies reach this child, and no later child (a
  // second server) holds this one's stdin open, which would keep it alive past our end.
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads one pipe as its stdin and writes the other as its stdout; the parent keeps the
  // opposite ends. Its stderr is left as it is.
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<std::string> args = argv;
  std::vector<char*> cargv = argvOf(args);
  // posix_spawn returns the error number itself, hence strerror(err) below and not errno. Unlike
  // posix_spawnp it does not search PATH.
  int err = posix_spawn(&pid_, cargv[0], &actions, nullptr, cargv.data(), environ);
  // The parent gives up the child's pipe ends right after this. If it kept out[1] open, the read
  // loop would not see end of stream when the server dies and would sit out the whole timeout.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  stdinFd_ = in[1];
  stdoutFd_ = out[0];
  if (err != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + joined(argv) + ": " + std::strerror(err));
  }

  std::string line;
  // One deadline for the whole wait: output that trickles in without a newline does not extend it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  // A pipe keeps no message borders, so the READY line may arrive in pieces and is collected up to
  // its newline.
  while (line.find('\n') == std::string::npos) {
    int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    pollfd p{stdoutFd_, POLLIN, 0};
    if (left <= 0 || ::poll(&p, 1, left) <= 0) break;
    char buf[256];
    ssize_t n = ::read(stdoutFd_, buf, sizeof buf);
    if (n <= 0) break;  // the server died; its stderr is in the test output
    line.append(buf, size_t(n));
  }
  // rfind from position 0 is a "starts with" test. For "READY 40123\n" the 6 characters of "READY
  // " are skipped and atoi stops at the newline, giving 40123. Other output leaves port_ at 0,
  // which the next check turns into an exception.
  if (line.rfind("READY ", 0) == 0) port_ = std::atoi(line.c_str() + 6);
  if (port_ <= 0) {
    stop();  // the constructor throws, so the destructor will not run
    throw std::runtime_error("test server did not start: " + joined(argv) + " said \"" + line + "\"");
  }
}

ServerProcess::~ServerProcess() { stop(); }

// Ends the child, reaps it so that no zombie stays, then closes the pipes. Each member goes back
// to -1, so a second call does nothing.
void ServerProcess::stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
  if (stdinFd_ >= 0) ::close(stdinFd_);
  if (stdoutFd_ >= 0) ::close(stdoutFd_);
  stdinFd_ = stdoutFd_ = -1;
}

HttpsServer::HttpsServer(const TestCerts& certs, std::string_view certName, const nlohmann::json& routes,
                         const fs::path& workFolder) {
  // Named after the certificate, so servers with different certificates can share a work folder.
  fs::path routesFile = workFolder / ("routes-" + std::string(certName) + ".json");
  // The temporary stream is destroyed at the end of this statement, so the routes are flushed and
  // closed before the server starts.
  std::ofstream(routesFile) << routes.dump();
  process_ = std::make_unique<ServerProcess>(std::vector<std::string>{
      kPython, script("https_server.py").string(), "--cert", certs.cert(certName).string(), "--key",
      certs.key(certName).string(), "--routes", routesFile.string()});
}

// `path` is appended as it stands and so has to begin with a slash.
std::string HttpsServer::url(std::string_view path) const {
  return "https://localhost:" + std::to_string(port()) + std::string(path);
}

SmtpServer::SmtpServer(const TestCerts& certs, const std::string& user, const std::string& password,
                       const fs::path& outFolder, const SmtpFaults& faults)
    : out_(outFolder) {
  // Made here because messages() iterates over this folder, which throws if it does not exist.
  fs::create_directories(out_);
  // Indexed by SmtpFaults::StartTls, so the order must match the enum: Refused is 2 and gives
  // "refused".
  static constexpr const char* kStartTls[] = {"offered", "absent", "refused"};
  process_ = std::make_unique<ServerProcess>(std::vector<std::string>{
      kPython, script("smtp_server.py").string(), "--cert", certs.cert("server").string(), "--key",
      certs.key("server").string(), "--user", user, "--password", password, "--out", out_.string(), "--starttls",
      kStartTls[int(faults.starttls)], "--delay-s", std::to_string(faults.delaySeconds)});
}

// Counts the non-empty lines. With no file yet the stream fails to open, the loop does not run and
// the answer is 0.
int SmtpServer::loginAttempts() const {
  std::ifstream in(out_ / "auth-attempts.txt");
  int n = 0;
  for (std::string line; std::getline(in, line);) n += !line.empty();
  return n;
}

std::vector<nlohmann::json> SmtpServer::messages() const {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(out_))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // A directory is walked in no particular order; the oldest-first promise rests on file names
  // that sort by arrival.
  std::sort(files.begin(), files.end());
  std::vector<nlohmann::json> out;
  for (const fs::path& f : files) {
    std::ifstream in(f);
    out.push_back(nlohmann::json::parse(in));
  }
  return out;
}

bool SmtpServer::waitForMessages(size_t count, double maxSeconds) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  // Counted before the clock is looked at, so mails already there give true even with maxSeconds
  // 0. Each round reads and parses the whole folder again.
  while (messages().size() < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// A bound socket that never listens: the kernel answers connections to it with a reset.
namespace {
// A TCP socket bound to a loopback port the system picks, listening if asked; throws if it cannot.
int bindLoopback(bool listen, int* port) {
  // Only the listener is non-blocking: connected() accepts until nothing is left, and a blocking
  // socket would hang there.
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (listen ? SOCK_NONBLOCK : 0), 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // The port in `a` is still 0, which lets the system choose; getsockname then fills in the one it
  // chose.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || (listen && ::listen(fd, 16) != 0) ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("cannot take a loopback port");
  }
  *port = ntohs(a.sin_port);
  return fd;
}
}  // namespace

RefusingPort::RefusingPort() { fd_ = bindLoopback(false, &port_); }

RefusingPort::~RefusingPort() {
  if (fd_ >= 0) ::close(fd_);
}

ListeningPort::ListeningPort() { fd_ = bindLoopback(true, &port_); }

ListeningPort::~ListeningPort() {
  if (fd_ >= 0) ::close(fd_);
}

// Empties the backlog on each call. An accepted connection is gone from it afterwards, so seen_
// carries the answer over to later calls.
bool ListeningPort::connected() {
  // The kernel completes a client's handshake on its own: a connection waits in the backlog
  // whether or not anyone accepts it.
  for (int c; (c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
    ::close(c);
    seen_ = true;
  }
  return seen_;
}

}  // namespace platform_test
