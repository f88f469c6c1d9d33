#include "game/scenes/MapLandscape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/IdleWork.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/ShapeSprites.h"
#include "game/MapManger.h"

using namespace engine;
using namespace map_geometry;

namespace {

constexpr Color kRoadEdge{0.74f, 0.55f, 0.36f, 1};
constexpr Color kRoad{1.0f, 0.95f, 0.83f, 1};
constexpr Color kRoadMark{0.90f, 0.77f, 0.56f, 1};
constexpr Color kPond{0.55f, 0.80f, 0.96f, 1};
// The ground from the bottom of a part to its top: meadow, desert, old cities at dusk.
constexpr Color kGroundLow{0.62f, 0.84f, 0.49f, 1};
constexpr Color kGroundMid{0.97f, 0.86f, 0.58f, 1};
constexpr Color kGroundHigh{0.95f, 0.74f, 0.62f, 1};

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color groundAt(float y) {
  const float f = std::clamp(y / kContentHeight, 0.0f, 1.0f);
  return f < 0.5f ? mix(kGroundLow, kGroundMid, f * 2) : mix(kGroundMid, kGroundHigh, f * 2 - 1);
}

Color shade(Color c, float k, float alpha) {
  return {c.r * k, c.g * k, c.b * k, alpha};
}

// The ground's deeper tone at a height (hills, tufts): greener, more golden or rosier, not greyer.
Color deepAt(float y, float alpha) {
  constexpr Color low{0.46f, 0.74f, 0.37f, 1}, mid{0.92f, 0.74f, 0.44f, 1}, high{0.87f, 0.59f, 0.50f, 1};
  const float f = std::clamp(y / kContentHeight, 0.0f, 1.0f);
  Color c = f < 0.5f ? mix(low, mid, f * 2) : mix(mid, high, f * 2 - 1);
  c.a = alpha;
  return c;
}

// --- Thousands of pieces that nothing presses: one batch draws them all, in the order they are added
// (the road over the ground).

void addRoad(SpriteBatch& art) {
  std::vector<Vec2> points{{0, -40}, {0, 150}};
  for (int i = 0; i < MapManger::kStepsPerPart; ++i) points.push_back(stepPoint(i));
  // The road ends at the rim of the trophy's disc rather than running over the trophy.
  points.push_back({0, kFinishY - 70});

  // Catmull-Rom through the points, sampled densely enough that round dots make a smooth band.
  std::vector<Vec2> samples;
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    const Vec2 p0 = points[k == 0 ? 0 : k - 1], p1 = points[k], p2 = points[k + 1];
    const Vec2 p3 = points[std::min(k + 2, points.size() - 1)];
    const float length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const int n = std::max(1, int(std::ceil(length / 11)));
    for (int s = 0; s < n; ++s) {
      const float t = float(s) / float(n), t2 = t * t, t3 = t2 * t;
      samples.push_back(
          (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
          0.5f);
    }
  }
  // The edge under the whole road, the road over it, then the marks and stones on top.
  for (const Vec2 at : samples) art.add(mapDiscSprite(), at, {52, 52}, kRoadEdge);
  for (const Vec2 at : samples) art.add(mapDiscSprite(), at, {40, 40}, kRoad);
  for (size_t s = 0; s < samples.size(); s += 2) art.add(mapDiscSprite(), samples[s], {7, 7}, kRoadMark);
  // A stone where each step stands: the road ahead shows how far the part goes.
  for (int i = 0; i < MapManger::kStepsPerPart; ++i)
    art.add(mapDiscSprite(), stepPoint(i), {30, 30}, shade(kRoadEdge, 1.1f, 0.55f));
}

struct Decor {
  const char* picture;
  float size;
};

void addScenery(World& world, SpriteBatch& art) {
  const auto disc = [&](Vec2 at, Vec2 size, Color color) { art.add(mapDiscSprite(), at, size, color); };
  const auto place = [&](const std::string& name, Vec2 at, float size) {
    art.add(mapPicture(world, name), at, {size, size}, Color::white(), true);
  };
  // Soft hills and dunes on alternating sides, reaching past the edges of a narrow screen.
  for (int k = 0; k * 250 < int(kContentHeight) + 250; ++k) {
    const float y = float(k) * 250 + 60;
    const float side = k % 2 == 0 ? 1.0f : -1.0f;
    const float x = side * (250 + 30 * float(k % 3));
    const float h = 250 + 40 * float(k % 2);
    disc({x, y}, {430, h}, deepAt(y, 0.75f));
    disc({x - side * 14, y + 16}, {400, h - 30}, deepAt(y, 0.45f));
    disc({-side * 330, y + 120}, {360, 200}, shade(groundAt(y), 1.05f, 0.6f));
  }
  // Tufts of grass and pebbles scattered over the ground, the same every time.
  Random scatter(20240611);
  for (float y = 20; y < kContentHeight; y += 30) {
    const float x = scatter.range(-300.0f, 300.0f);
    const float size = scatter.range(7.0f, 13.0f);
    disc({x, y}, {size * 1.6f, size}, deepAt(y, 0.9f));
  }

  const Decor meadow[] = {{"tree", 74}, {"house", 70}, {"tulip", 52}, {"tree", 66}};
  const Decor desert[] = {{"palm", 78}, {"camel", 74}, {"tent", 66}, {"cactus", 58}};
  const Decor cities[] = {{"mosque", 84}, {"castle", 80}, {"mountain", 84}, {"palm", 70}};
  const Decor meadowEdge[] = {{"tree", 46}, {"tulip", 38}, {"tree", 52}, {"house", 44}};
  const Decor desertEdge[] = {{"cactus", 42}, {"palm", 50}, {"cactus", 36}, {"tent", 44}};
  const Decor citiesEdge[] = {{"palm", 48}, {"mountain", 52}, {"cactus", 40}, {"palm", 42}};
  for (int k = 0; k < 25; ++k) {
    // Inside each bend, across from the step at its tip, there is room for a picture or a pond.
    const int tip = 2 + 4 * k;
    const Vec2 at = stepPoint(tip);
    const float free = at.x > 0 ? -1.0f : 1.0f;
    const Vec2 spot{free * 132, at.y + 6 + 10 * float(k % 3)};
    const int region = tip < 34 ? 0 : tip < 66 ? 1 : 2;
    if (k % 6 == 1 || k % 6 == 4) {
      disc(spot, {118, 60}, kPond);
      disc({spot.x + free * 10, spot.y + 4}, {70, 26}, Color{1, 1, 1, 0.35f});
    } else {
      const Decor* pictures = region == 0 ? meadow : region == 1 ? desert : cities;
      const Decor& d = pictures[k % 4];
      place(d.picture, spot, d.size);
    }
    // Small things at both outer edges where the road crosses the middle.
    const float crossY = stepPoint(4 * k + 4).y;
    const Decor* edge = region == 0 ? meadowEdge : region == 1 ? desertEdge : citiesEdge;
    const Decor& left = edge[k % 4];
    const Decor& right = edge[(k + 2) % 4];
    place(left.picture, {-178, crossY - 14}, left.size);
    place(right.picture, {180, crossY + 8}, right.size);
  }

  // Where the road starts, and the trophy at the end of the part, a little above the middle of its disc.
  place("start", {-70, 176}, 58);
  disc({0, kFinishY}, {150, 150}, Color{1, 1, 1, 0.55f});
  place("trophy", {0, kFinishY + 9}, 104);
  place("castle", {-140, kFinishY + 40}, 90);
  place("mosque", {140, kFinishY + 30}, 90);
}

// Every picture the map shows, so the preparation decodes them one at a time.
std::vector<std::string> mapPictures() {
  std::vector<std::string> names{"tree",   "house",    "tulip", "palm",   "camel", "tent", "cactus", "mosque",
                                 "castle", "mountain", "start", "trophy", "lock",  "pin",  "home"};
  for (const auto& row : MapManger::countryTable())
    if (std::find(names.begin(), names.end(), "flags/" + row[0]) == names.end())
      names.push_back("flags/" + row[0]);
  return names;
}

// The preparation's steps, one slice each: a picture decoded; the landscape built onto an object of its
// own that no scene holds; then a tile of the map's opening place painted, until none is missing.
struct MapPreparation {
  int frontier = 1;
  std::vector<std::string> pictures = mapPictures();
  size_t decoded = 0;
  std::unique_ptr<GameObject> art;
  Rect place;

