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

struct Decor {
  const char* picture;
  float size;
};

// What sets one part of the map apart from the others: its ground, its hills, its water and what stands
// along its road. Steps 1-100 are meadow and river, 101-200 desert and oasis, 201-299 mountains and
// coast, so a player who reaches a new part sees that the journey has moved on.
struct PartLook {
  // The ground's gradient from the bottom of the part to its top.
  Color groundLow, groundMid, groundHigh;
  // The ground's deeper tone (hills, tufts) at the bottom and the top: never greyer than the ground.
  Color deepLow, deepHigh;
  Color water;
  // Inside the road's bends, and smaller at the outer edges where the road crosses the middle.
  Decor bends[4];
  Decor edges[4];
  // Either side of the trophy at the end of the part.
  Decor finish[2];
};

constexpr PartLook kParts[kMapParts] = {
    // Meadow and river: green fields, brooks that the road crosses on bridges, farms.
    {{0.60f, 0.83f, 0.47f, 1},
     {0.66f, 0.86f, 0.50f, 1},
     {0.74f, 0.88f, 0.56f, 1},
     {0.44f, 0.72f, 0.36f, 1},
     {0.52f, 0.77f, 0.40f, 1},
     {0.50f, 0.77f, 0.95f, 1},
     {{"tree", 74}, {"house", 70}, {"sheep", 56}, {"cow", 64}},
     {{"tulip", 38}, {"tree", 50}, {"sunflower", 42}, {"tulip", 36}},
     {{"house", 90}, {"tree", 90}}},
    // Desert and oasis: sand and dunes, palms around pools of water, camels and tents.
    {{0.98f, 0.87f, 0.60f, 1},
     {0.97f, 0.82f, 0.54f, 1},
     {0.96f, 0.78f, 0.56f, 1},
     {0.93f, 0.75f, 0.45f, 1},
     {0.90f, 0.68f, 0.44f, 1},
     {0.36f, 0.76f, 0.84f, 1},
     {{"palm", 78}, {"camel", 74}, {"tent", 66}, {"cactus", 58}},
     {{"cactus", 42}, {"palm", 50}, {"cactus", 36}, {"tent", 44}},
     {{"tent", 88}, {"palm", 92}}},
    // Mountains and coast: rocky slopes and snowy peaks inland, bays of the sea with boats at the edges.
    {{0.64f, 0.80f, 0.72f, 1},
     {0.70f, 0.80f, 0.82f, 1},
     {0.84f, 0.86f, 0.94f, 1},
     {0.47f, 0.62f, 0.60f, 1},
     {0.58f, 0.62f, 0.76f, 1},
     {0.30f, 0.58f, 0.86f, 1},
     {{"mountain", 84}, {"castle", 80}, {"peak", 88}, {"mosque", 80}},
     {{"shell", 34}, {"peak", 50}, {"mountain", 46}, {"shell", 30}},
     {{"castle", 90}, {"mosque", 90}}},
};

float heightShare(float y) {
  return std::clamp(y / kContentHeight, 0.0f, 1.0f);
}

Color groundAt(const PartLook& look, float y) {
  const float f = heightShare(y);
  return f < 0.5f ? mix(look.groundLow, look.groundMid, f * 2)
                  : mix(look.groundMid, look.groundHigh, f * 2 - 1);
}

Color shade(Color c, float k, float alpha) {
  return {c.r * k, c.g * k, c.b * k, alpha};
}

