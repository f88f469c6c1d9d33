// The app's small parts that a script or a level's data reach: options, object paths, resources.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/AutomationScript.h"
#include "engine/app/ObjectPath.h"
#include "engine/app/PicturesAhead.h"
#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Successes are checked field by field; refusals are checked through the error text alone, since
// that is what the person who typed the option gets to see.
TEST(AppOptionsTest, ReadsEveryOptionAndRefusesBadValues) {
  auto ok =
      parseAppOptions({"--headless", "--script", "s.txt", "--data-dir", "/tmp/d", "--platform", "android",
                       "--seed", "42", "--screen", "414x896", "--assets", "a", "--safe-area", "47,34,0,2.5"});
  ASSERT_EQ(ok.error, "");
  EXPECT_TRUE(ok.options.headless);
  EXPECT_EQ(ok.options.script, "s.txt");
  EXPECT_EQ(ok.options.dataDir, "/tmp/d");
  EXPECT_EQ(ok.options.platform, RuntimePlatform::Android);
  EXPECT_EQ(ok.options.seed, 42u);
  EXPECT_EQ(ok.options.screenWidth, 414);
  EXPECT_EQ(ok.options.screenHeight, 896);
  // The option's numbers are read by position: for 47,34,0,2.5 the first goes to top, the second
  // to bottom and the fourth to right. Fractions are kept, so right is 2.5 and not 2.
  EXPECT_EQ(ok.options.safeArea.top, 47);
  EXPECT_EQ(ok.options.safeArea.bottom, 34);
  EXPECT_EQ(ok.options.safeArea.right, 2.5f);
  EXPECT_TRUE(parseAppOptions({"--script", "s"}).options.headless) << "a script runs on the simulated clock";
  EXPECT_TRUE(parseAppOptions({"-h"}).options.help);
  // 2028 is a leap year, so 29 February is a real day. The refused 2027-02-30 below is the other
  // half of this check: the day is held against its month, not just against 31.
  EXPECT_EQ(parseAppOptions({"--date", "2028-02-29"}).options.date, (LocalDate{2028, 2, 29}));

  // Each row pairs arguments with a piece of the error they must give. Several rows sit on an
  // edge: 0x896 is a width of zero, not a hexadecimal number; three and five numbers surround the
  // four a safe area takes; nan fails every comparison, so a plain "below zero" test would let it
  // through; 448 shows that a safe-area value has an upper limit too.
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"--screen", "414"}, "--screen needs WIDTHxHEIGHT"},
      {{"--screen", "0x896"}, "--screen needs WIDTHxHEIGHT"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--safe-area", "47,34,0"}, "--safe-area needs four numbers"},
      {{"--safe-area", "47,34,0,0,0"}, "--safe-area needs four numbers"},
      {{"--safe-area", "-1,0,0,0"}, "--safe-area needs four numbers"},
      {{"--safe-area", "nan,0,0,0"}, "--safe-area needs four numbers"},
      {{"--safe-area", "448,0,0,0"}, "--safe-area needs four numbers"},
      // The refusal lists the names the parser takes, from the same table.
      {{"--platform", "osx"}, "unknown platform 'osx' (android, ios, linux, windows, macos)"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--step", "0"}, "--step needs a step number from 1"},
      {{"--date", "2027-02-30"}, "--date needs a real date as YYYY-MM-DD"},
      {{"--date", "27-1-2"}, "--date needs a real date as YYYY-MM-DD"},
      {{"--quit-after", "0"}, "--quit-after needs a number of seconds above 0"},
      {{"--store", "init=maybe"}, "--store: init is one of ok|unavailable|noproducts|appunknown|never"},
      {{"--ads", "fill=maybe"}, "--ads: fill is one of ok|none|error"},
      {{"--script"}, "--script needs a value"},
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      // An empty value would quietly mean the default: the real per-user folder, the game's own assets.
      {{"--data-dir", ""}, "--data-dir needs a value, not an empty text"},
      {{"--script", ""}, "--script needs a value, not an empty text"},
      {{"--assets", ""}, "--assets needs a value, not an empty text"},
      {{"--scene", ""}, "--scene needs a value, not an empty text"},
  };
  // The search is for a part of the error, so text around it may change freely. A bad value that
  // was accepted fails here as well, because an empty error contains none of these messages.
  for (const auto& [args, message] : bad)
    EXPECT_NE(parseAppOptions(args).error.find(message), std::string::npos) << message;
}

