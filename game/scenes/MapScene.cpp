#include "game/scenes/MapScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/SpriteBatch.h"
#include "engine/ui/Text.h"
#include "game/AutoHide.h"
#include "game/MapManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/Script_main/StepRecords.h"
#include "game/Script_main/WebsManger.h"
#include "game/Step_btn.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// --- The map's geometry, in the units of parent_btns (origin at its bottom centre, y up).
// One part is a winding road of 100 steps, 52 units of climb apart: the map scrolls 40 or 52 units for
// each step of progress (MapManger), so the frontier stays in view.
constexpr float kRise = 52;
constexpr float kFirstY = 300;
constexpr float kContentHeight = 6100;
// The landscape is wider than any phone, so wide screens see no edge.
constexpr float kArtWidth = 1400;
constexpr float kButtonSize = 64;
constexpr float kFaceSize = 58;
constexpr float kFinishY = kFirstY + kRise * 99 + 230;

// The band along the top edge that holds the home button and, over it, the balance.
constexpr float kTopBarHeight = 76;
// Over the balance (1) and the tutorial (5), under the frame's panels (10).
constexpr int kNoticesCanvasOrder = 6;

constexpr Color kLockedFace{0.80f, 0.83f, 0.91f, 1};
constexpr Color kRoadEdge{0.74f, 0.55f, 0.36f, 1};
constexpr Color kRoad{1.0f, 0.95f, 0.83f, 1};
constexpr Color kRoadMark{0.90f, 0.77f, 0.56f, 1};
constexpr Color kPond{0.55f, 0.80f, 0.96f, 1};
// The ground from the bottom of a part to its top: meadow, desert, old cities at dusk.
constexpr Color kGroundLow{0.62f, 0.84f, 0.49f, 1};
constexpr Color kGroundMid{0.97f, 0.86f, 0.58f, 1};
constexpr Color kGroundHigh{0.95f, 0.74f, 0.62f, 1};

// Where the button of the i-th step of a part stands (i from 0). The road swings left and right every
// four steps, always with a turn on a step, so neighbouring buttons never touch.
Vec2 stepPoint(int i) {
  const float swing = 132 + 14 * std::sin(float(i) * 0.37f);
  return {swing * std::sin(float(i) * std::numbers::pi_v<float> / 4), kFirstY + kRise * float(i)};
}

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

std::shared_ptr<const Sprite> discSprite() {
  static const auto sprite = makeRoundedSprite("map_disc", {128, 64, 0});
  return sprite;
}

std::shared_ptr<const Sprite> stepFaceSprite() {
  static const auto sprite = makeRoundedSprite("map_step", {128, 64, 12, 0.78f});
  return sprite;
}

std::shared_ptr<const Sprite> picture(World& world, const std::string& name) {
  return world.service<Resources>().sprite("map/" + name);
}

// An object anchored at the bottom centre of its parent, like everything on the map.
GameObject& onMap(World& world, const std::string& name, GameObject& parent, Vec2 at, Vec2 size) {
  GameObject& o = node(world, name, &parent, at, size);
  o.rect().anchorMin = o.rect().anchorMax = {0.5f, 0};
  return o;
}

Image& flat(GameObject& o, std::shared_ptr<const Sprite> sprite, Color color) {
  Image& img = image(o, std::move(sprite), color, false);
  img.raycastTarget = false;
  return img;
}

Image& pictureImage(World& world, GameObject& o, const std::string& name) {
  Image& img = flat(o, picture(world, name), Color::white());
  img.preserveAspect = true;
  return img;
}

// Keeps the landscape under the buttons as the scroll view moves them, and the frontier's halo under
// the marker. Runs after the scroll view's own late update (it sits deeper in the tree).
class MapArtFollow : public Component {
 public:
  Ref<GameObject> target;
  Ref<GameObject> marker;
  Ref<GameObject> halo;

 protected:
  void lateUpdate() override {
    if (target) rect().anchoredPosition = target->rect().anchoredPosition;
    if (!halo) return;
    const bool shown = marker && marker->activeInHierarchy();
    if (halo->activeSelf() != shown) halo->setActive(shown);
    if (shown) halo->rect().anchoredPosition = marker->rect().anchoredPosition;
  }
};

AnimationClip loopClip(const std::string& name, Track<Vec2> scale, Track<Vec2> position, Track<float> alpha) {
  AnimationClip clip;
  clip.name = name;
  clip.loop = true;
  clip.restAfterLoops = kAttentionLoops;
  clip.scale = std::move(scale);
  clip.position = std::move(position);
  clip.alpha = std::move(alpha);
  return clip;
}

