#include "src/platform/web/fetch_http.h"

#include "engine/app/settings.h"
#include "src/platform/web/fetch.h"

namespace platform {

HttpHandle FetchHttp::get(std::string url) { return start(std::move(url), HttpKind::Text); }
HttpHandle FetchHttp::getPicture(std::string url) { return start(std::move(url), HttpKind::Picture); }

HttpHandle FetchHttp::start(std::string url, HttpKind kind) {
  auto request = std::make_shared<HttpRequest>(url, kind);
  // Also: the browser would read any other text as an address on the page's own server.
  if (const char* why = refusal(url)) {
    request->fail(why);
    logOutcome(*request);
    return request;
  }
  double timeout = eng::Settings::get().floatValue("http.timeout_s");
  transfers_.push_back({web::startFetch(url, {}, {}, timeout, kMaxBody), request});
  return request;
}

void FetchHttp::poll() {
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    // Once this reports an end the id is gone, so the entry must be erased in the same pass and
    // not asked about again.
    web::FetchResult r = web::takeFetch(it->id);
    if (r.state == web::FetchResult::State::Running) {
      ++it;
      continue;
    }
    if (r.state == web::FetchResult::State::Answered)
      it->request->answer(r.status, std::move(r.body));
    else
      it->request->fail(std::move(r.error));
    logOutcome(*it->request);
    it = transfers_.erase(it);
  }
}

}  // namespace platform
