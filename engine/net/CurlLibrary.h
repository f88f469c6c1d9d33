// CurlLibrary: libcurl's functions, looked up when a request is made instead of being linked.
// Linked, libcurl brings two dozen libraries (TLS, Kerberos, LDAP, SSH, IDN and more) that the dynamic
// loader maps and relocates before main, ahead of a first frame that never needs them. Opened, they keep
// about 4 MB resident, so the library is closed again while no client has a request in flight: a sync
// every few minutes does not pay for them in between.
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
  decltype(&curl_global_cleanup) global_cleanup = nullptr;

  // The library for one user, opened and initialised when it is not open; null when it cannot be opened
  // or lacks a function (logged once, with what to install; not tried again). Each non-null acquire is
  // matched by one release.
  static const CurlLibrary* acquire();
  // Ends one user's hold; the last one closes the library, unless keepOpen was ever passed: curl leaves a
  // name lookup it gave up on (a time-out, a handle removed mid-lookup) running on a thread of its own
  // inside the library, so from then on the library stays open for the rest of the process.
  static void release(bool keepOpen);
  // Whether the library is open now (tests).
  static bool isOpen();
};

}  // namespace engine
