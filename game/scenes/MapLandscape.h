// The map's landscape: the ground's gradient and the thousands of still pieces over it (hills, ponds, the
// road, the pictures along it), one for each part of the map. A part's is the same on every visit of the
// map, so it is built once per world (world.service<MapLandscape>()) and every map scene dresses its art
// object with the part it shows; the renderer bakes it into tiles by its look, so a later visit finds the
// tiles of the one before.
//
// prepareMap() queues the map's preparation as idle work (while the main menu is still): the map's
// pictures decoded, the landscape built and the tiles of the place the map opens at painted, so the map's
// first frame after a tap on play builds objects and copies tiles, and paints none. The map prepares the
// place it opens at after the next win the same way.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/SpriteBatch.h"

namespace engine {
class GameObject;
class Material;
class World;
struct Sprite;
}  // namespace engine

// The map's geometry, in the units of parent_btns (origin at its bottom centre, y up). One part is a
// winding road of 100 steps, 52 units of climb apart: the map scrolls 40 or 52 units for each step of
// progress (MapManger), so the frontier stays in view.
namespace map_geometry {
constexpr float kRise = 52;
constexpr float kFirstY = 300;
constexpr float kContentHeight = 6100;
// The landscape is wider than any phone, and on a wider screen it stretches with the screen by as much
// again, so a tablet or a desktop window sees no edge either (the scenery fills the middle; the ground's
// gradient reaches the sides).
constexpr float kArtWidth = 1400;
constexpr float kArtBeyondScreen = kArtWidth - 414;
constexpr float artWidth(float screenWidth) {
  return screenWidth + kArtBeyondScreen;
}
constexpr float kFinishY = kFirstY + kRise * 99 + 230;
// Where the button of the i-th step of a part stands (i from 0).
engine::Vec2 stepPoint(int i);
// The map's parts (steps 1-100, 101-200, 201-299), each with a landscape of its own.
constexpr int kMapParts = 3;
// The part (from 0) whose buttons the map shows for a frontier; past the last step, the last part.
int mapPartOf(int frontier);
}  // namespace map_geometry

// The round sprite of the map's discs (road dots, hills, shadows, the halo).
std::shared_ptr<const engine::Sprite> mapDiscSprite();
// A picture of the map's folder ("map/<name>").
std::shared_ptr<const engine::Sprite> mapPicture(engine::World& world, const std::string& name);

class MapLandscape {
 public:
  // Gives the object the landscape of a part (from 0): the ground's gradient and the baked pieces.
  void dress(engine::World& world, engine::GameObject& art, int part);

 private:
  void build(engine::World& world, int part);

  struct Built {
    std::shared_ptr<engine::Material> ground;
    std::vector<engine::SpriteBatch::Piece> pieces;
  };
  std::array<Built, map_geometry::kMapParts> parts_;
};

// Queues the map's preparation for the map opened on a frontier (an idle job, once per frontier).
void prepareMap(engine::World& world, int frontier);
