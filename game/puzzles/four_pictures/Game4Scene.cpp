#include "game/puzzles/four_pictures/Game4Scene.h"

#include <algorithm>
#include <string>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/Manger_base.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/PuzzleSceneParts.h"
#include "game/puzzles/four_pictures/Btn4.h"
#include "game/puzzles/four_pictures/FourPicturesValidation.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/puzzles/four_pictures/PictureZoom.h"
#include "game/puzzles/four_pictures/Square4.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/VideoReadyBadge.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// Layout in canvas units (y up). The top bar and the pictures hang from the top edge; the answer row, the
// letter keys and the hint bar stand on the bottom edge, so a taller screen opens room between them.
constexpr float kTopBarHeight = 112;
constexpr float kFrame = 184;
constexpr float kFrameGap = 10;
constexpr float kFrameInset = 10;
constexpr float kBlock = 2 * kFrame + kFrameGap;
constexpr float kBlockTop = kTopBarHeight + 14;  // below the top edge
// Heights above the bottom edge.
constexpr float kHintBarCentre = 52;
constexpr Vec2 kHintBarSize{398, 76};
constexpr float kKey = 58;
constexpr float kKeyStep = 64;
constexpr float kLowerKeysCentre = 134;
constexpr float kUpperKeysCentre = kLowerKeysCentre + 66;
constexpr float kAnswerCentre = 300;
constexpr float kZoomSide = 380;
// Over the tutorial overlay (5), under the frame (10).
constexpr int kZoomCanvasOrder = 6;

constexpr Color kKeysTray{kKeyTray.r, kKeyTray.g, kKeyTray.b, 0.92f};
constexpr Color kSlotInk = Color::white();
// Under the answer's cells, whatever either palette's background.
constexpr Color kAnswerBoard = kDeepBoard;

GameObject& fromBottom(World& world, const std::string& name, GameObject& parent, float height, Vec2 size) {
  GameObject& o = node(world, name, &parent, {0, height}, size);
  o.rect().anchorMin = o.rect().anchorMax = {0.5f, 0};
  aboveBottomInset(o);
  return o;
}

template <class F>
std::function<void()> onController(World& world, F call) {
  return [&world, call] {
    if (auto* controller = world.findObjectOfType<Manger4>()) call(*controller);
  };
}

// --- Template

GameObject& buildSquare(World& world, GameObject* parent) {
  GameObject& cell = node(world, "Square4", parent, {}, {70, 70});
  auto& square = cell.addComponent<Square4>();
  GameObject& tile = fill(world, "background", &cell);
  Image& background = image(tile, keySprite(), puzzle::frameColor(&Manger_base::black));
  if (Manger_base::instance && Manger_base::instance->simple_square)
    background.sprite = Manger_base::instance->simple_square;
  square.background = Ref<Image>(&background);
  GameObject& letter = fill(world, "text", &cell);
  letter.rect().sizeDelta = {-6, -10};
  letter.rect().anchoredPosition = {0, 2};
  auto& text = letter.addComponent<Text>();
  text.fontSize = 40;
  text.bestFit = true;
  text.minFontSize = 12;
  text.wrap = false;
  text.fontStyle = FontStyle::Bold;
  text.color = kSlotInk;
  text.readsOn = Ref<Graphic>(&background);
  square.text = Ref<Text>(&text);
  square.take_back = Ref<GameObject>(&buildTakeBackMark(world, cell, 70));
  auto& button = cell.addComponent<Button>();
  button.targetGraphic = Ref<Graphic>(&background);
  button.onClick.addListener([ref = Ref<Square4>(&square)] {
    if (ref) ref->click(true);
  });
  // The right answer: the cells hop one after the other.
  AnimationClip hop;
  hop.name = "hop";
  hop.scale = {{0, {1, 1}}, {0.12f, {1.18f, 1.18f}}, {0.3f, {1, 1}}};
  addClip(cell, hop);
  return cell;
}

// --- Scene parts

