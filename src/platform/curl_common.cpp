#include "src/platform/curl_common.h"

#include <dlfcn.h>

#include "engine/core/log.h"

namespace platform {

namespace {

// Opens the system's libcurl and finds each call; false when any is missing.
bool open(Curl& c) {
  void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);  // kept open until the process ends
  if (!lib) {
    eng::logWarning(std::string("curl: cannot open libcurl: ") + dlerror());
    return false;
  }
  bool found = true;
  auto find = [&](auto& call, const char* name) {
    call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(lib, name));
    if (!call) eng::logWarning(std::string("curl: libcurl has no ") + name);
    found = found && call;
  };
  find(c.easy_setopt, "curl_easy_setopt");
  find(c.easy_getinfo, "curl_easy_getinfo");
  find(c.easy_init, "curl_easy_init");
  find(c.easy_perform, "curl_easy_perform");
  find(c.easy_cleanup, "curl_easy_cleanup");
  find(c.easy_strerror, "curl_easy_strerror");
  find(c.multi_init, "curl_multi_init");
  find(c.multi_add_handle, "curl_multi_add_handle");
  find(c.multi_remove_handle, "curl_multi_remove_handle");
  find(c.multi_perform, "curl_multi_perform");
  find(c.multi_info_read, "curl_multi_info_read");
  find(c.multi_cleanup, "curl_multi_cleanup");
  find(c.multi_strerror, "curl_multi_strerror");
  find(c.slist_append, "curl_slist_append");
  find(c.slist_free_all, "curl_slist_free_all");
  CURLcode (*globalInit)(long) = nullptr;
  find(globalInit, "curl_global_init");
  return found && globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

}  // namespace

const Curl* curl() {
  static Curl c;
  static const bool opened = open(c);
  return opened ? &c : nullptr;
}

void setTrust(const Curl& c, CURL* easy, const std::string& caFile) {
  // These are libcurl's defaults; set anyway so that no later change of default can loosen them.
  c.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  c.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) {
    c.easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    c.easy_setopt(easy, CURLOPT_CAPATH, nullptr);  // else the system folder still counts
  }
}

}  // namespace platform
