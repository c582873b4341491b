/*
 * Runs HTTPS GETs through libcurl's multi interface on the caller's thread. start() builds a
 * Transfer that ties an easy handle to the shared request and the body collected so far, and files
 * it in transfers_ under that handle. poll() drives the transfers, takes each finished one out of
 * the map and settles its request with answer() or fail(), which the caller sees through its own
 * handle. A request that cannot start comes back already failed and never enters the map.
 */
#include <cmath>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "src/platform/curl_common.h"
#include "src/platform/http.h"

namespace platform {

// libcurl keeps raw pointers to this object and its error buffer, so its address must not change
// while the easy handle lives; the map therefore holds it by unique_ptr.
struct CurlHttp::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<HttpRequest> request;
  std::string body;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl()->easy_cleanup(easy);
  }

  static size_t onData(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    // Checked before appending, so a body of exactly kMaxBody bytes still passes. The flag lets
    // poll() tell this abort from other write errors.
    if (t->body.size() + n > kMaxBody) {
      t->tooLarge = true;
      return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
  }
};

CurlHttp::CurlHttp() = default;

CurlHttp::~CurlHttp() {
  // Each easy handle leaves the multi handle before clear() frees it, and the multi handle goes
  // last. Game code may still hold these requests, so they are failed rather than left open.
  for (auto& [easy, t] : transfers_) {
    curl()->multi_remove_handle(multi_, easy);
    t->request->fail("cancelled: the game is shutting down");
  }
  transfers_.clear();
  if (multi_) curl()->multi_cleanup(multi_);
}

HttpHandle CurlHttp::get(std::string url) { return start(std::move(url), HttpKind::Text); }
HttpHandle CurlHttp::getPicture(std::string url) { return start(std::move(url), HttpKind::Picture); }

HttpHandle CurlHttp::start(std::string url, HttpKind kind) {
  auto request = std::make_shared<HttpRequest>(url, kind);
  if (const char* why = refusal(url)) {
    request->fail(why);
    logOutcome(*request);
    return request;
  }
  const eng::Settings& settings = eng::Settings::get();
  double timeout = settings.floatValue("http.timeout_s");
  // Seconds become whole milliseconds, 2.5 giving 2500; zero or a negative setting gives ten
  // seconds.
  long timeoutMs = timeout > 0 ? long(std::lround(timeout * 1000)) : 10000;

  const Curl* c = curl();
  if (c && !multi_) multi_ = c->multi_init();  // at the first request, so a run offline never opens libcurl
  if (!c || !multi_) {
    request->fail("cannot start libcurl");
    logOutcome(*request);
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->easy = c->easy_init();
  CURL* e = t->easy;
  // libcurl copies string options, so url and agent may be destroyed when start() returns.
  c->easy_setopt(e, CURLOPT_URL, url.c_str());
  c->easy_setopt(e, CURLOPT_PRIVATE, t.get());
  c->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
  c->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  c->easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  c->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  c->easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  c->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // HTTPS alone, checked above and again by libcurl; configuration hosts move behind
  // redirects, and a redirect may never drop HTTPS.
  c->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  c->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  c->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  c->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  c->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  std::string agent = settings.value("app.product_name") + " (desktop)";
  c->easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
  setTrust(*c, e, settings.value("http.ca_file"));

  CURLMcode added = c->multi_add_handle(multi_, e);
  // The local Transfer frees its easy handle on this return, and busy() never counts it.
  if (added != CURLM_OK) {
    request->fail(std::string("cannot start: ") + c->multi_strerror(added));
    logOutcome(*request);
    return request;
  }
  transfers_.emplace(e, std::move(t));
  return request;
}

void CurlHttp::poll() {
  if (transfers_.empty()) return;
  const Curl* c = curl();  // opened: a transfer is running
  int stillRunning = 0;
  c->multi_perform(multi_, &stillRunning);
  int queued = 0;
  while (CURLMsg* msg = c->multi_info_read(multi_, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // Both values are copied out now because the message does not survive multi_remove_handle().
    CURL* e = msg->easy_handle;
    CURLcode code = msg->data.result;
    auto it = transfers_.find(e);
    if (it == transfers_.end()) continue;
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    c->multi_remove_handle(multi_, e);

    // Any HTTP status lands here, a 404 as much as a 200.
    if (code == CURLE_OK) {
      long status = 0;
      c->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
      t->request->answer(status, std::move(t->body));
    } else if (t->tooLarge) {
      // The shift turns bytes into megabytes: 32 << 20 reads as 32.
      t->request->fail("the answer is larger than " + std::to_string(kMaxBody >> 20) + " MB");
    } else {
      std::string why = c->easy_strerror(code);
      if (t->error[0]) why += std::string(": ") + t->error;
      t->request->fail(why);
    }
    logOutcome(*t->request);
  }
}

}  // namespace platform
