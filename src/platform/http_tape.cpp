/*
 * Records how requests end and replays those endings by frame. The recorder numbers requests as
 * they are made and tapes them once done; the player uses that number as an index into its own
 * requests.
 */
#include "src/platform/http_tape.h"

namespace platform {

HttpHandle HttpRecorder::keep(HttpHandle h) {
  open_.emplace_back(made_++, h);
  return h;
}

void HttpRecorder::poll() {
  real_.poll();
  for (auto it = open_.begin(); it != open_.end();) {
    const HttpRequest& r = *it->second;
    if (!r.done()) {
      ++it;
      continue;
    }
    tape_.push_back({frame_(), it->first, r.failed(), r.status(), r.failed() ? r.error() : r.body()});
    it = open_.erase(it);
  }
}

HttpHandle HttpPlayer::make(std::string url, HttpKind kind) {
  auto r = std::make_shared<HttpRequest>(std::move(url), kind);
  made_.push_back(r);
  return r;
}

void HttpPlayer::poll() {
  played_.resize(tape_.size());
  uint64_t now = frame_();
  for (size_t i = 0; i < tape_.size(); ++i) {
    const HttpTapeEntry& e = tape_[i];
    // An entry whose frame has passed stays due: taped for frame 10, it answers a request made at
    // frame 12 on the next poll.
    if (played_[i] || e.frame > now || e.request < 0 || size_t(e.request) >= made_.size()) continue;
    played_[i] = true;
    HttpRequest& r = *made_[size_t(e.request)];
    if (r.done()) continue;
    if (e.failed)
      r.fail(e.body);
    else
      r.answer(e.status, e.body);
    logOutcome(r);
  }
}

}  // namespace platform
