/*
 * Describes a complete puzzle kind by filling in the callbacks of a PuzzleKind. Preparing a level
 * checks its record and stores it in the world's HandOver; building the scene later copies it from
 * there onto a new board. Hints and the script command reach that board and leave their traces in
 * its seen list.
 */
#include "tests/game/launcher/fake_kind/FakeKind.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/PuzzleController.h"
#include "game/scenes/LearnTemplate.h"

// An empty text means playable: size 3 passes, while 0 and negative sizes are refused.
std::string levelFault(const web_item42& level) {
  return level.size > 0 ? "" : "the size must be above 0";
}

void FakeBoard::start() {
  puzzle::learnEvent(world(), 42);
}

namespace {

FakeBoard* board(engine::World& world) {
  return world.findObjectOfType<FakeBoard>();
}

}  // namespace

void describeFakeKind(PuzzleKind& kind) {
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item42>(launch, json, "web_item42", [](web_item42& level, const LevelLaunch& l) {
      HandOver::in(l.world).of<FakeHandOver>() = {level, l.pictureFolder()};
    });
  };
  kind.buildScene = [](engine::World& world) {
    engine::GameObject& object = world.createObject("fake_board");
    object.addComponent<FakeBoard>().level = HandOver::in(world).of<FakeHandOver>().level;
  };
  // The 3 is what a watched video gives; a paid hint passes the amount paid instead.
  giveHintsOn<FakeBoard>(
      kind, [](FakeBoard& b, int amount) { b.seen.push_back("hint " + std::to_string(amount)); }, 3);
  kind.buildTutorial = [](engine::World& world, engine::GameObject& overlay) {
    return buildLearnPanels(world, overlay,
                            {{"type42panel", "لغز تجريبي", "اضغط على اللوحة", "fake_board", {0, 0}}});
  };
  kind.scriptCommands = {{"fake_poke", "WORD", "tell the fake board a word",
                          [](engine::World& world, const std::string& word, std::string& error) {
                            // The board is looked up on each run, so a script parsed before the
                            // scene opens still finds it later.
                            if (FakeBoard* b = board(world)) {
                              b->seen.push_back("poke " + word);
                              return true;
                            }
                            error = "no fake board in the scene";
                            return false;
                          }}};
}
