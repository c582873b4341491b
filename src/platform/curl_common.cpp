#include "src/platform/curl_common.h"

#include <mutex>

namespace platform {

void ensureCurlReady() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void setTrust(CURL* easy, const std::string& caFile) {
  // These are libcurl's defaults; set anyway so that no later change of default can loosen them.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) {
    curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);  // else the system folder still counts
  }
}

}  // namespace platform
