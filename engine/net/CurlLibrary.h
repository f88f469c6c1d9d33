// CurlLibrary: libcurl's functions, looked up when the first request is made instead of being linked.
// Linked, libcurl brings two dozen libraries (TLS, Kerberos, LDAP, SSH, IDN and more) that the dynamic
// loader maps and relocates before main, ahead of a first frame that never needs them.
#pragma once

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace engine {

struct CurlLibrary {
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_escape) easy_escape = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_free) free = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

  // The library, opened and initialised on the first call and kept for the rest of the process; null
  // when it cannot be opened or lacks a function (logged once, with what to install).
  static const CurlLibrary* get();
};

}  // namespace engine
