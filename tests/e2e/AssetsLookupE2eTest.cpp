// The game finds its assets on its own, as a player starts it: from another working folder, with neither
// --assets nor HURUF_ASSETS, both straight from the build tree and from an installed copy.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;

// From the root folder, where no assets are: the menu, the map, and step 1's level read from the steps.
void expectAGameWithItsAssets(e2e::HeadlessRun& run, const std::string& binary) {
  const std::string script = "dump " + run.file("menu.json") +
                             "\n"
                             "tap btn_play\n"
                             "wait 0.5\n"
                             "tap parent_btns/0\n"
                             "wait 3.1\n"
                             "dump " +
                             run.file("level.json") + "\n";
  ASSERT_EQ(run.play(script, "--screen 414x896", {binary, "/", false}), 0) << run.errors();
  // A missing font, sound, picture, settings or steps file each logs an error.
  EXPECT_EQ(run.errors().find("ERROR"), std::string::npos) << run.errors();
  const auto menu = run.dump("menu.json");
  const auto* play = e2e::findInDump(menu, "btn_play");
  ASSERT_TRUE(play) << menu.dump();
  const auto* label = e2e::findInDump(*play, "label");
  ASSERT_TRUE(label);
  EXPECT_EQ((*label)["arabic"]["logical"], "العب");
  EXPECT_EQ(run.dump("level.json")["scene"], "Game1") << "step 1's record was found and its level opened";
}

TEST(AssetsLookupE2e, TheBuiltGameFindsItsAssetsFromAnyFolder) {
  e2e::HeadlessRun run;
  expectAGameWithItsAssets(run, HURUF_BINARY_DIR "/huruf");
}

TEST(AssetsLookupE2e, TheInstalledGameFindsItsAssetsAndSaysWhereItLookedWhenTheyAreGone) {
  e2e::HeadlessRun run;
  const fs::path prefix = run.file("prefix");
  const std::string install = "'" HURUF_CMAKE_COMMAND "' --install '" HURUF_BINARY_DIR "' --prefix '" +
                              prefix.string() + "' > '" + run.file("install.txt") + "' 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << run.read("install.txt");
  const fs::path assets = prefix / "share" / "huruf" / "assets";
  for (const char* licence : {"fonts/OFL.txt", "emoji/LICENSE", "map/LICENSE"})
    EXPECT_TRUE(fs::is_regular_file(assets / licence)) << licence;

  const std::string binary = (prefix / "bin" / "huruf").string();
  expectAGameWithItsAssets(run, binary);

  fs::rename(prefix / "share", prefix / "moved");
  EXPECT_EQ(run.play("frames 1\n", "", {binary, "/", false}), 2);
  EXPECT_EQ(run.errors(), "huruf: no assets folder found: looked in '" +
                              (prefix / "bin" / "assets").string() + "', '" + assets.string() +
                              "'; start the game with --assets DIR (or set HURUF_ASSETS=DIR)\n");
}

}  // namespace
