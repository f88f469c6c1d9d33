// The hint that a paid hint (the coin wallet) or a watched video (the advertising manager) gives: the one
// of the puzzle kind whose scene is active, from the registry of puzzle kinds (PuzzleKinds.h). A scene of
// no kind, or a kind without that hint, gets nothing.
#pragma once

namespace engine {
class World;
}

// `amount` is what was paid: the crossword tells a letter hint (10) from its clue by it.
void giveCoinHint(engine::World& world, int amount);
void giveVideoHint(engine::World& world);
// Whether the active scene is a level whose kind gives a hint for a watched video.
bool hasVideoHint(engine::World& world);
