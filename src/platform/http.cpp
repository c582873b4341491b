/*
 * Holds what HTTP implementations share: the address check made before connecting, the two ways a
 * request ends, and the log line for its outcome. An implementation settles a request with
 * answer() or fail() first and calls logOutcome() after, since the log reads the state those leave
 * behind.
 */
#include "src/platform/http.h"

#include <cctype>

#include "engine/core/log.h"

namespace platform {

bool isHttpsAddress(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  return true;
}

const char* refusal(std::string_view url) {
  if (url.empty()) return kOffline;
  if (!isHttpsAddress(url)) return kNotHttps;
  return nullptr;
}

void logOutcome(const HttpRequest& r) {
  if (r.failed())
    eng::logWarning("http: GET " + r.url() + " failed: " + r.error());
  else if (!r.error().empty())
    eng::logWarning("http: GET " + r.url() + " -> " + std::to_string(r.status()) + ": " + r.error());
  else
    eng::logInfo("http: GET " + r.url() + " -> " + std::to_string(r.status()) + " (" +
                 std::to_string(r.body().size()) + " bytes)");
}

// ---------------------------------------------------------------------------------------------
// The request

void HttpRequest::answer(long status, std::string body) {
  status_ = status;
  body_ = std::move(body);
  // A picture request answered with 404 gets an error text but is not failed(), so logOutcome()
  // warns with both status and reason.
  if (kind_ == HttpKind::Picture) {
    if (status_ >= 200 && status_ < 300)
      picture_ = decodePicture(body_, &error_);
    else
      error_ = "no picture: the server answered " + std::to_string(status_);
  }
  done_ = true;
}

double HttpRequest::secondsOpen() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void HttpRequest::fail(std::string error) {
  failed_ = true;
  error_ = std::move(error);
  status_ = 0;
  done_ = true;
}

}  // namespace platform