TEST(AutomationScriptTest, BadLinesAreRefusedBeforeTheRunStarts) {
  auto ok =
      parseAutomationScript("# comment\n\nwait 0.5\n  tap  Canvas/btn_play  \nrelease\nkey back\ntype a b\n");
  ASSERT_EQ(ok.error, "");
  ASSERT_EQ(ok.commands.size(), 5u);
  EXPECT_EQ(ok.commands[1].line, 4);
  // The spaces before the command, between it and its argument, and at the end of the line are all
  // dropped; an object path with a stray space would name nothing.
  EXPECT_EQ(ok.commands[1].argument, "Canvas/btn_play");
  // Spaces inside an argument stay, so a command like type can carry several words.
  EXPECT_EQ(ok.commands[4].argument, "a b");

  // These mistakes must come out of the parser, before any command has run; otherwise a typing
  // error near the end of a long script would show up only after everything before it was played.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"frames 1\njump x\n", "line 2: unknown command 'jump'; the commands are wait, frames, tap"},
      {"wait\n", "line 1 (wait): needs a number of seconds"},
      {"wait soon\n", "line 1 (wait soon): needs a number of seconds"},
      {"wait nan\n", "needs a number of seconds"},
      {"frames -1\n", "line 1 (frames -1): needs a whole number of frames"},
      {"tap\n", "line 1 (tap): needs an argument (PATH)"},
      {"release now\n", "line 1 (release now): takes no argument"},
      {"key home\n", "the only key is 'back', not 'home'"},
  };
  for (const auto& [script, message] : bad)
    EXPECT_NE(parseAutomationScript(script).error.find(message), std::string::npos)
        << script << " gave: " << parseAutomationScript(script).error;
}

TEST(AutomationScriptTest, AGamesOwnCommandsAreParsedListedAndRun) {
  std::vector<std::string> ran;
  // The callback holds ran by reference, so ran has to be declared first and outlive this list and
  // the host that uses it.
  const GameScriptCommands game = {
      {"export", "FILE", "write the board", [&](World&, const std::string& file, std::string& error) {
         if (file == "bad") {
           error = "no board";
           return false;
         }
         ran.push_back(file);
         return true;
       }}};
  // The spacing is part of the expected text, so this also pins the column where the help's
  // descriptions start.
  EXPECT_NE(automationScriptHelp(game).find("  export FILE         write the board"), std::string::npos);
  EXPECT_NE(parseAutomationScript("export a\n").error.find("unknown command 'export'"), std::string::npos)
      << "only the game that adds it knows it";
  // With the game's list passed in, its commands get the same argument check as the built-in ones,
  // and the argument name from the list (FILE) appears in the message.
  EXPECT_NE(parseAutomationScript("export\n", game).error.find("line 1 (export): needs an argument (FILE)"),
            std::string::npos);

  auto parsed = parseAutomationScript("frames 1\nexport one.json\nexport bad\nexport two.json\n", game);
  ASSERT_EQ(parsed.error, "");
  World world;
  PointerInput pointer;
  AutomationHost host{world, pointer, nullptr, game};
  EXPECT_EQ(runAutomationScript(host, parsed.commands), "line 3 (export bad): no board");
  EXPECT_EQ(ran, std::vector<std::string>{"one.json"});
}

// The tree is Map/Steps_parent with three children all called Step_btn, the middle one holding a
// label, and a separate Canvas with a label of its own. The repeated names are deliberate: they
// make index segments necessary and the bare name "label" ambiguous.
class ObjectPathTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so world must stay above the
  // references, and map above steps, which takes it as parent.
  World world;
  GameObject& map = world.createObject("Map");
  GameObject& steps = world.createObject("Steps_parent", &map);
  GameObject& kept = world.createObject("Canvas");
  void SetUp() override {
    for (int i = 0; i < 3; ++i) world.createObject("Step_btn", &steps);
    world.createObject("label", &steps.child(1));
    world.createObject("label", &kept);
    // Canvas is marked to survive scene changes, so the Canvas/label look-up below also proves
    // that paths reach such objects.
    world.dontDestroyOnLoad(kept);
  }
};

