// A headless run ends when the game quits (the back key on the main menu), as the app would: a log line
// and status 0, and nothing of the script after it runs, so a script can check that the game quit.
#include <gtest/gtest.h>

#include "tests/e2e/HeadlessRun.h"

namespace {

TEST(QuitE2e, TheBackKeyOnTheMainMenuEndsTheRunWellAndRunsNothingAfterIt) {
  struct Case {
    const char* name;
    const char* toTheMenu;  // the script's lines before the last back key, ending on "Main"
  };
  const Case cases[] = {
      {"on the menu", ""},
      {"back from the map", "tap btn_play\nwait 0.5\nkey back\nwait 0.5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::HeadlessRun run;
    // Were the run to go on, the tap of an object that does not exist would stop it with status 1.
    const int status =
        run.play(std::string(c.toTheMenu) + "key back\nwait 1\ntap no_such_object\n", "--platform android");
    EXPECT_EQ(status, 0) << run.errors();
    EXPECT_NE(run.errors().find("the game quit; the run ends here"), std::string::npos) << run.errors();
    EXPECT_EQ(run.errors().find("no_such_object"), std::string::npos) << "the script went on after the quit";
  }
}

}  // namespace
