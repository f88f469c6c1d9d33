#include "game/puzzles/crossword/Game1Scene.h"

#include <algorithm>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/AutoHide.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/Manger_base.h"
#include "game/puzzles/PuzzleSceneParts.h"
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/crossword/Square1.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/SettingsButton.h"
#include "game/scenes/VideoReadyBadge.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// The clue hint's price, shown on its button.
constexpr int kClueHintPrice = 20;

// Layout in canvas units (y up). The top bar, clue row and stand hang from the screen's edges, the grid
// sits in the room between them.
constexpr float kTopBarHeight = 112;
constexpr float kRowTop = kTopBarHeight + 4;  // below the top edge
// Just round the hint keys' tray and the clue card: every unit left goes to the grid.
constexpr Vec2 kHelpPanelSize{404, 208};
constexpr Vec2 kClueCardSize{312, 204};
constexpr float kClueCardX = 38;
constexpr Vec2 kTraySize{68, 204};
constexpr float kTrayX = -162;
// The picture of a question sits a little below the clue card's middle, under the caption.
constexpr float kPictureDrop = 12;
constexpr float kPictureScale = 0.6f;
// The clue label: the controller puts it at (0, 0) above a picture and 90 lower without one, and gives
// it a 48-high caption box or a 144-high clue box (Manger1). Held a third of the way up its box, from a
// point this far below the card's top, the caption box lies just under the card's top edge and the clue
// box in the card's middle, both clear of the card's edges.
constexpr float kClueAnchorDrop = 36;
constexpr float kCluePivot = 1.0f / 3;
// The stand: two rows of five keys on a tray along the bottom edge.
constexpr float kKey = 64;
constexpr float kKeyStep = 72;
constexpr float kStandCentre = 86;  // above the bottom edge
constexpr float kStandTrayTop = 162;
// The grid's room: between the clue row and the stand, about 400 units each way, so that a grid of nine rows
// or nine strips still has cells of 44 units, the smallest a thumb hits surely.
constexpr float kGridTop = 448 - kRowTop - kHelpPanelSize.y - 6;
constexpr float kGridBottom = -448 + kStandTrayTop + 4;
constexpr float kGridRoomWidth = 398;
// Between a panned grid's window and the screen's sides.
constexpr float kPannedGridMargin = 16;

constexpr Color kCellInk = kInk;
constexpr Color kStandTray = kKeyTray;
constexpr Color kBoard = kDeepBoard;

constexpr TextStyle kIntroText{.fontSize = 28, .fontStyle = FontStyle::Bold, .wrap = false};
// A long clue wraps, then shrinks until it fits its card.
constexpr TextStyle kClueText{
    .fontSize = 28, .fontStyle = FontStyle::Bold, .color = kInk, .bestFit = true, .minFontSize = 16};
constexpr TextStyle kPromptText{.fontSize = 26, .color = Color::white(), .wrap = false};
constexpr Color kPromptPill{0.10f, 0.12f, 0.24f, 0.62f};

AnimationClip popClip(const char* name, float from, float to, float seconds) {
  AnimationClip clip;
  clip.name = name;
  clip.scale = {{0, {from, from}}, {seconds * 0.65f, {to * 1.04f, to * 1.04f}}, {seconds, {to, to}}};
  clip.alpha = {{0, {0}}, {seconds * 0.5f, {1}}};
  return clip;
}

AnimationClip riseClip(const char* name, Vec2 rest, float drop, float seconds) {
  AnimationClip clip;
  clip.name = name;
  clip.position = {{0, rest + Vec2{0, -drop}}, {seconds, rest}};
  clip.alpha = {{0, {0}}, {seconds * 0.7f, {1}}};
  return clip;
}

// A solved cell swells a little and settles.
AnimationClip solvedPopClip() {
  AnimationClip clip;
  clip.name = "pop";
  clip.scale = {{0, {1, 1}}, {0.1f, {1.18f, 1.18f}}, {0.22f, {1, 1}}};
  return clip;
}

// --- Templates

GameObject& buildStrip(World& world, GameObject* parent) {
  GameObject& strip = node(world, "pref_panel_squares", parent, {}, {40, Manger1::gridWidth});
  auto& layout = strip.addComponent<VerticalLayoutGroup>();
  layout.childAlignment = TextAnchor::MiddleCenter;
  return strip;
}

