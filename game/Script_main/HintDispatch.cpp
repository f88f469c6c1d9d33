/*
 * Looks the active scene's puzzle kind up anew at each call and runs that kind's own hint
 * callback, doing nothing when either is absent.
 */
#include "game/Script_main/HintDispatch.h"

#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"

namespace {

const PuzzleKind* activeKind(engine::World& world) {
  return world.service<PuzzleKinds>().byScene(world.activeSceneName());
}

}  // namespace

// The wallet's removeCoins calls this only after the lowered balance has been set.
void giveCoinHint(engine::World& world, int amount) {
  if (const PuzzleKind* kind = activeKind(world); kind && kind->coinHint) kind->coinHint(world, amount);
}

void giveVideoHint(engine::World& world) {
  if (const PuzzleKind* kind = activeKind(world); kind && kind->videoHint) kind->videoHint(world);
}

bool hasVideoHint(engine::World& world) {
  const PuzzleKind* kind = activeKind(world);
  return kind && kind->videoHint;
}