TEST_F(ObjectPathTest, ResolvesRootsUniqueNamesAndIndices) {
  std::string error;
  EXPECT_EQ(findObjectByPath(world, "Map", error), &map);
  // A path may start below the root when its first name is unique in the world. A later segment
  // made of digits picks a child by its index, counted from 0.
  EXPECT_EQ(findObjectByPath(world, "Steps_parent/0", error), &steps.child(0));
  EXPECT_EQ(findObjectByPath(world, "Map/Steps_parent/1/label", error), &steps.child(1).child(0));
  EXPECT_EQ(findObjectByPath(world, "Canvas/label", error), &kept.child(0));
  // path() is built from names, not indices, so the three Step_btn siblings share one path and a
  // printed path does not tell them apart.
  EXPECT_EQ(steps.child(1).child(0).path(), "Map/Steps_parent/Step_btn/label");

  // Index 3 is one past the end of three children (0 to 2). An ambiguous name is refused with the
  // number of matches instead of settling on one of them.
  const std::vector<std::pair<std::string, std::string>> failures = {
      {"Nothing", "no object named 'Nothing'"},
      {"label", "2 objects are named 'label'"},
      {"Steps_parent/3", "'Map/Steps_parent' has no child '3' (it has 3 children)"},
      {"Map//Steps_parent", "empty segment"},
      {"Steps_parent/-1", "has no child '-1'"},
  };
  for (const auto& [path, message] : failures) {
    // The same string is reused for every path; clearing it keeps a message left by the previous
    // row from satisfying this one.
    error.clear();
    EXPECT_EQ(findObjectByPath(world, path, error), nullptr) << path;
    EXPECT_NE(error.find(message), std::string::npos) << path << ": " << error;
  }
}

class ResourcesTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes running at the same time from deleting each
  // other's files.
  fs::path root = fs::temp_directory_path() / ("huruf-resources-" + std::to_string(::getpid()));
  Resources resources;
  void SetUp() override {
    fs::create_directories(root / "part1" / "3");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(root / "part1" / "3" / "data.json") << R"({"type": 1})";
    std::ofstream(root / "secret.txt") << "outside";
    // The resource root is part1, one level below the temporary folder, which leaves secret.txt as
    // a real file just outside it.
    resources.setRoot((root / "part1").string());
  }
  // remove_all deletes symbolic links themselves and does not follow them, so the links into /proc
  // made by one of the tests are harmless here.
  void TearDown() override { fs::remove_all(root); }
};

TEST_F(ResourcesTest, FindsFilesWithOrWithoutExtension) {
  auto withExtension = resources.json("3/data.json");
  ASSERT_TRUE(withExtension) << withExtension.error;
  EXPECT_EQ((*withExtension)["type"], 1);
  EXPECT_TRUE(resources.json("3/data"));
}

TEST_F(ResourcesTest, MissingOrEscapingPathsGiveNothingAndOneLine) {
  LogCapture log;
  EXPECT_EQ(resources.texture("3/img1"), nullptr);
  EXPECT_EQ(resources.texture("3/img1"), nullptr);
  EXPECT_EQ(log.count("Resource '3/img1' (also with .png .webp .jpg) not found"), 1)
      << "a miss is logged once";
  EXPECT_EQ(resources.sprite("3/img1"), nullptr);
  EXPECT_EQ(resources.audioClip("sounds/click"), nullptr);
  EXPECT_FALSE(resources.json("nothing/here"));

  // The first two paths both lead to the existing secret.txt, one directly and one by way of a
  // valid folder, so they fail for leaving the root and not for a missing file. An absolute path
  // needs its own row because joining it to a folder with std::filesystem discards the folder.
  for (const char* escaping : {"../secret.txt", "3/../../secret.txt", "/etc/passwd", ""}) {
    log.clear();
    EXPECT_FALSE(resources.text(escaping).has_value()) << escaping;
    EXPECT_TRUE(log.containsError("refused")) << escaping;
  }
}

// Files that are there but cannot be read, with root's rights too: a link to a file whose every read fails,
// and folders where a file with its extension should be. Every kind of read gives nothing and one line.
TEST_F(ResourcesTest, UnreadableFilesGiveNothingAndOneLine) {
  // On Linux this opens normally, but reading from its start fails because nothing is mapped at
  // address 0. Taking away read permission would not do, as root ignores it.
  fs::create_symlink("/proc/self/mem", root / "part1" / "3" / "bad.json");
  fs::create_symlink("/proc/self/mem", root / "part1" / "3" / "bad.png");
  fs::create_symlink("/proc/self/mem", root / "part1" / "3" / "bad.wav");
  fs::create_directories(root / "part1" / "3" / "folder.json");
  fs::create_directories(root / "part1" / "3" / "folder.png");
  struct Case {
    const char* what;
    std::function<bool()> readsNothing;
    const char* line;
  };
  // The bare name 3/bad leads to a different file for each kind of read: bad.json for text,
  // bad.png for a texture, bad.wav for a sound. A folder counts as not found even when its name
  // carries the right extension.
  const std::vector<Case> cases = {
      {"text", [&] { return !resources.text("3/bad"); }, "could not be read: reading it failed"},
      {"json", [&] { return !resources.json("3/bad.json"); }, "could not be read: reading it failed"},
      {"texture", [&] { return !resources.texture("3/bad"); }, "could not be read: reading it failed"},
      {"sprite", [&] { return !resources.sprite("3/bad.png"); }, "could not be read: reading it failed"},
      {"sound", [&] { return !resources.audioClip("3/bad"); }, "bad.wav"},
      {"text in a folder", [&] { return !resources.text("3/folder.json"); }, "not found"},
      {"picture in a folder", [&] { return !resources.texture("3/folder"); }, "not found"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, started before the read is called, makes the count of one
    // line belong to that read alone.
    LogCapture log;
    EXPECT_TRUE(c.readsNothing()) << c.what;
    // This has to be an ASSERT: it leaves the test when there is no line, before lines()[0] is
    // read.
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error) << c.what;
    EXPECT_NE(log.lines()[0].text.find(c.line), std::string::npos) << c.what << ": " << log.lines()[0].text;
  }
}

