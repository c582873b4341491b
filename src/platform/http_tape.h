// The network of a run on tape: what each of the game's requests got and the frame it came in,
// recorded from the real HTTP, and played back without a network so that a replay sees the same
// answers at the same frames. Requests are matched by the order the game made them in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/platform/http.h"

namespace platform {

struct HttpTapeEntry {
  uint64_t frame = 0;   // the frame whose poll finished the request
  int request = 0;      // the request's place in the order the game made them, from 0
  bool failed = false;  // no answer came: `body` holds why
  long status = 0;
  std::string body;
};

// Passes every request to `real` and notes how and when each ended.
class HttpRecorder final : public Http {
 public:
  HttpRecorder(Http& real, std::function<uint64_t()> frame) : real_(real), frame_(std::move(frame)) {}
  HttpHandle get(std::string url) override { return keep(real_.get(std::move(url))); }
  HttpHandle getPicture(std::string url) override { return keep(real_.getPicture(std::move(url))); }
  void poll() override;
  bool busy() const override { return real_.busy(); }
  const std::vector<HttpTapeEntry>& tape() const { return tape_; }

 private:
  HttpHandle keep(HttpHandle h);
  Http& real_;
  std::function<uint64_t()> frame_;
  std::vector<std::pair<int, HttpHandle>> open_;
  int made_ = 0;
  std::vector<HttpTapeEntry> tape_;
};

// Answers each request as the tape says, at the frame the tape says; a request the tape does not
// know stays open (the run has left the recorded path).
class HttpPlayer final : public Http {
 public:
  HttpPlayer(std::vector<HttpTapeEntry> tape, std::function<uint64_t()> frame)
      : tape_(std::move(tape)), frame_(std::move(frame)) {}
  HttpHandle get(std::string url) override { return make(std::move(url), HttpKind::Text); }
  HttpHandle getPicture(std::string url) override { return make(std::move(url), HttpKind::Picture); }
  void poll() override;

 private:
  HttpHandle make(std::string url, HttpKind kind);
  std::vector<HttpTapeEntry> tape_;
  std::function<uint64_t()> frame_;
  std::vector<std::shared_ptr<HttpRequest>> made_;
  std::vector<bool> played_;
};

}  // namespace platform
