// GameData: the game's settings, read from the resource "game_data/gamedata": the number of steps, the
// theme's seven colours, the coin packs' product ids, the game's store ids and the tutorial steps. The
// frame manager copies it when the first scene starts; the coin-pack store reads its product ids.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

// A colour as the settings file writes it: {"r": 0.2, "g": 0.4, "b": 0.9, "a": 1}.
struct ColorValue {
  float r = 1, g = 1, b = 1, a = 1;
  HURUF_JSON_MEMBERS(ColorValue, r, g, b, a)
  engine::Color color() const { return {r, g, b, a}; }
};

struct GameDataRecord {
  int total_step_count = 299;
  ColorValue ColorA, ColorB, ColorC;
  ColorValue help_panel, top_panel, select1, select2;
  std::string coin_100 = "kesh_coin_100";
  std::string coin_250 = "kesh_coin_250";
  std::string coin_1000 = "kesh_coin_1000";
  std::string android_packege = "com.huruf.game";
  std::string ios_id = "id6471234567";
  int LearnGame1 = 1;
  int LearnGame2 = 7;
  int LearnGame3 = 0;
  int LearnGame4 = 3;
  int LearnGame5 = 0;
  int LearnGame6 = 9;
  HURUF_JSON_MEMBERS(GameDataRecord, total_step_count, ColorA, ColorB, ColorC, help_panel, top_panel, select1,
                     select2, coin_100, coin_250, coin_1000, android_packege, ios_id, LearnGame1, LearnGame2,
                     LearnGame3, LearnGame4, LearnGame5, LearnGame6)
};

// The settings object: one per first scene, carrying the record's fields under their own names.
class GameData : public engine::Component, public GameDataRecord {
 public:
  static constexpr const char* resourcePath = "game_data/gamedata";

  // Reads the settings resource and places a copy of the settings object in the active scene. A missing
  // or malformed resource is logged and the construction values are used, so the game still starts.
  static GameData& instantiate(engine::World& world);
};
