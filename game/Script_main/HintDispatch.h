// The hint that a paid hint (the coin wallet) or a watched video (the advertising manager) gives: chosen by
// the active scene's name, given by that scene's puzzle controller. One place for the table, used by both.
//   "Game1" help(amount) of Manger1     "Game2" showChar of Manger2     "Game3" nothing
//   "Game4" showChar of Manger4         "Game6" showChar of Manger6     "Game19" help of Manger19
#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
}

// Gives the active scene's hint; `amount` is what was paid (the crossword tells a letter hint, 10, from
// its clue by it). A scene without a hint, or whose controller is missing, gets nothing.
void giveSceneHint(engine::World& world, int amount);

// Each puzzle kind puts its row in the table when it is linked in; a row calls its controller.
using SceneHint = std::function<void(engine::World& world, int amount)>;
void registerSceneHint(const std::string& sceneName, SceneHint hint);
