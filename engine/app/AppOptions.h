// The game binary's command-line options. They are listed once, in the table of AppOptions.cpp that both
// the parser and appUsage() read: `huruf --help` prints them, and the README shows that text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LocalDate.h"
#include "engine/core/Platform.h"
#include "engine/services/LocalAdOptions.h"
#include "engine/services/LocalStoreOptions.h"

namespace engine {

// Far beyond any script a person or a test writes; stops a run fed an endless file like /dev/zero.
inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

struct AppOptions {
  bool headless = false;
  std::string script;
  std::string dataDir;
  std::optional<RuntimePlatform> platform;
  std::optional<std::uint64_t> seed;
  int screenWidth = 0;  // 0: the default for the mode
  int screenHeight = 0;
  SafeInsets safeArea;
  std::string assets;
  // The cloud-save service's base address; empty: the build's own in a window, none headless.
  std::string sync;
  int frames = 60;
  std::string scene;
  int step = 0;  // 0: none
  // The local date the game takes for today (the daily puzzle); none: the device's.
  std::optional<LocalDate> date;
  bool showRedraws = false;
  double quitAfter = 0;  // 0: never
  purchasing::LocalStoreOptions store;
  ads::LocalAdOptions ads;
  bool help = false;
};

struct ParsedOptions {
  AppOptions options;
  // Empty when every argument was understood.
  std::string error;
};

ParsedOptions parseAppOptions(const std::vector<std::string>& arguments);
// The usage line and every option with what it does; then the scenes --scene may name, when given.
std::string appUsage(const std::vector<std::string>& sceneNames = {});

}  // namespace engine