// The 2 x 2 block, picture 1 at the top right (the reading side), each picture in its frame and a tap on
// it opening it large.
void buildPictures(World& world, GameObject& canvas, Manger4& manger, PictureZoom& zoom) {
  GameObject& block = node(world, "pictures", &canvas, {0, -kBlockTop - kBlock / 2}, {kBlock, kBlock});
  block.rect().anchorMin = block.rect().anchorMax = {0.5f, 1};
  belowTopInset(block);
  // The insets take the room first from the gap between the pictures and the answer row, then the pictures
  // shrink (about their top edge's middle, so they keep clear of the top bar).
  const float gap = 896 - kBlockTop - kBlock - (kAnswerCentre + 40) - 8;
  const float squeeze = std::max(0.0f, topInset(world) + bottomInset(world) - gap);
  if (squeeze > 0) {
    const float scale = (kBlock - squeeze) / kBlock;
    block.rect().localScale = {scale, scale};
    block.rect().anchoredPosition.y += squeeze / 2;
  }
  Ref<Image>* frames[] = {&manger.panel_img1, &manger.panel_img2, &manger.panel_img3, &manger.panel_img4};
  const float offset = (kFrame + kFrameGap) / 2;
  for (int p = 0; p < 4; ++p) {
    const Vec2 at{p % 2 == 0 ? offset : -offset, p < 2 ? offset : -offset};
    GameObject& frame = node(world, "panel_img" + std::to_string(p + 1), &block, at, {kFrame, kFrame});
    Image& frameImage = image(frame, panelSprite(), Color::white());
    *frames[p] = Ref<Image>(&frameImage);
    GameObject& card = fill(world, "card", &frame);
    card.rect().sizeDelta = {-kFrameInset, -kFrameInset};
    image(card, panelSprite(), kCard).raycastTarget = false;
    GameObject& view = fill(world, "img", &card);
    view.rect().sizeDelta = {-2 * kFrameInset, -2 * kFrameInset};
    auto& raw = view.addComponent<RawImage>();
    raw.raycastTarget = false;
    manger.imgs[static_cast<size_t>(p)] = Ref<RawImage>(&raw);
    frame.addComponent<Button>().onClick.addListener(
        [ref = Ref<RawImage>(&raw), zoomRef = Ref<PictureZoom>(&zoom)] {
          if (ref && zoomRef) zoomRef->open(ref->texture);
        });
  }
}

void buildAnswerRow(World& world, GameObject& canvas, Manger4& manger) {
  const Vec2 rest{0, kAnswerCentre + bottomInset(world)};
  image(fromBottom(world, "answer_board", canvas, kAnswerCentre, {kFourPicturesAnswerWidth + 12, 92}),
        panelSprite(), kAnswerBoard)
      .raycastTarget = false;
  GameObject& row =
      fromBottom(world, "parent_squares", canvas, kAnswerCentre, {kFourPicturesAnswerWidth, 80});
  auto& layout = row.addComponent<HorizontalLayoutGroup>();
  // Letter 0 on the right: the answer reads from right to left.
  layout.reverseArrangement = true;
  // The launcher refuses an answer wider than this row (FourPicturesValidation.h).
  layout.spacing = kFourPicturesAnswerSpacing;
  layout.childAlignment = TextAnchor::MiddleCenter;
  AnimationClip shake;
  shake.name = "shake";
  shake.position = {{0, rest},
                    {0.06f, rest + Vec2{-14, 0}},
                    {0.14f, rest + Vec2{12, 0}},
                    {0.22f, rest + Vec2{-9, 0}},
                    {0.30f, rest + Vec2{6, 0}},
                    {0.38f, rest}};
  addClip(row, shake);
  manger.parent_squares = Ref<GameObject>(&row);

  GameObject& burst = fromBottom(world, "cheer_effect", canvas, kAnswerCentre, {10, 10});
  auto& particles = burst.addComponent<ParticleSystem>();
  particles.sprite = dotSprite();
  particles.burstCount = 40;
  particles.lifetime = 1.1f;
  particles.minSpeed = 220;
  particles.maxSpeed = 520;
  particles.startSize = 18;
  particles.endSize = 4;
  particles.gravity = 500;
  particles.startColor = kCoin;
  particles.endColor = {0.45f, 0.85f, 0.55f, 0};
  manger.cheer_effect = Ref<ParticleSystem>(&particles);
}

// Twelve keys in two rows of six on a tray; button 0 at the upper right, each row read from right to left.
void buildKeys(World& world, GameObject& canvas, Manger4& manger) {
  const float middle = (kLowerKeysCentre + kUpperKeysCentre) / 2;
  // On a small screen the keys keep a thumb's size and the tray spreads into the margins.
  const float side = std::max(kKey, minTarget(world)), step = std::max(kKeyStep, side + 6);
  GameObject& panel = fromBottom(world, "parent_btns", canvas, middle, {6 * step + 14, 2 * step + 14});
  image(panel, panelSprite(), kKeysTray);
  manger.parent_btns = Ref<GameObject>(&panel);
  for (int j = 0; j < static_cast<int>(manger.btns.size()); ++j) {
    const float x = step * (2.5f - static_cast<float>(j % 6));
    const float y = j < 6 ? step / 2 : -step / 2;
    GameObject& key = node(world, "btn" + std::to_string(j), &panel, {x, y}, {side, side});
    Image& keyImage = image(key, keySprite(), Color::white());
    auto& btn = key.addComponent<Btn4>();
    btn.id = j;
    btn.background = Ref<Image>(&keyImage);
    GameObject& letter = node(world, "text", &key, {0, 4}, {side - 8, side - 12});
    auto& text = letter.addComponent<Text>();
    text.fontSize = 34;
    text.fontStyle = FontStyle::Bold;
    text.color = kInk;
    text.wrap = false;
    text.readsOn = Ref<Graphic>(&keyImage);
    btn.text = Ref<Text>(&text);
    key.addComponent<Button>().onClick.addListener([ref = Ref<Btn4>(&btn)] {
      if (ref) ref->click();
    });
    manger.btns[static_cast<size_t>(j)] = Ref<Btn4>(&btn);
  }
}

