/*
 * Passes requests to the browser's script side and brings back their outcome. startFetch() returns
 * an id, and takeFetch() is called with it until the request has ended. The call that reports the
 * end also releases the id, so an outcome can be taken only once.
 */
#include "src/platform/web/fetch.h"

#include <cmath>
#include <cstdlib>

extern "C" {
int gw_fetch_start(const char* url, const char* body, size_t bodyLength, const char* contentType, double timeoutMs,
                   double maxBytes);
int gw_fetch_state(int id);
int gw_fetch_status(int id);
size_t gw_fetch_body_size(int id);
void gw_fetch_copy_body(int id, char* out);
char* gw_fetch_error(int id);
void gw_fetch_forget(int id);
}

namespace platform::web {

int startFetch(const std::string& url, const std::string& body, const std::string& contentType,
               double timeoutSeconds, size_t maxBytes) {
  // 2.5 s gives 2500 ms; zero or less gives 10 s.
  double ms = timeoutSeconds > 0 ? std::round(timeoutSeconds * 1000) : 10000;
  return gw_fetch_start(url.c_str(), body.empty() ? nullptr : body.data(), body.size(), contentType.c_str(), ms,
                        double(maxBytes));
}

FetchResult takeFetch(int id) {
  FetchResult out;
  int state = gw_fetch_state(id);
  // Returns before the forget below, so the id of a running request stays valid.
  if (state == 0) return out;
  if (state == 1) {
    out.state = FetchResult::State::Answered;
    out.status = gw_fetch_status(id);
    out.body.resize(gw_fetch_body_size(id));
    if (!out.body.empty()) gw_fetch_copy_body(id, out.body.data());
  } else {
    out.state = FetchResult::State::Failed;
    char* why = gw_fetch_error(id);
    out.error = why;
    // The error text is heap memory handed over to this side; `out.error` has its own copy by now.
    std::free(why);
  }
  gw_fetch_forget(id);
  return out;
}

}  // namespace platform::web
