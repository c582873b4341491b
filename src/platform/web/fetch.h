// The browser's fetch as the web facilities use it (src/platform/web/platform_web.js): start a
// request, look once a frame whether it ended, take its answer.
#pragma once

#include <string>

namespace platform::web {

struct FetchResult {
  enum class State { Running, Answered, Failed } state = State::Running;
  long status = 0;     // Answered
  std::string body;    // Answered
  std::string error;   // Failed
};

// Starts a GET (an empty body) or a POST of `body` as `contentType`, given `timeoutSeconds` in
// all and refused past `maxBytes` of answer. Returns the request's id.
int startFetch(const std::string& url, const std::string& body, const std::string& contentType,
               double timeoutSeconds, size_t maxBytes);
// The request's state; once it has ended, its outcome, and the id is no longer valid.
FetchResult takeFetch(int id);

}  // namespace platform::web
