// HTTP GETs through the browser's fetch: the browser checks certificates and host names (the
// http.ca_file setting has no meaning here) and the page's origin rules apply, so a server the
// page reads from must allow it (CORS). Same outcomes as the desktop: a network failure, or an
// answer with its status and body. http.timeout_s bounds each request in real time.
#pragma once

#include <memory>
#include <vector>

#include "src/platform/http.h"

namespace platform {

class FetchHttp final : public Http {
 public:
  HttpHandle get(std::string url) override;
  HttpHandle getPicture(std::string url) override;
  void poll() override;
  bool busy() const override { return !transfers_.empty(); }

 private:
  struct Transfer {
    int id;
    std::shared_ptr<HttpRequest> request;
  };
  HttpHandle start(std::string url, HttpKind kind);

  std::vector<Transfer> transfers_;
};

}  // namespace platform