// A wide hint key: its picture on the reading side, its caption, and its price (a coin and the number) or
// the word "free".
void hintKey(World& world, const std::string& name, GameObject& parent, float x, const char* iconCodePoint,
             const std::string& caption, const std::string& price, std::function<void()> onClick) {
  GameObject& key = node(world, name, &parent, {x, 0}, reachable(world, {184, 56}));
  image(key, keySprite(), Color::white());
  key.addComponent<Button>().onClick.addListener(std::move(onClick));
  GameObject& art = node(world, "icon", &key, {64, 3}, {34, 34});
  picture(art, emoji(world, iconCodePoint));
  auto& text = label(world, "caption", key, {8, 3}, {80, 40}, caption, 24, kInk, FontStyle::Bold);
  text.label().wrap = false;
  const bool paid = !price.empty();
  auto& tag = label(world, "price", key, {-58, 3}, {paid ? 40.0f : 60.0f, 40}, paid ? price : "مجاناً",
                    paid ? 24 : 20, paid ? kInk : kGoodText, FontStyle::Bold);
  tag.label().wrap = false;
  if (paid) {
    GameObject& dot = node(world, "coin", &key, {-30, 3}, {16, 16});
    image(dot, dotSprite(), kCoin, false).raycastTarget = false;
  }
}

void buildHintBar(World& world, GameObject& canvas, Manger4& manger) {
  GameObject& panel = fromBottom(world, "help_panel", canvas, kHintBarCentre, kHintBarSize);
  Image& panelImage = image(panel, panelSprite(), Color::white());
  manger.help_panel = Ref<Image>(&panelImage);
  hintKey(world, "btn_help_char", panel, 96, "1f4a1", "حرف", std::to_string(Manger4::hintPrice),
          onController(world, [](Manger4& m) { m.useCoins(); }));
  hintKey(world, "btn_video", panel, -96, "1f3ac", "حرف", "",
          onController(world, [](Manger4& m) { m.useVideo(); }));
  addVideoReadyBadge(world, panel);
}

// A canvas of its own, over the tutorial's hint (which would otherwise cover the picture) and under the
// frame's panels.
PictureZoom& buildZoom(World& world, GameObject& canvas) {
  GameObject& panel = fill(world, "picture_zoom", nullptr);
  auto& zoomCanvas = panel.addComponent<Canvas>();
  zoomCanvas.sortingOrder = kZoomCanvasOrder;
  if (auto* sceneCanvas = canvas.getComponent<Canvas>()) zoomCanvas.worldCamera = sceneCanvas->worldCamera;
  image(panel, nullptr, kDim, false);
  auto& zoom = panel.addComponent<PictureZoom>();
  panel.addComponent<Button>().onClick.addListener([ref = Ref<PictureZoom>(&zoom)] {
    if (ref) ref->close();
  });
  GameObject& card = node(world, "card", &panel, {0, 40}, {kZoomSide, kZoomSide});
  image(card, panelSprite(), kCard).raycastTarget = false;
  AnimationClip pop;
  pop.name = "show";
  pop.scale = {{0, {0.45f, 0.45f}}, {0.2f, {1.04f, 1.04f}}, {0.28f, {1, 1}}};
  pop.alpha = {{0, {0}}, {0.14f, {1}}};
  zoom.card = Ref<Animation>(&addClip(card, pop));
  GameObject& view = fill(world, "img", &card);
  view.rect().sizeDelta = {-36, -36};
  auto& raw = view.addComponent<RawImage>();
  raw.raycastTarget = false;
  zoom.picture = Ref<RawImage>(&raw);
  label(world, "hint", panel, {0, 40 - kZoomSide / 2 - 44}, {360, 40}, "اضغط في أي مكان للعودة", 22,
        {1, 1, 1, 0.85f})
      .label()
      .wrap = false;
  panel.setActive(false);
  return zoom;
}

}  // namespace

void buildGame4Scene(World& world) {
  GameObject& canvas = buildSceneBasics(world);
  GameObject& controller = world.createObject("Manger4", &canvas);
  auto& manger = controller.addComponent<Manger4>();
  const FourPicturesHandOver& level = HandOver::in(world).of<FourPicturesHandOver>();
  manger.w = level.w;
  manger.myTexture = level.myTexture;
  buildPuzzleTopBar(world, canvas, kTopBarHeight);
  // Built first so the pictures can refer to it.
  PictureZoom& zoom = buildZoom(world, canvas);
  buildPictures(world, canvas, manger, zoom);
  buildAnswerRow(world, canvas, manger);
  buildKeys(world, canvas, manger);
  buildHintBar(world, canvas, manger);
}

void registerGame4Templates(World& world) {
  world.registerTemplate("four_pictures/Square4", buildSquare);
}