  bool slice(World& world, Renderer& renderer, const ViewMapping& mapping) {
    if (decoded < pictures.size()) {
      mapPicture(world, pictures[decoded++]);
      return true;
    }
    if (!art) {
      art = std::make_unique<GameObject>(world, "map_art");
      // Never in a scene and never active: it only lends the renderer its look.
      art->setActive(false);
      world.service<MapLandscape>().dress(world, *art);
      // Where the map scene's art stands when it opens: at the bottom centre of the screen-filling
      // scroll view, scrolled down for the frontier.
      const Vec2 canvas = world.canvasSize();
      const float width = artWidth(canvas.x);
      place = {-width / 2, -canvas.y / 2 - MapManger::openingScroll(frontier), width, kContentHeight};
      return true;
    }
    return renderer.bakeAhead(*art, place, mapping);
  }
};

}  // namespace

namespace map_geometry {

Vec2 stepPoint(int i) {
  // The road swings left and right every four steps, always with a turn on a step, so neighbouring
  // buttons never touch.
  const float swing = 132 + 14 * std::sin(float(i) * 0.37f);
  return {swing * std::sin(float(i) * std::numbers::pi_v<float> / 4), kFirstY + kRise * float(i)};
}

}  // namespace map_geometry

std::shared_ptr<const Sprite> mapDiscSprite() {
  static const auto sprite = makeRoundedSprite("map_disc", {128, 64, 0});
  return sprite;
}

std::shared_ptr<const Sprite> mapPicture(World& world, const std::string& name) {
  return world.service<Resources>().sprite("map/" + name);
}

void MapLandscape::build(World& world) {
  ground_ = std::make_shared<Material>();
  ground_->setColor("_ColorA", kGroundHigh);
  ground_->setColor("_ColorB", kGroundMid);
  ground_->setColor("_ColorC", kGroundLow);
  SpriteBatch pieces;
  addScenery(world, pieces);
  addRoad(pieces);
  pieces_ = pieces.pieces();
}

void MapLandscape::dress(World& world, GameObject& art) {
  if (!ground_) build(world);
  Image& ground = art.addComponent<Image>();
  ground.color = Color::white();
  ground.raycastTarget = false;
  ground.material = ground_;
  auto& pieces = art.addComponent<SpriteBatch>();
  pieces.origin = {0.5f, 0};
  // Still scenery over the opaque ground: painted once into tiles, copied after that.
  pieces.bake = true;
  pieces.setPieces(pieces_);
}

void prepareMap(World& world, int frontier) {
  auto preparation = std::make_shared<MapPreparation>();
  preparation->frontier = frontier;
  world.service<IdleWork>().add("map at " + std::to_string(frontier),
                                [&world, preparation](Renderer& renderer, const ViewMapping& mapping) {
                                  const bool more = preparation->slice(world, renderer, mapping);
                                  // Done: the tiles stay with the renderer, the object that lent its look
                                  // goes.
                                  if (!more) preparation->art.reset();
                                  return more;
                                });
}
