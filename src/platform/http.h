// HTTP GETs for the remote configuration and the promotion picture. A request runs in the
// background and never blocks the frame: the game holds the handle and looks at done() once a
// frame (co_await eng::waitUntil([&] { return req->done(); })). Transfers advance in poll(),
// which the platform frame hook calls every frame (see platform.h).
//
// Two outcomes only: a network failure (no address, connection refused, DNS, TLS, time-out), or
// an HTTP answer with its status and body. A 500 with an error page is an answer, not a failure.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/platform/picture.h"

namespace platform {

enum class HttpKind { Text, Picture };

// One GET. Game code sees it through a shared_ptr<const HttpRequest>; the Http that made it
// fills it in.
class HttpRequest {
 public:
  HttpRequest(std::string url, HttpKind kind) : url_(std::move(url)), kind_(kind) {}

  const std::string& url() const { return url_; }
  HttpKind kind() const { return kind_; }
  // True once the request has either failed or been answered.
  bool done() const { return done_; }
  // True if no HTTP answer came (see error()); status() is 0 then.
  bool failed() const { return done_ && failed_; }
  // Why it failed, or why an answered picture could not be decoded; empty otherwise.
  const std::string& error() const { return error_; }
  // The HTTP status of the answer (200, 404, 500, ...).
  long status() const { return status_; }
  // The answer's body as it came (text, or the picture's bytes).
  const std::string& body() const { return body_; }
  // Picture requests: the decoded picture of a 2xx answer; empty otherwise (error() says why).
  const Picture& picture() const { return picture_; }
  // Wall-clock seconds since the request started, whatever the game's clock does: time-outs
  // count these in every mode.
  double secondsOpen() const;

  // For Http implementations: the server answered. Picture requests decode the body here.
  void answer(long status, std::string body);
  // For Http implementations: no answer will come.
  void fail(std::string error);

 private:
  std::string url_;
  HttpKind kind_;
  bool done_ = false;
  bool failed_ = false;
  std::string error_;
  long status_ = 0;
  std::string body_;
  Picture picture_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

using HttpHandle = std::shared_ptr<const HttpRequest>;

// For Http implementations: the failure of a request for an empty URL (the offline build).
inline constexpr const char* kOffline = "no address set (offline)";
// For Http implementations: the failure of a request for any address but an https:// one.
inline constexpr const char* kNotHttps = "refused: not an HTTPS address";
// True for an https:// address (the scheme in any case): configuration documents, pictures and
// the browser build's mail endpoint are fetched from nothing else.
bool isHttpsAddress(std::string_view url);
// For Http implementations: why a request for `url` is not even started (the offline build's
// empty address, or one that is not HTTPS), or null if it may be. Checked before any connection.
const char* refusal(std::string_view url);
// For Http implementations: the largest answer taken; a bigger one is not a configuration or a
// picture of ours.
inline constexpr size_t kMaxBody = 32u << 20;
// For Http implementations: logs how a finished request ended.
void logOutcome(const HttpRequest& r);

class Http {
 public:
  virtual ~Http() = default;
  // Starts a GET of a text (JSON). An empty URL (the offline build) or one that is not HTTPS
  // fails at once, without a connection.
  virtual HttpHandle get(std::string url) = 0;
  // Starts a GET of a PNG or JPEG picture, decoded when it arrives.
  virtual HttpHandle getPicture(std::string url) = 0;
  // Advances the transfers and finishes the ones that ended; once a frame.
  virtual void poll() = 0;
  // True while a request is waiting for a real server, whose answer comes in real time. Test
  // doubles answer at the next poll and are never busy.
  virtual bool busy() const { return false; }
};

// The desktop's HTTP: libcurl, certificates and host names always checked, settings
// http.timeout_s and http.ca_file read when a request starts.
class CurlHttp final : public Http {
 public:
  CurlHttp();
  ~CurlHttp() override;  // fails the requests still running
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  HttpHandle get(std::string url) override;
  HttpHandle getPicture(std::string url) override;
  void poll() override;
  bool busy() const override { return !transfers_.empty(); }
  // Requests started and not yet finished.
  int running() const { return int(transfers_.size()); }

 private:
  struct Transfer;
  HttpHandle start(std::string url, HttpKind kind);

  void* multi_ = nullptr;                                 // CURLM*, made at the first request
  std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by CURL*
};

}  // namespace platform
