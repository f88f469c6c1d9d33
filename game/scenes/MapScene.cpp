#include "game/scenes/MapScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "game/AutoHide.h"
#include "game/MapManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/Script_main/StepRecords.h"
#include "game/Script_main/StoredKeys.h"
#include "game/Script_main/WebsManger.h"
#include "game/Step_btn.h"
#include "game/scenes/MapLandscape.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;
using namespace map_geometry;

namespace {

constexpr float kButtonSize = 64;
constexpr float kFaceSize = 58;
// The band along the top edge that holds the home button and, over it, the balance.
constexpr float kTopBarHeight = 76;
// Over the balance (1) and the tutorial (5), under the frame's panels (10).
constexpr int kNoticesCanvasOrder = 6;

constexpr Color kLockedFace{0.80f, 0.83f, 0.91f, 1};

std::shared_ptr<const Sprite> stepFaceSprite() {
  static const auto sprite = makeRoundedSprite("map_step", {128, 64, 12, 0.78f});
  return sprite;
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
  Image& img = flat(o, mapPicture(world, name), Color::white());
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

GameObject& buildMapArt(World& world, GameObject& view, int part) {
  // As wide as the view and more (artWidth), also after the window is resized.
  GameObject& art = node(world, "map_art", &view, {}, {kArtBeyondScreen, kContentHeight});
  art.rect().anchorMin = {0, 0};
  art.rect().anchorMax = {1, 0};
  art.rect().pivot = {0.5f, 0};
  // The same landscape on every visit: built once, and its tiles found baked (painted ahead while the
  // main menu was still, or by the visit before).
  world.service<MapLandscape>().dress(world, art, part);
  return art;
}

// --- The step buttons.

Step_btn& buildStepButton(World& world, GameObject& parent, int index) {
  // The face keeps its size; on a small screen the press is taken a thumb's reach around it.
  GameObject& o =
      onMap(world, "Step_btn", parent, stepPoint(index), reachable(world, {kButtonSize, kButtonSize}));
  image(o, nullptr, Color::clear(), false);
  auto& btn = o.addComponent<Step_btn>();
  flat(onMap(world, "shadow", o, {0, 4}, {kFaceSize, 22}), mapDiscSprite(),
       Color{0.20f, 0.14f, 0.10f, 0.22f});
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
  // Passed steps turn the frame's green, which high contrast makes light.
  text.readsOn = Ref<Graphic>(&faceImage);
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
  flat(halo, mapDiscSprite(), kAccent);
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
  flat(node(world, "glow", &o, {0, 0}, {300, 300}), mapDiscSprite(), Color{1, 1, 1, 0.6f});
  auto& animation = o.addComponent<Animation>();
  std::vector<std::string> seen;
  for (const auto& row : MapManger::countryTable()) {
    const std::string& key = row[0];
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    GameObject& country = node(world, key, &o, {0, 0}, {300, 300});
    // The flag's picture is read when its country is shown (MapManger::showCountry): the map's first
    // frame shows none of them.
    flat(node(world, "flag", &country, {0, 18}, {210, 210}), nullptr, Color::white()).preserveAspect = true;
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
  growOverTopInset(bar);
  const Color tint = Manger_base::instance ? Manger_base::instance->top_panel : kInk;
  image(bar, panelSprite(), {tint.r, tint.g, tint.b, 0.92f});
}

// How far the player is: "37 / 299", left of the balance.
void buildProgress(World& world, GameObject& canvas) {
  const int last = Manger_base::instance ? Manger_base::instance->total_step_count : 0;
  if (last <= 0) return;
  // Room for "299 / 299" on one line.
  GameObject& o = node(world, "progress", &canvas, {}, {130, 44});
  o.rect().anchorMin = o.rect().anchorMax = {1, 1};
  o.rect().pivot = {1, 0.5f};
  o.rect().anchoredPosition = {-186, -38};
  belowTopInset(o);
  intoColumn(o);
  auto& text = o.addComponent<Text>();
  text.setStyle(kBannerText.withSize(24));
  text.wrap = false;
  text.text = std::to_string(std::min(stored::frontier(world), last)) + " / " + std::to_string(last);
}

void buildHomeButton(World& world, GameObject& canvas) {
  GameObject& o = node(world, "btn_home", &canvas, {}, reachable(world, {56, 56}));
  o.rect().anchorMin = o.rect().anchorMax = {0, 1};
  o.rect().anchoredPosition = {44, -38};
  belowTopInset(o);
  intoColumn(o);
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
  const int frontier = stored::frontier(world);
  GameObject& art = buildMapArt(world, scroll, mapPartOf(frontier));
  GameObject& buttons = node(world, "parent_btns", &scroll, {}, {414, kContentHeight});
  buttons.rect().anchorMin = buttons.rect().anchorMax = {0.5f, 0};
  buttons.rect().pivot = {0.5f, 0};
  // Where MapManger scrolls them when it starts: the first frame already shows the map there.
  buttons.rect().anchoredPosition.y = art.rect().anchoredPosition.y = -MapManger::openingScroll(frontier);
  // While the map is still, the place it opens at after a win gets its tiles.
  if (frontier < std::numeric_limits<int>::max()) prepareMap(world, frontier + 1);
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
  buildProgress(world, canvas);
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