GameObject& buildCell(World& world, GameObject* parent) {
  GameObject& cell = node(world, "pref_square", parent, {}, {40, 40});
  auto& square = cell.addComponent<Square1>();
  // The tile is inset so that neighbouring cells read as separate tiles.
  GameObject& tile = fill(world, "background", &cell);
  tile.rect().sizeDelta = {-3, -3};
  Image& background = image(tile, nullptr, Color::white());
  if (Manger_base::instance) background.sprite = Manger_base::instance->simple_square;
  square.background = Ref<Image>(&background);
  // Taller than the tile: the Arabic font's line is much taller than its letters, and the size is fitted
  // to the line.
  GameObject& letter = fill(world, "text", &cell);
  letter.rect().sizeDelta = {0, 18};
  letter.rect().anchoredPosition = {0, 2};
  auto& text = letter.addComponent<Text>();
  text.setStyle(kLetterText.withColor(kCellInk).withBestFit(10));
  text.readsOn = Ref<Graphic>(&background);
  square.text = Ref<Text>(&text);
  square.take_back = Ref<GameObject>(&buildTakeBackMark(world, cell, 40));
  // A solved answer's cells pop one after the other (Manger1).
  addClip(cell, solvedPopClip());
  auto& button = cell.addComponent<Button>();
  button.targetGraphic = Ref<Graphic>(&background);
  button.onClick.addListener([ref = Ref<Square1>(&square)] {
    if (ref) ref->Click();
  });
  return cell;
}

// --- Scene parts

template <class F>
std::function<void()> onController(World& world, F call) {
  return [&world, call] {
    if (auto* controller = world.findObjectOfType<Manger1>()) call(*controller);
  };
}

void buildTopBar(World& world, GameObject& canvas, Manger1& manger) {
  // The controller tints the bar itself, so it starts white.
  Image& barImage = buildPuzzleTopBar(world, canvas, kTopBarHeight);
  barImage.color = Color::white();
  manger.Top_panel = Ref<Image>(&barImage);
}

// What the clue row says before the first question is chosen (the help panel covers it afterwards).
void buildIntro(World& world, GameObject& canvas) {
  GameObject& intro = node(world, "intro", &canvas, {0, -kRowTop - kHelpPanelSize.y / 2}, kHelpPanelSize);
  intro.rect().anchorMin = intro.rect().anchorMax = {0.5f, 1};
  belowTopInset(intro);
  GameObject& art = node(world, "icon", &intro, {0, 34}, {84, 84});
  picture(art, emoji(world, "1f9e9"));
  label(world, "text", intro, {0, -46}, {380, 44}, "املأ الشبكة كلها لتفوز", kIntroText);
  // The tutorial's card stands here and says more.
  if (Manger_base::instance && Manger_base::instance->isLearnMood) intro.setActive(false);
}

void buildHelpPanel(World& world, GameObject& canvas, Manger1& manger) {
  GameObject& panel =
      node(world, "help_panel", &canvas, {0, -kRowTop - kHelpPanelSize.y / 2}, kHelpPanelSize);
  panel.rect().anchorMin = panel.rect().anchorMax = {0.5f, 1};
  belowTopInset(panel);
  Image& panelImage = image(panel, panelSprite(), Color::white());
  manger.panel_help = Ref<Image>(&panelImage);
  manger.help_panel = Ref<Animation>(&addClip(panel, popClip("show", 0.92f, 1, 0.3f)));

  GameObject& tray = node(world, "hint_btn_panel", &panel, {kTrayX, 0}, kTraySize);
  Image& trayImage = image(tray, panelSprite(), Color::white());
  manger.hint_btn_panel = Ref<Image>(&trayImage);
  manger.btn_help_char =
      Ref<Button>(&buildHintKey(world, "btn_help_char", tray, {0, 70}, 60, "1f4a1", std::to_string(Manger1::letterHintPrice),
                           true, onController(world, [](Manger1& m) { m.useCoins(Manger1::letterHintPrice); })));
  manger.btn_help_hint =
      Ref<Button>(&buildHintKey(world, "btn_help_hint", tray, {0, 0}, 60, "1f4dd", std::to_string(kClueHintPrice), true,
                           onController(world, [](Manger1& m) { m.useCoins(kClueHintPrice); })));
  buildHintKey(world, "btn_video", tray, {0, -70}, 60, "1f3ac", "مجاناً", false,
          onController(world, [](Manger1& m) { m.useVideo(); }));
  addVideoReadyBadge(world, tray);

  GameObject& card = node(world, "hint_panel", &panel, {kClueCardX, 0}, kClueCardSize);
  image(card, panelSprite(), kCard);
  manger.hint_panel = Ref<Animation>(&addClip(card, popClip("show", 0.88f, 1, 0.3f)));

  GameObject& holder = node(world, "img_top", &card, {0, -kPictureDrop}, {256, 256});
  holder.rect().localScale = {kPictureScale, kPictureScale};
  manger.img_top =
      Ref<Animation>(&addClip(holder, popClip("show", kPictureScale * 0.4f, kPictureScale, 0.35f)));
  GameObject& pictureObject = node(world, "top_img", &holder, {}, {256, 256});
  auto& raw = pictureObject.addComponent<RawImage>();
  raw.raycastTarget = false;
  raw.setEnabled(false);
  manger.top_img = Ref<RawImage>(&raw);

  GameObject& clue = node(world, "txt_hint", &card, {0, -90}, {292, 144});
  clue.rect().anchorMin = clue.rect().anchorMax = {0.5f, 1 - kClueAnchorDrop / kClueCardSize.y};
  clue.rect().pivot = {0.5f, kCluePivot};
  auto& text = clue.addComponent<ArabicText>();
  text.label().setStyle(kClueText);
  manger.txt_hint = Ref<ArabicText>(&text);
  addClip(clue, popClip("show", 0.8f, 1, 0.25f));


  panel.setActive(false);
}