// The pictures a helper thread read for the first screen reach the resources as if read here: a picture
// (gone from the disk since, so not read again), a miss (not looked for and logged again), and a picture
// read here already kept as it is.
TEST_F(ResourcesTest, PicturesReadAheadAreHandedOverWithTheirMisses) {
  // An ASSERT inside a lambda leaves just the lambda, not the test. The differing widths, 2 and 3,
  // let the picture that comes back be recognised.
  auto writePicture = [&](const char* name, int width) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(SDL_SaveBMP(surface, (root / "part1" / "3" / name).string().c_str()), 0);
    SDL_FreeSurface(surface);
  };
  writePicture("here.bmp", 2);
  writePicture("ahead.bmp", 3);
  // Loaded before the hand-over, so the resources already hold their own copy when the helper's
  // copy of the same picture arrives; the pointer comparison below shows that the first one stays.
  const auto here = resources.texture("3/here.bmp");
  ASSERT_NE(here, nullptr);
  PicturesAhead ahead((root / "part1").string(), {"3/here.bmp", "3/ahead.bmp", "3/missing"});
  // The capture covers the hand-over and all the look-ups after it, and must still be empty at the
  // end.
  LogCapture log;
  ahead.handTo(resources);
  // The file goes only after handTo has returned. From here a picture of width 3 can come from
  // nowhere but the hand-over.
  fs::remove(root / "part1" / "3" / "ahead.bmp");
  EXPECT_EQ(resources.texture("3/here.bmp"), here);
  const auto read = resources.texture("3/ahead.bmp");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->width(), 3);
  EXPECT_EQ(resources.texture("3/missing"), nullptr);
  // The streamed part is evaluated only when the check fails, so lines()[0] is not touched while
  // the log is empty.
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

TEST_F(ResourcesTest, UnreadablePictureIsEmptyNotACrash) {
  // The file is found by its extension, so the failure comes from decoding its content, a
  // different path from a missing file.
  std::ofstream(root / "part1" / "3" / "img1.png") << "not a png";
  LogCapture log;
  EXPECT_EQ(resources.texture("3/img1"), nullptr);
  EXPECT_FALSE(log.lines().empty());
}

TEST_F(ResourcesTest, PicturesOfAFolderCachedWhileUsedAreFreedWhenLetGo) {
  for (const char* name : {"3/img1.webp", "icon.webp"})
    fs::copy_file(HURUF_SOURCE_DIR "/assets/map/tree.webp", root / "part1" / name);
  // Names starting with 3/ are now shared only while someone holds them; icon, outside that
  // folder, stays cached for good.
  resources.cacheWhileUsed({"3/"});
  // The returned shared pointer is a temporary that dies with this statement. A weak pointer does
  // not keep the picture alive, so whether it survives depends on the cache alone.
  std::weak_ptr<const Texture> levelPicture = resources.texture("3/img1");
  std::weak_ptr<const Texture> icon = resources.texture("icon");
  EXPECT_TRUE(icon.lock()) << "kept for the whole run";
  EXPECT_TRUE(levelPicture.expired()) << "nothing holds it: the cache let it go";

  // While something holds it, every look-up shares the one decoded picture, sprites too.
  auto held = resources.texture("3/img1");
  ASSERT_TRUE(held);
  EXPECT_EQ(resources.texture("3/img1"), held);
  auto sprite = resources.sprite("3/img1");
  ASSERT_TRUE(sprite);
  // The sprite owns a share of the texture, so both held and sprite must be let go below before
  // the picture can be freed.
  EXPECT_EQ(sprite->texture, held);
  // The level is left: nothing holds it any more, and it is freed.
  levelPicture = held;
  held.reset();
  sprite.reset();
  EXPECT_TRUE(levelPicture.expired());
}

}  // namespace
}  // namespace engine
