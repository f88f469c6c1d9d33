#include "game/puzzles/crossword/Manger1.h"

web_item1 Manger1::w;
std::vector<std::shared_ptr<const engine::Texture>> Manger1::myTexture(7);
