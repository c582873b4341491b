// What the HTTP and mail facilities share about libcurl: the library, opened at the first
// transfer, and how a handle is told whom to trust.
#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

// libcurl's calls the game makes. The library is opened at the first transfer, not linked: a
// run that never talks to a server (offline, no addresses set) never maps libcurl and the TLS,
// Kerberos and LDAP libraries under it, about 8 MB of resident memory.
struct Curl {
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  CURL* (*easy_init)();
  CURLcode (*easy_perform)(CURL*);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_cleanup)(CURLM*);
  const char* (*multi_strerror)(CURLMcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

// libcurl, opened and started (curl_global_init) the first time; nullptr, logged once, where the
// library or one of its calls is missing. Safe from any thread.
const Curl* curl();

// Checks the peer's certificate and host name; `caFile` (the http.ca_file setting), when set,
// is the only set of roots trusted, so a test CA neither adds to nor falls back on the system's.
void setTrust(const Curl& c, CURL* easy, const std::string& caFile);

}  // namespace platform