Color deepAt(const PartLook& look, float y, float alpha) {
  Color c = mix(look.deepLow, look.deepHigh, heightShare(y));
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

// Adds the pieces of one part's landscape under the road.
class Scenery {
 public:
  Scenery(World& world, SpriteBatch& art, int part)
      : world_(world), art_(art), part_(part), look_(kParts[part]) {}

  void add() {
    addHills();
    addTufts();
    // Brooks lie under the pictures, the sea's bays under the boats.
    if (part_ == 0) addBrooks();
    if (part_ == 2) addBays();
    addAlongTheRoad();
    addFinish();
  }

 private:
  void disc(Vec2 at, Vec2 size, Color color) { art_.add(mapDiscSprite(), at, size, color); }
  void place(const std::string& name, Vec2 at, float size) {
    art_.add(mapPicture(world_, name), at, {size, size}, Color::white(), true);
  }

  // Soft hills, dunes or rocky slopes on alternating sides, reaching past the edges of a narrow screen.
  void addHills() {
    for (int k = 0; k * 250 < int(kContentHeight) + 250; ++k) {
      const float y = float(k) * 250 + 60;
      const float side = k % 2 == 0 ? 1.0f : -1.0f;
      const float x = side * (250 + 30 * float(k % 3));
      // Dunes are long and low; the mountains' slopes steeper than the meadow's hills.
      const float h = (part_ == 1 ? 190.0f : part_ == 2 ? 300.0f : 250.0f) + 40 * float(k % 2);
      const float w = part_ == 1 ? 520.0f : 430.0f;
      disc({x, y}, {w, h}, deepAt(look_, y, 0.75f));
      disc({x - side * 14, y + 16}, {w - 30, h - 30}, deepAt(look_, y, 0.45f));
      disc({-side * 330, y + 120}, {360, 200}, shade(groundAt(look_, y), 1.05f, 0.6f));
      // A sunlit crest along the top of each dune.
      if (part_ == 1) disc({x - side * 30, y + h * 0.32f}, {w * 0.7f, 26}, Color{1, 0.95f, 0.78f, 0.45f});
    }
  }

  // Tufts of grass, pebbles or stones scattered over the ground, the same every time.
  void addTufts() {
    Random scatter(20240611 + std::uint64_t(part_));
    for (float y = 20; y < kContentHeight; y += 30) {
      const float x = scatter.range(-300.0f, 300.0f);
      const float size = scatter.range(7.0f, 13.0f);
      disc({x, y}, {size * 1.6f, size}, deepAt(look_, y, 0.9f));
    }
  }

  // Brooks that flow across the meadow between two bends; the road, drawn over them, crosses on a bridge.
  void addBrooks() {
    for (int k = 1; k < 25; k += 3) {
      const float y0 = stepPoint(4 * k + 1).y;
      for (float x = -720; x <= 720; x += 9) {
        const float y = y0 + 8 * std::sin(x / 60);
        disc({x, y}, {30, 30}, look_.water);
        disc({x, y + 4}, {14, 6}, Color{1, 1, 1, 0.25f});
      }
      // The bridge's rails either side of the road where it crosses.
      const float roadX = stepPoint(4 * k + 1).x;
      for (float dx = -18; dx <= 18; dx += 6) {
        disc({roadX + dx, y0 + 26}, {9, 9}, shade(kRoadEdge, 0.8f, 1));
        disc({roadX + dx, y0 - 26}, {9, 9}, shade(kRoadEdge, 0.8f, 1));
      }
      const float side = k % 2 == 0 ? 1.0f : -1.0f;
      place("duck", {side * 185, y0 + 6}, 30);
    }
  }

  // Bays of the sea at the outer edge beyond each bend's tip, with a boat or a wave on them.
  void addBays() {
    for (int k = 0; k < 25; ++k) {
      const Vec2 tip = stepPoint(2 + 4 * k);
      const float side = tip.x > 0 ? 1.0f : -1.0f;
      const Vec2 at{side * 330, tip.y + 10};
      disc({at.x - side * 6, at.y}, {372, 276}, Color{0.96f, 0.90f, 0.72f, 1});  // the beach
      disc(at, {350, 252}, look_.water);
      disc({at.x - side * 40, at.y + 30}, {150, 40}, Color{1, 1, 1, 0.18f});
      place(k % 2 == 0 ? "sailboat" : "wave", {side * 192, at.y + 8}, 40);
    }
  }

  void addAlongTheRoad() {
    for (int k = 0; k < 25; ++k) {
      // Inside each bend, across from the step at its tip, there is room for a picture or a pond.
      const int tip = 2 + 4 * k;
      const Vec2 at = stepPoint(tip);
      const float free = at.x > 0 ? -1.0f : 1.0f;
      const Vec2 spot{free * 132, at.y + 6 + 10 * float(k % 3)};
      if (k % 6 == 1 || k % 6 == 4) {
        disc(spot, {118, 60}, look_.water);
        disc({spot.x + free * 10, spot.y + 4}, {70, 26}, Color{1, 1, 1, 0.35f});
        // An oasis: palms stand around the desert's pools.
        if (part_ == 1) {
          place("palm", {spot.x - 52, spot.y + 26}, 50);
          place("palm", {spot.x + 50, spot.y + 18}, 44);
        }
      } else {
        const Decor& d = look_.bends[k % 4];
        place(d.picture, spot, d.size);
      }
      // Small things at both outer edges where the road crosses the middle.
      const float crossY = stepPoint(4 * k + 4).y;
      const Decor& left = look_.edges[k % 4];
      const Decor& right = look_.edges[(k + 2) % 4];
      place(left.picture, {-178, crossY - 14}, left.size);
      place(right.picture, {180, crossY + 8}, right.size);
    }
  }

  // Where the road starts, and the trophy at the end of the part, a little above the middle of its disc.
  void addFinish() {
    place("start", {-70, 176}, 58);
    disc({0, kFinishY}, {150, 150}, Color{1, 1, 1, 0.55f});
    place("trophy", {0, kFinishY + 9}, 104);
    place(look_.finish[0].picture, {-140, kFinishY + 40}, look_.finish[0].size);
    place(look_.finish[1].picture, {140, kFinishY + 30}, look_.finish[1].size);
  }

  World& world_;
  SpriteBatch& art_;
  int part_;
  const PartLook& look_;
};

// Every picture the map shows on a part, so the preparation decodes them one at a time.
std::vector<std::string> mapPictures(int part) {
  std::vector<std::string> names{"start", "trophy", "lock", "pin", "home"};
  const auto addName = [&](const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  const PartLook& look = kParts[part];
  for (const Decor& d : look.bends) addName(d.picture);
  for (const Decor& d : look.edges) addName(d.picture);
  for (const Decor& d : look.finish) addName(d.picture);
  for (const char* extra : part == 0   ? std::vector<const char*>{"duck"}
                           : part == 1 ? std::vector<const char*>{"palm"}
                                       : std::vector<const char*>{"sailboat", "wave"})
    addName(extra);
  for (const auto& row : MapManger::countryTable()) addName("flags/" + row[0]);
  return names;
}

// The preparation's steps, one slice each: a picture decoded; the landscape built onto an object of its
// own that no scene holds; then a tile of the map's opening place painted, until none is missing.
struct MapPreparation {
  int frontier = 1;
  std::vector<std::string> pictures = mapPictures(mapPartOf(frontier));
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
      world.service<MapLandscape>().dress(world, *art, mapPartOf(frontier));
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

int mapPartOf(int frontier) {
  return std::clamp((frontier - 1) / MapManger::kStepsPerPart, 0, kMapParts - 1);
}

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

void MapLandscape::build(World& world, int part) {
  Built& built = parts_[size_t(part)];
  const PartLook& look = kParts[part];
  built.ground = std::make_shared<Material>();
  built.ground->setColor("_ColorA", look.groundHigh);
  built.ground->setColor("_ColorB", look.groundMid);
  built.ground->setColor("_ColorC", look.groundLow);
  SpriteBatch pieces;
  Scenery(world, pieces, part).add();
  addRoad(pieces);
  built.pieces = pieces.pieces();
}

void MapLandscape::dress(World& world, GameObject& art, int part) {
  part = std::clamp(part, 0, kMapParts - 1);
  if (!parts_[size_t(part)].ground) build(world, part);
  const Built& built = parts_[size_t(part)];
  Image& ground = art.addComponent<Image>();
  ground.color = Color::white();
  ground.raycastTarget = false;
  ground.material = built.ground;
  auto& pieces = art.addComponent<SpriteBatch>();
  pieces.origin = {0.5f, 0};
  // Still scenery over the opaque ground: painted once into tiles, copied after that.
  pieces.bake = true;
  pieces.setPieces(built.pieces);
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
