/*
 * Opens libcurl while the program runs, fills one table of function pointers from it and shares
 * that table between users by counting them. acquire opens the library if it is closed and adds a
 * user; release takes one away and, after the last, shuts curl down, unloads the library and
 * clears the table. Both work on one process-wide state under its mutex. A pointer from the table
 * may be called only between a user's acquire and its release.
 */
#include "engine/net/CurlLibrary.h"

#include <SDL.h>

#include <mutex>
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

struct Opened {
  std::mutex mutex;
  CurlLibrary curl;
  void* library = nullptr;
  int users = 0;
  bool keepOpen = false;
  // Opening failed once: logged then, not tried again.
  bool failed = false;
};

Opened& opened() {
  static Opened state;
  return state;
}

// The caller holds the mutex. On failure state.library stays null and the table is all null.
bool open(Opened& state) {
  void* library = nullptr;
  for (const char* name : kNames)
    if ((library = SDL_LoadObject(name))) break;
  if (!library) {
    log::error(std::string("libcurl could not be opened (") + SDL_GetError() +
               "), so no web request can be made; install libcurl4 (Debian: apt-get install libcurl4)");
    return false;
  }
  CurlLibrary& curl = state.curl;
  decltype(&curl_global_init) globalInit = nullptr;
  // The chain stops at the first missing name, and globalInit runs only once every function is
  // found.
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
      find(library, "curl_multi_cleanup", curl.multi_cleanup) &&
      find(library, "curl_global_cleanup", curl.global_cleanup);
  if (!whole || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    log::error("libcurl was opened but " +
               std::string(whole ? "could not start" : "lacks a function the game uses") +
               ", so no web request can be made; install a libcurl4 of version 7.85 or later");
    SDL_UnloadObject(library);
    // The pointers found so far lead into the library just unloaded.
    curl = CurlLibrary();
    return false;
  }
  state.library = library;
  return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::acquire() {
  Opened& state = opened();
  std::lock_guard lock(state.mutex);
  if (!state.library) {
    if (state.failed) return nullptr;
    if (!open(state)) {
      state.failed = true;
      return nullptr;
    }
  }
  ++state.users;
  return &state.curl;
}

void CurlLibrary::release(bool keepOpen) {
  Opened& state = opened();
  std::lock_guard lock(state.mutex);
  // Joined in before the count is checked, so the wish of a user who is not the last still holds:
  // of two users, one releasing with true and then one with false leave the library open with
  // users at 0.
  state.keepOpen = state.keepOpen || keepOpen;
  // Testing for 0 first keeps a release without an acquire from taking the count below zero.
  if (state.users == 0 || --state.users > 0 || state.keepOpen) return;
  // No handle of any user is left, so curl's global state can go with the library.
  state.curl.global_cleanup();
  SDL_UnloadObject(state.library);
  state.library = nullptr;
  state.curl = CurlLibrary();
}

bool CurlLibrary::isOpen() {
  Opened& state = opened();
  std::lock_guard lock(state.mutex);
  return state.library != nullptr;
}

}  // namespace engine
