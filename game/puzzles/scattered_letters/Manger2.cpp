#include "game/puzzles/scattered_letters/Manger2.h"

web_item2 Manger2::web;
std::shared_ptr<const engine::Texture> Manger2::myTexture;
