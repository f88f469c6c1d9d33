#include "game/puzzles/four_pictures/Manger4.h"

std::array<std::shared_ptr<const engine::Texture>, 4> Manger4::myTexture;
web_item4 Manger4::w;
