// The game binary fed what a careless or hostile caller gives it: a folder or an endless file for a
// script, an empty data folder, a script line of hundreds of kilobytes with a zero byte in it, step
// records and level pictures that cannot be read. It stops with status 1 or 2 and one clear line, or
// plays on; it never aborts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;

TEST(HostileRunE2e, BadScriptsAndOptionsStopWithOneClearLine) {
  const std::string longVerb(300'000, 'q');
  struct Case {
    const char* what;
    std::string script;
    std::string options;
    int status;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"a folder for a script", "", "--script .", 1, "huruf: cannot read the script '.': it is a folder"},
      {"an endless script", "", "--script /dev/zero", 1,
       "huruf: cannot read the script '/dev/zero': it holds more than 1048576 bytes"},
      {"a missing script", "", "--script missing.txt", 1,
       "huruf: cannot read the script 'missing.txt': opening it failed (No such file or directory)"},
      {"an empty data folder", "frames 1\n", "--data-dir ''", 2,
       "huruf: --data-dir needs a value, not an empty text"},
      {"a long line with a zero byte", "frames 1\n" + longVerb + std::string("\0z\n", 3), "", 1,
       "': line 2: unknown command 'qqqq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::HeadlessRun run;
    EXPECT_EQ(run.play(c.script, c.options), c.status);
    const auto lines = run.errorLines();
    ASSERT_FALSE(lines.empty());
    // The line starts with the message, or (a script's own error) names the script first.
    const bool named =
        lines[0].rfind("huruf: script '", 0) == 0 && lines[0].find(c.line) != std::string::npos;
    EXPECT_TRUE(lines[0].rfind(c.line, 0) == 0 || named) << lines[0].substr(0, 300);
    EXPECT_LT(lines[0].size(), 1200u);
    // A usage error adds the usage line; nothing else follows the line.
    EXPECT_EQ(lines.size(), c.status == 2 ? 2u : 1u) << run.errors().substr(0, 2000);
  }
}

// An assets folder like the shipped one, every file a link to the shipped file, but with `unreadable`
// (a relative path) linked to a file whose every read fails, for root too.
class AssetsWithAnUnreadableFile {
 public:
  AssetsWithAnUnreadableFile(const e2e::HeadlessRun& run, const std::string& unreadable)
      : root_(run.file("assets")) {
    const fs::path shipped = HURUF_SOURCE_DIR "/assets";
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
      const fs::path mirror = root_ / fs::relative(entry.path(), shipped);
      if (entry.is_directory())
        fs::create_directories(mirror);
      else
        fs::create_symlink(entry.path(), mirror);
    }
    fs::remove(root_ / unreadable);
    fs::create_symlink("/proc/self/mem", root_ / unreadable);
  }
  std::string option() const { return "--assets '" + root_.string() + "'"; }

 private:
  fs::path root_;
};

TEST(HostileRunE2e, UnreadableStepRecordsLeaveAMapWithoutSteps) {
  e2e::HeadlessRun run;
  AssetsWithAnUnreadableFile assets(run, "steps/steps.json");
  ASSERT_EQ(run.play("tap btn_play\nwait 1\ndump map.json\n", assets.option() + " --screen 414x896"), 0)
      << run.errors().substr(0, 2000);
  EXPECT_EQ(run.dump("map.json")["scene"], "Map");
  const std::string errors = run.errors();
  size_t count = 0;
  for (size_t at = errors.find("could not be read"); at != std::string::npos;
       at = errors.find("could not be read", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << errors.substr(0, 2000);
  EXPECT_NE(errors.find("steps.json' could not be read: reading it failed"), std::string::npos);
}

TEST(HostileRunE2e, AnUnreadableLevelPictureStillOpensTheLevel) {
  e2e::HeadlessRun run;
  AssetsWithAnUnreadableFile assets(run, "part1/type1/web1/img1.webp");
  ASSERT_EQ(run.play("tap btn_play\nwait 1\ntap parent_btns/0\nwait 3.5\ndump level.json\n",
                     assets.option() + " --screen 414x896"),
            0)
      << run.errors().substr(0, 2000);
  EXPECT_EQ(run.dump("level.json")["scene"], "Game1") << "the map's stage routine went on to the launcher";
  EXPECT_NE(run.errors().find("img1.webp' could not be read: reading it failed"), std::string::npos);
}

}  // namespace
