// What the HTTP and mail facilities share about libcurl: its one-time start-up and how a handle
// is told whom to trust.
#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

// Runs curl_global_init once, before the first handle of the process is made.
void ensureCurlReady();

// Checks the peer's certificate and host name; `caFile` (the http.ca_file setting), when set,
// is the only set of roots trusted, so a test CA neither adds to nor falls back on the system's.
void setTrust(CURL* easy, const std::string& caFile);

}  // namespace platform
