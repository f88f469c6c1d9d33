#include "game/GameScriptCommands.h"

#include <fstream>

#include "engine/core/World.h"
#include "game/puzzles/quick_question/Manger19.h"

namespace {

bool exportBoard(engine::World& world, const std::string& file, std::string& error) {
  const Manger19* board = world.findObjectOfType<Manger19>();
  if (!board) {
    error =
        "the scene '" + world.activeSceneName() + "' has no board to export; open a step of type 19 first";
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << board->getNewWeb() << "\n";
  if (!out) {
    error = "could not write '" + file + "'";
    return false;
  }
  return true;
}

}  // namespace

engine::GameScriptCommands gameScriptCommands() {
  return {{"export", "FILE", "write the open quick-question board as its level record (JSON)", exportBoard}};
}