// Strip 0 on the right: words read from right to left.
void layOutStrips(GameObject& base) {
  auto& layout = base.addComponent<HorizontalLayoutGroup>();
  layout.reverseArrangement = true;
  layout.childAlignment = TextAnchor::MiddleCenter;
}

// On a small phone the clue row and the stand keep their places, but the grid's window may take the
// screen's whole width.
float gridRoomWidth(World& world) {
  return std::max(kGridRoomWidth, world.canvasSize().x - 2 * kPannedGridMargin);
}

// The grid at `scale` (cells of a thumb's size) behind a window at `centre`, as large as the grid or the room
// allows: the player drags it about, and it never leaves a gap at its edges. It opens on its
// upper right corner, where the first words start; the controller then keeps the chosen question in view.
void buildPannedGrid(World& world, GameObject& canvas, Manger1& manger, Vec2 grid, float scale, Vec2 centre,
                     Vec2 room) {
  const Vec2 shown{std::min(room.x, grid.x * scale), std::min(room.y, grid.y * scale)};
  GameObject& board = node(world, "board", &canvas, centre, shown + Vec2{12, 12});
  image(board, panelSprite(), kBoard).raycastTarget = false;
  manger.wrong_shake.push_back(Ref<Animation>(&addClip(board, shakeClip(centre))));

  GameObject& view = node(world, "grid_view", &canvas, centre, shown);
  // Clear but pressable, so that a drag that starts between the cells pans too.
  image(view, nullptr, Color::clear(), false);
  view.addComponent<RectMask>();
  manger.wrong_shake.push_back(Ref<Animation>(&addClip(view, shakeClip(centre))));

  GameObject& base = node(world, "panel_squares_base", &view, (shown - grid * scale) * 0.5f, grid);
  base.rect().localScale = {scale, scale};
  layOutStrips(base);
  manger.panel_squares_base = Ref<GameObject>(&base);

  auto& scroll = view.addComponent<ScrollRect>();
  scroll.content = Ref<GameObject>(&base);
  scroll.horizontal = grid.x * scale > shown.x;
  scroll.vertical = grid.y * scale > shown.y;
  manger.grid_scroll = Ref<ScrollRect>(&scroll);
}

// The grid's container, scaled to fill its room: at least 280 units wide, whatever the level's size. Where
// that leaves cells smaller than a thumb (the largest grids on a small phone), the cells keep a thumb's size
// and the grid pans inside a window over the room instead (buildPannedGrid).
void buildGridArea(World& world, GameObject& canvas, Manger1& manger) {
  const web_item1& level = manger.w;
  const int hh = std::max(1, level.hh);
  const float cell = static_cast<float>(std::max(1, Manger1::gridWidth / hh));
  const Vec2 grid{cell * static_cast<float>(hh), cell * static_cast<float>(std::max(1, level.vv))};
  // The room shrinks by the screen's insets, as the clue row and the stand move in.
  const float top = kGridTop - topInset(world);
  const float bottom = kGridBottom + bottomInset(world);
  const float scale = std::min(kGridRoomWidth / grid.x, (top - bottom) / grid.y);
  const Vec2 centre{0, (top + bottom) / 2};
  if (cell * scale < minTarget(world)) {
    buildPannedGrid(world, canvas, manger, grid, minTarget(world) / cell, centre, {gridRoomWidth(world), top - bottom});
    return;
  }

  GameObject& board = node(world, "board", &canvas, centre, grid * scale + Vec2{12, 12});
  image(board, panelSprite(), kBoard).raycastTarget = false;
  manger.wrong_shake.push_back(Ref<Animation>(&addClip(board, shakeClip(centre))));

  GameObject& base = node(world, "panel_squares_base", &canvas, centre,
                          {static_cast<float>(Manger1::gridWidth), static_cast<float>(Manger1::gridWidth)});
  base.rect().localScale = {scale, scale};
  layOutStrips(base);
  manger.panel_squares_base = Ref<GameObject>(&base);
  manger.wrong_shake.push_back(Ref<Animation>(&addClip(base, shakeClip(centre))));
}

