/*
 * Settles on one folder and derives each store's path from it. Every path function goes through
 * dataDirectory(), so asking for a path also tries to create the folder.
 */
#include "engine/store/DataDirectory.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string withSeparator(std::string dir) {
  // "saves" becomes "saves/" and "saves/" stays as it is; an empty name stays empty rather than
  // becoming the root.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

std::string dataDirectory(const std::string& chosen) {
  std::string dir;
  if (!chosen.empty()) {
    dir = withSeparator(chosen);
  } else if (char* pref = SDL_GetPrefPath("huruf", "huruf")) {
    dir = pref;
    // SDL allocated this string for the caller, so it is freed once dir holds a copy.
    SDL_free(pref);
  } else {
    log::error(std::string("The per-user data folder is not known (") + SDL_GetError() +
               "); saving in the working folder instead. Start the game with --data-dir <folder> to choose one.");
    return "./";
  }
  // With an error code, a failure is logged rather than thrown, and the path is still returned; a
  // folder that already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec)
    log::error("The data folder '" + dir + "' could not be created (" + ec.message() +
               "). Check its parent's permissions, or start the game with --data-dir <folder>.");
  return dir;
}

std::string defaultStorePath(const std::string& chosen) { return dataDirectory(chosen) + "progress.db"; }

std::string settingsStorePath(const std::string& chosen) { return dataDirectory(chosen) + "settings.db"; }

std::string purchaseRecordsPath(const std::string& chosen) { return dataDirectory(chosen) + "purchases.db"; }

std::string localStorePath(const std::string& chosen) { return dataDirectory(chosen) + "local-store.db"; }

// Each of the four calls resolves the folder again, repeating any error it logs.
std::vector<std::string> storeFilePaths(const std::string& chosen) {
  return {defaultStorePath(chosen), settingsStorePath(chosen), purchaseRecordsPath(chosen),
          localStorePath(chosen)};
}

}  // namespace engine