// --- The landscape: ground, soft hills, ponds, the road and the things along it. Thousands of pieces
// that nothing presses: one batch draws them all, in the order they are added (the road over the ground).

void buildRoad(SpriteBatch& art) {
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
  for (const Vec2 at : samples) art.add(discSprite(), at, {52, 52}, kRoadEdge);
  for (const Vec2 at : samples) art.add(discSprite(), at, {40, 40}, kRoad);
  for (size_t s = 0; s < samples.size(); s += 2) art.add(discSprite(), samples[s], {7, 7}, kRoadMark);
  // A stone where each step stands: the road ahead shows how far the part goes.
  for (int i = 0; i < MapManger::kStepsPerPart; ++i)
    art.add(discSprite(), stepPoint(i), {30, 30}, shade(kRoadEdge, 1.1f, 0.55f));
}

struct Decor {
  const char* picture;
  float size;
};

void buildLandscape(World& world, SpriteBatch& art) {
  const auto disc = [&](Vec2 at, Vec2 size, Color color) { art.add(discSprite(), at, size, color); };
  const auto place = [&](const std::string& name, Vec2 at, float size) {
    art.add(picture(world, name), at, {size, size}, Color::white(), true);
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

GameObject& buildMapArt(World& world, GameObject& view) {
  GameObject& art = node(world, "map_art", &view, {}, {kArtWidth, kContentHeight});
  art.rect().anchorMin = art.rect().anchorMax = {0.5f, 0};
  art.rect().pivot = {0.5f, 0};
  Image& ground = flat(art, nullptr, Color::white());
  ground.material = std::make_shared<Material>();
  ground.material->setColor("_ColorA", kGroundHigh);
  ground.material->setColor("_ColorB", kGroundMid);
  ground.material->setColor("_ColorC", kGroundLow);
  auto& pieces = art.addComponent<SpriteBatch>();
  pieces.origin = {0.5f, 0};
  // Still scenery over the opaque ground: painted once into tiles, copied after that.
  pieces.bake = true;
  buildLandscape(world, pieces);
  buildRoad(pieces);
  return art;
}

// --- The step buttons.

Step_btn& buildStepButton(World& world, GameObject& parent, int index) {
  GameObject& o = onMap(world, "Step_btn", parent, stepPoint(index), {kButtonSize, kButtonSize});
  auto& btn = o.addComponent<Step_btn>();
  flat(onMap(world, "shadow", o, {0, 4}, {kFaceSize, 22}), discSprite(), Color{0.20f, 0.14f, 0.10f, 0.22f});
  GameObject& face = node(world, "background", &o, {0, 0}, {kFaceSize, kFaceSize});
  Image& faceImage = image(face, stepFaceSprite(), kLockedFace, false);
  GameObject& lock = node(world, "lock_img", &o, {0, 3}, {30, 30});
  pictureImage(world, lock, "lock");
  GameObject& number = node(world, "id", &o, {0, 3}, {kFaceSize, 40});
  auto& text = number.addComponent<Text>();
  text.fontSize = 26;
  text.fontStyle = FontStyle::Bold;
  text.color = kInk;
  text.wrap = false;
  text.bestFit = true;
  text.minFontSize = 18;
  number.setActive(false);

  auto& button = o.addComponent<Button>();
  button.targetGraphic = Ref<Graphic>(&faceImage);
  button.onClick.addListener([ref = Ref<Step_btn>(&btn)] {
    if (ref) ref->click();
  });
  btn.background = Ref<Image>(&faceImage);
  btn.lock_img = Ref<GameObject>(&lock);
  btn.id = Ref<Text>(&text);
  // Not shown until the map lays it out for the player's progress.
  o.setActive(false);
  return btn;
}

GameObject& buildFrontierMarker(World& world, GameObject& parent) {
  GameObject& marker = onMap(world, "frontier_marker", parent, {}, {kButtonSize, kButtonSize});
  // The map stands the pin beside the button where it covers no step (MapManger); the picture bounces
  // on that spot.
  GameObject& pin = node(world, "pin", &marker, {0, 60}, {42, 42});
  GameObject& art = node(world, "picture", &pin, {}, {42, 42});
  pictureImage(world, art, "pin");
  auto& bounce = art.addComponent<Animation>();
  bounce.playAutomatically = true;
  bounce.addClip(loopClip("bounce", {}, {{0, {0, 0}}, {0.45f, {0, 10}}, {0.9f, {0, 0}}}, {}));
  marker.setActive(false);
  return marker;
}

GameObject& buildHalo(World& world, GameObject& art) {
  GameObject& halo = onMap(world, "frontier_halo", art, {}, {96, 96});
  flat(halo, discSprite(), kAccent);
  auto& pulse = halo.addComponent<Animation>();
  pulse.playAutomatically = true;
  pulse.addClip(loopClip("pulse", {{0, {0.8f, 0.8f}}, {0.8f, {1.15f, 1.15f}}, {1.6f, {0.8f, 0.8f}}}, {},
                         {{0, 0.75f}, {0.8f, 0.25f}, {1.6f, 0.75f}}));
  halo.setActive(false);
  return halo;
}

// --- What plays over the map when a step opens.

ArabicText& buildCaption(World& world, GameObject& canvas) {
  GameObject& o = node(world, "name_country", &canvas, {0, 40}, {330, 96});
  Image& pill = image(o, panelSprite(), Color{0.13f, 0.15f, 0.26f, 0.88f});
  pill.raycastTarget = false;
  auto& caption = o.addComponent<ArabicText>();
  Text& text = caption.label();
  text.fontSize = 46;
  text.fontStyle = FontStyle::Bold;
  text.color = Color::white();
  text.wrap = false;
  auto& pop = o.addComponent<Animation>();
  pop.playAutomatically = true;
  AnimationClip clip;
  clip.name = "pop";
  clip.scale = {{0, {0.6f, 0.6f}}, {0.2f, {1.08f, 1.08f}}, {0.32f, {1, 1}}};
  clip.alpha = {{0, 0}, {0.18f, 1}};
  pop.addClip(std::move(clip));
  o.setActive(false);
  return caption;
}

Animation& buildCountryAnimation(World& world, GameObject& canvas) {
  GameObject& o = node(world, "map_animation", &canvas, {0, 60}, {300, 300});
  auto& group = o.addComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  flat(node(world, "glow", &o, {0, 0}, {300, 300}), discSprite(), Color{1, 1, 1, 0.6f});
  auto& animation = o.addComponent<Animation>();
  std::vector<std::string> seen;
  for (const auto& row : MapManger::countryTable()) {
    const std::string& key = row[0];
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    GameObject& country = node(world, key, &o, {0, 0}, {300, 300});
    pictureImage(world, node(world, "flag", &country, {0, 18}, {210, 210}), "flags/" + key);
    label(world, "name", country, {0, -102}, {260, 56}, row[1], 36, kInk, FontStyle::Bold);
    country.setActive(false);
    // The flag pops up, sways, then zooms towards the player as the level opens.
    AnimationClip clip;
    clip.name = key;
    clip.scale = {
        {0, {0.3f, 0.3f}}, {0.35f, {1.1f, 1.1f}}, {0.5f, {1, 1}}, {1.35f, {1, 1}}, {2.0f, {3.2f, 3.2f}}};
    clip.alpha = {{0, 0}, {0.3f, 1}, {1.45f, 1}, {2.0f, 0}};
    clip.rotation = {{0, -14}, {0.5f, 0}, {0.9f, 4}, {1.3f, 0}};
    animation.addClip(std::move(clip));
  }
  return animation;
}

GameObject& buildLockNotice(World& world, GameObject& canvas) {
  GameObject& panel = modal(world, "panel_lock_step", canvas, "المرحلة مقفلة",
                            "أكمل المراحل التي قبلها\nلتفتح هذه المرحلة", {340, 300});
  GameObject& card = cardOf(panel);
  pictureImage(world, node(world, "lock", &card, {0, 164}, {72, 72}), "lock");
  button(world, "btn_ok", card, {0, -92}, {180, 64}, "حسناً", kPrimary, [ref = Ref<GameObject>(&panel)] {
    if (SoundsManger::instance) SoundsManger::instance->clickBtn();
    if (ref) ref->setActive(false);
  });
  return panel;
}

GameObject& buildRefusedNotice(World& world, GameObject& canvas) {
  GameObject& panel =
      modal(world, "panel_refused", canvas, "عذراً", "لا يمكن فتح هذه المرحلة الآن", {340, 176});
  // A tap anywhere closes it; otherwise it goes by itself, once there was time to read it.
  panel.addComponent<Button>().onClick.addListener([ref = Ref<GameObject>(&panel)] {
    if (ref) ref->setActive(false);
  });
  panel.addComponent<AutoHide>().seconds = 3;
  return panel;
}

// The row of the home button and the balance: the steps scroll under it, never under the balance itself,
// and a press there never reaches a step.
void buildTopBar(World& world, GameObject& canvas) {
  GameObject& bar = world.createObject("top_bar", &canvas);
  bar.rect().anchorMin = {0, 1};
  bar.rect().anchorMax = {1, 1};
  bar.rect().pivot = {0.5f, 1};
  // Taller than shown: only the lower corners are round.
  bar.rect().anchoredPosition = {0, 40};
  bar.rect().sizeDelta = {0, kTopBarHeight + 40};
  const Color tint = Manger_base::instance ? Manger_base::instance->top_panel : kInk;
  image(bar, panelSprite(), {tint.r, tint.g, tint.b, 0.92f});
}

void buildHomeButton(World& world, GameObject& canvas) {
  GameObject& o = node(world, "btn_home", &canvas, {}, {56, 56});
  o.rect().anchorMin = o.rect().anchorMax = {0, 1};
  o.rect().anchoredPosition = {44, -38};
  image(o, stepFaceSprite(), kCard, false);
  pictureImage(world, node(world, "icon", &o, {0, 3}, {34, 34}), "home");
  o.addComponent<Button>().onClick.addListener([] {
    if (SoundsManger::instance) SoundsManger::instance->clickBtn();
    // The frame's way back from the map, the same as the back key.
    if (Manger_base::instance) Manger_base::instance->Qut_btn(false);
  });
}

void buildMap(World& world) {
  // The scene's camera already fits the screen (its CameraScript comes with the basics).
  GameObject& canvas = buildSceneBasics(world);

  GameObject& mapObject = world.createObject("MapManger");
  auto& map = mapObject.addComponent<MapManger>();
  GameObject& zoom = world.createObject("map_zoom_effect", &mapObject);
  auto& zoomSound = zoom.addComponent<AudioSource>();
  zoomSound.clip = world.service<Resources>().audioClip("sounds/zoom");
  map.map_zoom_effect = Ref<AudioSource>(&zoomSound);

  // The scroll view fills the screen; the buttons are its content and the landscape follows them.
  GameObject& scroll = fill(world, "map_scroll", &canvas);
  image(scroll, nullptr, Color::clear(), false);
  scroll.addComponent<RectMask>();
  auto& scrollRect = scroll.addComponent<ScrollRect>();
  GameObject& art = buildMapArt(world, scroll);
  GameObject& buttons = node(world, "parent_btns", &scroll, {}, {414, kContentHeight});
  buttons.rect().anchorMin = buttons.rect().anchorMax = {0.5f, 0};
  buttons.rect().pivot = {0.5f, 0};
  for (int i = 0; i < MapManger::kStepsPerPart; ++i) buildStepButton(world, buttons, i);
  GameObject& marker = buildFrontierMarker(world, buttons);
  GameObject& halo = buildHalo(world, art);
  auto& follow = art.addComponent<MapArtFollow>();
  follow.target = Ref<GameObject>(&buttons);
  follow.marker = Ref<GameObject>(&marker);
  follow.halo = Ref<GameObject>(&halo);
  scrollRect.content = Ref<GameObject>(&buttons);
  scrollRect.onValueChanged.addListener([ref = Ref<MapManger>(&map)](Vec2 v) {
    if (ref) ref->onValueChanged(v);
  });
  map.parent_btns = Ref<GameObject>(&buttons);
  map.frontier_marker = Ref<GameObject>(&marker);

  buildTopBar(world, canvas);
  buildHomeButton(world, canvas);
  map.name_country = Ref<ArabicText>(&buildCaption(world, canvas));
  map.map_animation = Ref<Animation>(&buildCountryAnimation(world, canvas));
  // The notices dim the whole screen, the balance included: a canvas of their own over the balance's.
  GameObject& notices = fill(world, "map_panels", nullptr);
  auto& noticesCanvas = notices.addComponent<Canvas>();
  noticesCanvas.sortingOrder = kNoticesCanvasOrder;
  noticesCanvas.worldCamera = canvas.getComponent<Canvas>()->worldCamera;
  map.panel_lock_step = Ref<GameObject>(&buildLockNotice(world, notices));
  map.panel_refused = Ref<GameObject>(&buildRefusedNotice(world, notices));

  GameObject& launcherObject = world.createObject("WebsManger");
  auto& launcher = launcherObject.addComponent<WebsManger>();
  GameObject& steps = world.createObject("Steps_parent", &launcherObject);
  launcher.Steps_parent = Ref<GameObject>(&steps);
  buildStepObjects(world, steps);
}

}  // namespace

void registerMapScene(World& world) {
  world.registerScene("Map", buildMap);
}
