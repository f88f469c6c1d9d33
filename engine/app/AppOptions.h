// The game binary's command-line options:
//   --headless            no window: render off-screen on the simulated clock
//   --script FILE         play the automation script FILE (one command a line), then quit; implies
//                         --headless (a script runs on the simulated clock)
//   --data-dir DIR        keep the progress store in DIR instead of the per-user folder
//   --platform NAME       run as that platform (android, ios, linux, windows, osx)
//   --seed N              the run's random seed
//   --screen WxH          the screen size in pixels (default 828x1792 headless, fitted to the desktop)
//   --assets DIR          the resources root
//   --frames N            headless without a script: frames to run (default 60)
//   --store OPTIONS       how the local purchase service behaves (LocalStoreOptions.h), e.g.
//                         init=ok,latency=0.5,purchase=sheet,unavailable=ID
//   --ads OPTIONS         how the local advert and consent service behaves (LocalAdOptions.h), e.g.
//                         fill=ok,consent=required,latency=0.5
//   --scene NAME          open this scene once the game's first scene has started
//   --step N              open step N of the game at start (for level authors and benchmarks)
//   --show-redraws        log, each second, how many frames the window presented and the longest;
//                         and how long the first frame of each scene took
//   --quit-after SECONDS  close the window after that many seconds (benchmarks)
// Every value must be non-empty. A script is at most kMaxScriptBytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  std::string assets;
  int frames = 60;
  std::string scene;
  int step = 0;  // 0: none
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
const char* appUsage();

}  // namespace engine
