// Real servers on loopback for tests that talk to the network: an HTTPS server and an SMTP
// server (scripts/test-servers), each started by the test itself as a child process on a port the
// system picks, with certificates from a CA made for the test. Nothing needs to be running
// beforehand, and a server ends with its object (or with the test process, if that dies).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/program.h"

namespace platform_test {

namespace fs = std::filesystem;

using test::TempFolder;

// Declares the game's settings; every setting is at its default from the start of the test to
// its end, whatever the tests before it set.
class TestSettings {
 public:
  TestSettings();
  ~TestSettings();
  // Sets a declared setting; throws on an unknown key so a typo cannot pass silently.
  void set(std::string_view key, std::string value);
};

// A CA made for the test and server certificates it signed.
struct TestCerts {
  fs::path folder;
  fs::path ca() const { return folder / "ca.pem"; }  // for http.ca_file
  fs::path cert(std::string_view name) const { return folder / (std::string(name) + ".pem"); }
  fs::path key(std::string_view name) const { return folder / (std::string(name) + ".key"); }
};

// Makes a CA into `folder` with a certificate "server" for localhost and 127.0.0.1, and one
// more per `extra` entry "NAME=HOST,HOST". Throws if openssl fails.
TestCerts makeTestCerts(const fs::path& folder, const std::vector<std::string>& extra = {});

// A program run without a shell; waits for it and returns its exit code (-1 if it did not run).
int runProgram(const std::vector<std::string>& argv);

// A child process that prints "READY <port>" once it listens. Throws if it does not.
class ServerProcess {
 public:
  explicit ServerProcess(const std::vector<std::string>& argv);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  int port() const { return port_; }

 private:
  void stop();

  pid_t pid_ = -1;
  int stdinFd_ = -1;   // closing it tells the server to exit
  int stdoutFd_ = -1;
  int port_ = 0;
};

// scripts/test-servers/https_server.py presenting certificate `certName` of `certs`.
// `routes` maps paths to answers: {"/x": {"status": 500, "body": "...", "delay_s": 1,
// "hang": true, "body_file": "/path", "content_type": "image/png"}}.
class HttpsServer {
 public:
  HttpsServer(const TestCerts& certs, std::string_view certName, const nlohmann::json& routes,
              const fs::path& workFolder);
  int port() const { return process_->port(); }
  // "https://localhost:PORT" + path.
  std::string url(std::string_view path) const;

 private:
  std::unique_ptr<ServerProcess> process_;
};

// How a test's SMTP server misbehaves; the default is a strict, healthy one.
struct SmtpFaults {
  enum class StartTls { Offered, Absent, Refused };
  StartTls starttls = StartTls::Offered;  // Absent: none offered, and a login taken in the clear
  double delaySeconds = 0;                // before the first answer to EHLO: a slow server
};

// scripts/test-servers/smtp_server.py: STARTTLS and a login as `user` with `password` required;
// keeps every mail it takes as a JSON file in `outFolder`.
class SmtpServer {
 public:
  SmtpServer(const TestCerts& certs, const std::string& user, const std::string& password, const fs::path& outFolder,
             const SmtpFaults& faults = {});
  // How many AUTH commands reached the server, successful or not.
  int loginAttempts() const;
  int port() const { return process_->port(); }
  // The mails taken so far, oldest first: {"mail_from", "rcpt_tos", "login", "raw", "headers"
  // ([name, value] pairs), "subject", "body" (as a mail parser reads them, "\n" line ends)}.
  std::vector<nlohmann::json> messages() const;
  // Waits until at least `count` mails have arrived; false if they did not within `maxSeconds`.
  bool waitForMessages(size_t count, double maxSeconds) const;

 private:
  fs::path out_;
  std::unique_ptr<ServerProcess> process_;
};

// A loopback port nobody listens on, reserved while the object lives: connecting is refused.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A plain TCP listener on loopback that never answers: tells whether anything connected to it.
class ListeningPort {
 public:
  ListeningPort();
  ~ListeningPort();
  ListeningPort(const ListeningPort&) = delete;
  ListeningPort& operator=(const ListeningPort&) = delete;
  int port() const { return port_; }
  // True once a connection has come in, taken or still waiting in the backlog.
  bool connected();

 private:
  int fd_ = -1;
  int port_ = 0;
  bool seen_ = false;
};

}  // namespace platform_test
