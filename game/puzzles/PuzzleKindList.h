#pragma once

#include <vector>

#include "engine/app/AutomationScript.h"

namespace engine {
class World;
}
struct PuzzleKind;

// The code of a puzzle kind, by its name in the table of kinds (assets/game_data/puzzle_kinds.json):
// `describe` fills in what the kind's folder gives (PuzzleKinds.h).
struct PuzzleKindCode {
  const char* kind;
  void (*describe)(PuzzleKind& kind);
};

// Every puzzle kind the game has code for.
const std::vector<PuzzleKindCode>& puzzleKindCode();

// Every row of the table of kinds with its code, into the world's registry (PuzzleKinds.h) with its scene. A
// row without code, or code without a row, is logged and left out.
void registerPuzzleKinds(engine::World& world);

// The script commands of every kind (no world needed: the help lists them before there is one).
engine::GameScriptCommands puzzleKindScriptCommands();
