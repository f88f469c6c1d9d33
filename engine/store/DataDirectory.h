// Where the game keeps its per-user files (the progress store among them): the platform's per-user data
// folder, or the folder given with --data-dir. The folder is created on first use.
#pragma once

#include <string>
#include <vector>

namespace engine {

// The data folder, ending in a path separator: `chosen` (the --data-dir option) when it is not empty, else
// SDL's per-user folder for the game; if the platform gives none, the working folder is used. A folder that
// cannot be created is logged as an error (the store then keeps progress in memory).
std::string dataDirectory(const std::string& chosen = {});
// The progress store's file: dataDirectory(chosen) + "progress.db".
std::string defaultStorePath(const std::string& chosen = {});
// The player's settings, a file apart from the progress.
std::string settingsStorePath(const std::string& chosen = {});
// The purchase records' file (PurchaseRecords.h): dataDirectory(chosen) + "purchases.db".
std::string purchaseRecordsPath(const std::string& chosen = {});
// The local purchase service's memory of purchases still to be completed: dataDirectory(chosen) +
// "local-store.db" (the desktop's stand-in for what a phone store keeps on its side).
std::string localStorePath(const std::string& chosen = {});
// Every store file the game keeps in the data folder: the four above.
std::vector<std::string> storeFilePaths(const std::string& chosen = {});

}  // namespace engine
