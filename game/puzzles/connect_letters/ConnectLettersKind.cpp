/*
 * Registers type 3 without a level record: hasRecord is false, no prepare is set, and the scene is
 * the shared coming-soon one.
 */
#include "game/puzzles/connect_letters/ConnectLettersKind.h"

#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/scenes/ComingSoonScene.h"
#include "game/scenes/Widgets.h"

void registerConnectLetters(engine::World& world) {
  PuzzleKind kind;
  kind.type = 3;
  kind.scene = "Game3";
  kind.title = " - توصيل الحروف";
  kind.tutorialType = 3;
  kind.hasRecord = false;
  kind.buildScene = [](engine::World& w) { buildComingSoonScene(w, widgets::kGood); };
  registerPuzzleKind(world, std::move(kind));
}