void buildStand(World& world, GameObject& canvas, Manger1& manger) {
  const float standCentre = kStandCentre + bottomInset(world);
  GameObject& prompt = node(world, "stand_prompt", &canvas, {0, standCentre}, {392, 60});
  prompt.rect().anchorMin = prompt.rect().anchorMax = {0.5f, 0};
  // On a dark pill: the background behind it runs from blue to a light pink that white type cannot stand on.
  image(node(world, "pill", &prompt, {}, {360, 56}), panelSprite(), kPromptPill).raycastTarget = false;
  label(world, "text", prompt, {}, {344, 48}, "اضغط على مربع لتختار سؤالاً", kPromptText);

  const Vec2 rest{0, standCentre};
  GameObject& stand = node(world, "stand_btn", &canvas, rest, {5 * kKeyStep, 2 * kKeyStep});
  stand.rect().anchorMin = stand.rect().anchorMax = {0.5f, 0};
  manger.stand_btn = Ref<Animation>(&addClip(stand, riseClip("show", rest, 36, 0.28f)));
  // The keys' tray reaches past the bottom edge, across the inset too (only its upper corners are round), and
  // covers the prompt.
  const float below = bottomInset(world);
  GameObject& tray = node(world, "tray", &stand, {0, (kStandTrayTop - 40 - below) / 2 - kStandCentre},
                          {640, kStandTrayTop + 40 + below});
  image(tray, panelSprite(), kStandTray);
  // On a small screen the keys keep a thumb's size and the rows spread into the margins.
  const float side = std::max(kKey, minTarget(world)), step = std::max(kKeyStep, side + 6);
  for (int slot = 0; slot < 10; ++slot) {
    // Slots 0..4 on the upper row and 5..9 on the lower, each row from right to left.
    const float x = step * (2 - slot % 5);
    const float y = slot < 5 ? step / 2 : -step / 2;
    GameObject& key = node(world, "btn" + std::to_string(slot), &stand, {x, y}, {side, side});
    Image& keyImage = image(key, keySprite(), Color::white());
    auto& btn = key.addComponent<Btn1>();
    btn.id = slot;
    btn.background = Ref<Image>(&keyImage);
    GameObject& letter = node(world, "text", &key, {0, 4}, {side - 8, side - 12});
    auto& text = letter.addComponent<Text>();
    text.setStyle(kLetterText);
    text.readsOn = Ref<Graphic>(&keyImage);
    btn.text = Ref<Text>(&text);
    key.addComponent<Button>().onClick.addListener([ref = Ref<Btn1>(&btn)] {
      if (ref) ref->click();
    });
    manger.btns[static_cast<size_t>(slot)] = Ref<Btn1>(&btn);
  }
  stand.setActive(false);
}

// Why a dimmed hint gives nothing: built last, so that it shows over the grid and the stand.
void buildHintNote(World& world, GameObject& canvas, Manger1& manger) {
  GameObject& note = node(world, "hint_note", &canvas, {0, -kRowTop - kHelpPanelSize.y - 30}, {380, 48});
  note.rect().anchorMin = note.rect().anchorMax = {0.5f, 1};
  belowTopInset(note);
  image(note, panelSprite(), {0.10f, 0.12f, 0.24f, 0.9f}).raycastTarget = false;
  manger.txt_hint_note = Ref<ArabicText>(&label(world, "text", note, {}, {360, 40}, "",
                                                kPromptText.withSize(22).withColor(Color::white())));
  note.addComponent<AutoHide>().seconds = 2.5;
  note.setActive(false);
  manger.hint_note = Ref<GameObject>(&note);
}

}  // namespace

void buildGame1Scene(World& world) {
  GameObject& canvas = buildSceneBasics(world);
  GameObject& controller = world.createObject("Manger1", &canvas);
  auto& manger = controller.addComponent<Manger1>();
  const CrosswordHandOver& level = HandOver::in(world).of<CrosswordHandOver>();
  manger.w = level.w;
  manger.myTexture = level.myTexture;
  buildTopBar(world, canvas, manger);
  buildIntro(world, canvas);
  buildHelpPanel(world, canvas, manger);
  buildGridArea(world, canvas, manger);
  buildStand(world, canvas, manger);
  buildHintNote(world, canvas, manger);
}

void registerGame1Templates(World& world) {
  world.registerTemplate("crossword/pref_panel_squares", buildStrip);
  world.registerTemplate("crossword/pref_square", buildCell);
}
