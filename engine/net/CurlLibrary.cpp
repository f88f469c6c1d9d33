#include "engine/net/CurlLibrary.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The names libcurl goes by on the platforms the desktop build runs on.
constexpr const char* kNames[] = {"libcurl.so.4", "libcurl.so", "libcurl.4.dylib", "libcurl-4.dll",
                                  "libcurl.dll"};

template <class Function>
bool find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return function != nullptr;
}

CurlLibrary* load() {
  void* library = nullptr;
  for (const char* name : kNames)
    if ((library = SDL_LoadObject(name))) break;
  if (!library) {
    log::error(std::string("libcurl could not be opened (") + SDL_GetError() +
               "), so no web request can be made; install libcurl4 (Debian: apt-get install libcurl4)");
    return nullptr;
  }
  static CurlLibrary curl;
  decltype(&curl_global_init) globalInit = nullptr;
  const bool whole =
      find(library, "curl_global_init", globalInit) && find(library, "curl_easy_init", curl.easy_init) &&
      find(library, "curl_easy_setopt", curl.easy_setopt) &&
      find(library, "curl_easy_getinfo", curl.easy_getinfo) &&
      find(library, "curl_easy_cleanup", curl.easy_cleanup) &&
      find(library, "curl_easy_escape", curl.easy_escape) &&
      find(library, "curl_easy_strerror", curl.easy_strerror) && find(library, "curl_free", curl.free) &&
      find(library, "curl_slist_append", curl.slist_append) &&
      find(library, "curl_slist_free_all", curl.slist_free_all) &&
      find(library, "curl_multi_init", curl.multi_init) &&
      find(library, "curl_multi_add_handle", curl.multi_add_handle) &&
      find(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
      find(library, "curl_multi_perform", curl.multi_perform) &&
      find(library, "curl_multi_info_read", curl.multi_info_read) &&
      find(library, "curl_multi_cleanup", curl.multi_cleanup);
  if (!whole || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    log::error("libcurl was opened but " +
               std::string(whole ? "could not start" : "lacks a function the game uses") +
               ", so no web request can be made; install a libcurl4 of version 7.85 or later");
    SDL_UnloadObject(library);
    return nullptr;
  }
  // Kept open for the rest of the process: curl's global state stays with it.
  return &curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
  static CurlLibrary* const curl = load();
  return curl;
}

}  // namespace engine
