// The game started where it cannot run: no assets folder, an unknown scene, no display for its window. It
// says so in one line and exits with status 2, instead of logging a line for every file it misses or
// running where no one sees it. No case can open a window: the display variables are unset, and the only
// SDL drivers named show nothing or find no server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/HeadlessRun.h"

namespace {

TEST(StartRefusalsE2e, EachSaysWhyInOneLineAndExitsWithStatusTwo) {
  e2e::HeadlessRun run;
  const std::string missing = run.file("missing");
  struct Case {
    const char* what;
    std::string environment;
    std::string options;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"no display", "", "",
       "huruf: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      {"a driver that shows nothing", "SDL_VIDEODRIVER=offscreen", "",
       "huruf: no display to open a window on (SDL's video driver is 'offscreen', which shows nothing)"},
      {"a display server that is not there", "SDL_VIDEODRIVER=x11", "",
       "huruf: no display to open a window on ("},
      {"a missing --assets folder", "SDL_VIDEODRIVER=offscreen", "--assets '" + missing + "'",
       "huruf: no assets folder found: looked in '" + missing +
           "' (given by --assets); start the game with --assets DIR (or set HURUF_ASSETS=DIR)"},
      {"a missing HURUF_ASSETS folder, headless", "HURUF_ASSETS='" + missing + "'", "--headless",
       "huruf: no assets folder found: looked in '" + missing + "' (given by HURUF_ASSETS)"},
      {"an unknown scene", "", "--headless --scene Nowhere",
       "huruf: unknown scene 'Nowhere' (Daily, Demo, Game1, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // --quit-after bounds a build that would run after all.
    const std::string command = "cd '" + run.file("") +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + c.environment +
                                " '" HURUF_BINARY_DIR "/huruf' --data-dir '" + run.file("data") +
                                "' --quit-after 5 " + c.options + " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::vector<std::string> lines = run.errorLines();
    ASSERT_EQ(lines.size(), 1u) << run.errors().substr(0, 2000);
    EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
  }
}

}  // namespace
