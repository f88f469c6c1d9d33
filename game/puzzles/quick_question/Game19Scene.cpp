#include "game/puzzles/quick_question/Game19Scene.h"

#include <string>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/Manger_base.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/PuzzleSceneParts.h"
#include "game/puzzles/quick_question/Btn19.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "game/puzzles/quick_question/QuickQuestionValidation.h"
#include "game/puzzles/quick_question/SpaceRamadan.h"
#include "game/puzzles/quick_question/Square19.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/VideoReadyBadge.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// Layout in canvas units (y up). The top bar and the question card hang from the top edge, the letter
// pool from the bottom edge; the answer and selection rows sit between them, about the screen's middle.
constexpr float kTopBarHeight = 112;
constexpr Vec2 kCardSize{396, 272};
constexpr float kCardTop = kTopBarHeight + 8;  // below the top edge
constexpr float kQuestionDrop = 44;            // the question line's centre below the card's top
constexpr Vec2 kPictureRoom{176, 176};
constexpr float kPictureY = -34;  // from the card's centre
constexpr float kAnswerY = 6;
constexpr float kAnswerHeight = 72;
constexpr float kSlotHeight = 56;
constexpr float kSelectY = -60;
// The pool: four rows of four keys on a tray along the bottom edge.
constexpr float kKey = 72;
constexpr float kKeyGap = 8;
constexpr float kPoolCentre = 178;  // above the bottom edge
constexpr float kTrayTop = 352;

constexpr Color kTray = kKeyTray;
constexpr Color kFoundInk{0.12f, 0.52f, 0.30f, 1};
// Opaque and light, so that the dark square and its red and green stand out from it (3:1) whatever lies
// behind; in high contrast, where the red and green go light, it goes dark around them.
constexpr Color kSquareRing = kQuiet;

// A short bounce, played when a square or slot takes a letter or a word.
void addPop(GameObject& object) {
  AnimationClip clip;
  clip.name = "pop";
  clip.scale = {{0, {0.82f, 0.82f}}, {0.12f, {1.08f, 1.08f}}, {0.22f, {1, 1}}};
  object.addComponent<Animation>().addClip(std::move(clip));
}

Text& plainText(GameObject& object, int size, Color color) {
  auto& text = object.addComponent<Text>();
  text.fontSize = size;
  text.fontStyle = FontStyle::Bold;
  text.color = color;
  text.wrap = false;
  return text;
}

ArabicText& oneLine(ArabicText& text, int size, Color color, int smallest) {
  text.label().fontSize = size;
  text.label().fontStyle = FontStyle::Bold;
  text.label().color = color;
  text.label().wrap = false;
  text.label().bestFit = true;
  text.label().minFontSize = smallest;
  return text;
}

// --- Templates

// A printed word of the phrase, white on the background.
GameObject& buildOpenWord(World& world, GameObject* parent) {
  GameObject& word = node(world, "OpenSpaceRamadanPref", parent, {}, {80, kSlotHeight});
  oneLine(word.addComponent<ArabicText>(), 30, Color::white(), 14);
  return word;
}

// A word to find: a card showing its star mask (child 1) until the word (child 0) is revealed.
GameObject& buildWordSlot(World& world, GameObject* parent) {
  GameObject& slot = node(world, "SpaceRamadanPref", parent, {}, {80, kSlotHeight});
  image(slot, panelSprite(), kCard);
  auto& space = slot.addComponent<SpaceRamadan>();
  GameObject& word = fill(world, "text", &slot);
  word.rect().sizeDelta = {-10, -6};
  space.text = Ref<ArabicText>(&oneLine(word.addComponent<ArabicText>(), 30, kFoundInk, 14));
  word.setActive(false);
  GameObject& mask = fill(world, "ForStars", &slot);
  mask.rect().sizeDelta = {-8, -14};
  mask.rect().anchoredPosition = {0, -6};
  Text& stars = plainText(mask, 30, kMutedInk);
  stars.bestFit = true;
  stars.minFontSize = 12;
  space.ForStars = Ref<Text>(&stars);
  addPop(slot);
  return slot;
}

// A letter square: a dark tile in a light ring, its letter in white.
GameObject& buildSquare(World& world, GameObject* parent) {
  GameObject& cell = node(world, "square19_pref", parent, {}, {50, 50});
  Image& ring = image(cell, panelSprite(), kSquareRing);
  auto& square = cell.addComponent<Square19>();
  GameObject& tile = fill(world, "background", &cell);
  tile.rect().sizeDelta = {-5, -5};
  Image& background = image(tile, panelSprite(), Manger19::emptySquareColor);
  background.raycastTarget = false;
  // In high contrast the square's green and red go light: the ring then goes dark around them.
  ring.readsOn = Ref<Graphic>(&background);
  square.background = Ref<Image>(&background);
  GameObject& letter = fill(world, "text", &cell);
  letter.rect().sizeDelta = {-8, -4};
  letter.rect().anchoredPosition = {0, 2};
  Text& text = plainText(letter, 40, Color::white());
  text.bestFit = true;
  text.minFontSize = 10;
  text.readsOn = Ref<Graphic>(&background);
  square.text = Ref<Text>(&text);
  square.take_back = Ref<GameObject>(&buildTakeBackMark(world, cell, 50));
  auto& button = cell.addComponent<Button>();
  button.targetGraphic = Ref<Graphic>(&ring);
  button.onClick.addListener([ref = Ref<Square19>(&square)] {
    if (ref) ref->click(true);
  });
  addPop(cell);
  return cell;
}

// --- Scene parts

template <class F>
std::function<void()> onController(World& world, F call) {
  return [&world, call] {
    if (auto* controller = world.findObjectOfType<Manger19>()) call(*controller);
  };
}

// The question, and under it the picture or the clue.
void buildQuestionCard(World& world, GameObject& canvas, Manger19& manger) {
  GameObject& card = node(world, "qus_panel", &canvas, {0, -kCardTop - kCardSize.y / 2}, kCardSize);
  card.rect().anchorMin = card.rect().anchorMax = {0.5f, 1};
  // Below a notch the card gives up its height to the inset, shrinking about its top edge, so the answer row
  // under it keeps its place.
  if (const float inset = topInset(world); inset > 0) {
    const float scale = (kCardSize.y - inset) / kCardSize.y;
    card.rect().localScale = {scale, scale};
    card.rect().anchoredPosition.y = -kCardTop - inset - kCardSize.y * scale / 2;
  }
  image(card, panelSprite(), kCard);

  GameObject& question = node(world, "TopQus", &card, {0, kCardSize.y / 2 - kQuestionDrop}, {368, 56});
  manger.TopQus = Ref<ArabicText>(&oneLine(question.addComponent<ArabicText>(), 30, kInk, 16));
  GameObject& rule = node(world, "rule", &card, {0, kCardSize.y / 2 - 80}, {300, 3});
  image(rule, nullptr, kQuiet, false).raycastTarget = false;

  GameObject& art = node(world, "TopImg", &card, {0, kPictureY}, kPictureRoom);
  manger.TopImg = Ref<Image>(&picture(art, nullptr));
  manger.pictureRoom = kPictureRoom;
  art.setActive(false);

  GameObject& clue = node(world, "hint", &card, {0, kPictureY - 28}, {360, 64});
  manger.hint = Ref<ArabicText>(&oneLine(clue.addComponent<ArabicText>(), 30, kMutedInk, 16));
  GameObject& clueArt = node(world, "icon", &clue, {0, 78}, {72, 72});
  picture(clueArt, emoji(world, "1f4dd"));
}

void buildAnswerRow(World& world, GameObject& canvas, Manger19& manger) {
  GameObject& row = node(world, "AnsPanel", &canvas, {0, kAnswerY}, {manger.answerRoom, kAnswerHeight});
  auto& layout = row.addComponent<HorizontalLayoutGroup>();
  // The first word or letter on the right: the answer reads from right to left.
  layout.reverseArrangement = true;
  layout.childAlignment = TextAnchor::MiddleCenter;
  manger.AnsPanel = Ref<GameObject>(&row);
  addClip(row, shakeClip({0, kAnswerY}));
  manger.horizontalLayoutGroup = Ref<HorizontalLayoutGroup>(&layout);
}

// A hint key: its picture above its price (a coin and the number), or a caption for the free one.
void hintKey(World& world, const std::string& name, GameObject& parent, Vec2 at, const char* iconCodePoint,
             const std::string& price, bool coin, std::function<void()> onClick) {
  GameObject& key = node(world, name, &parent, at, reachable(world, {64, 64}));
  image(key, keySprite(), Color::white());
  key.addComponent<Button>().onClick.addListener(std::move(onClick));
  GameObject& art = node(world, "icon", &key, {0, 11}, {32, 32});
  picture(art, emoji(world, iconCodePoint));
  GameObject& tag = node(world, "price", &key, {coin ? 7.0f : 0.0f, -16}, {coin ? 36.0f : 58.0f, 24});
  auto& text = tag.addComponent<ArabicText>();
  oneLine(text, coin ? 22 : 16, kInk, 12);
  text.setText(price);
  if (coin) {
    GameObject& dot = node(world, "coin", &key, {-16, -16}, {14, 14});
    image(dot, dotSprite(), kCoin, false).raycastTarget = false;
  }
}

// The phrase's selection (with its clear key) between the two hint keys.
void buildSelectRow(World& world, GameObject& canvas, Manger19& manger) {
  hintKey(world, "btn_help", canvas, {166, kSelectY}, "1f4a1", std::to_string(Manger19::hintPrice), true,
          onController(world, [](Manger19& m) { m.useCoins(); }));
  hintKey(world, "btn_video", canvas, {-166, kSelectY}, "1f3ac", "مجاناً", false,
          onController(world, [](Manger19& m) { m.useVideo(); }));
  addVideoReadyBadge(world, canvas);

  GameObject& pill = node(world, "select_panel", &canvas, {0, kSelectY}, {236, 52});
  image(pill, panelSprite(), {1, 1, 1, 0.92f});
  GameObject& selection = node(world, "select_text_ar", &pill, {20, 0}, {180, 46});
  manger.select_text_ar = Ref<ArabicText>(&oneLine(selection.addComponent<ArabicText>(), 30, kInk, 14));

  GameObject& remove = node(world, "btn_remove", &pill, {-94, 0}, reachable(world, {44, 44}));
  // The disc keeps its size; the press is taken a thumb's reach around it.
  image(remove, nullptr, Color::clear(), false);
  image(node(world, "disc", &remove, {}, {44, 44}), dotSprite(), {0.93f, 0.36f, 0.36f, 1}, false)
      .raycastTarget = false;
  remove.addComponent<Button>().onClick.addListener(
      onController(world, [](Manger19& m) { m.removeSelect(); }));
  GameObject& cross = fill(world, "text", &remove);
  plainText(cross, 26, Color::white()).text = "×";
  manger.btn_remove = Ref<GameObject>(&remove);
  pill.setActive(false);
}

// The launcher refuses levels with more letters to find than this scene has buttons.
static_assert(Manger19::poolPositions == kQuickQuestionButtons);

void buildPool(World& world, GameObject& canvas, Manger19& manger) {
  // The tray spans the screen's width and reaches past the bottom edge (only its upper corners are round).
  GameObject& tray = node(world, "tray", &canvas, {0, (kTrayTop - 40) / 2}, {-16, kTrayTop + 40});
  tray.rect().anchorMin = {0, 0};
  tray.rect().anchorMax = {1, 0};
  image(tray, panelSprite(), kTray);

  const float side = 4 * kKey + 3 * kKeyGap;
  GameObject& panel = node(world, "BtnsPanel", &canvas, {0, kPoolCentre}, {side, side});
  panel.rect().anchorMin = panel.rect().anchorMax = {0.5f, 0};
  // Above a home indicator the keys shrink about their top row, so the tray keeps its height.
  if (const float inset = bottomInset(world); inset > 0) {
    const float scale = (side - inset) / side;
    panel.rect().localScale = {scale, scale};
    panel.rect().anchoredPosition.y = kPoolCentre + side / 2 - side * scale / 2;
  }
  auto& grid = panel.addComponent<GridLayoutGroup>();
  grid.columns = 4;
  grid.cellSize = {kKey, kKey};
  grid.spacing = {kKeyGap, kKeyGap};
  grid.rightToLeft = true;
  manger.BtnsPanel = Ref<GameObject>(&panel);
  for (int i = 0; i < Manger19::poolPositions; ++i) {
    GameObject& key = node(world, "btn" + std::to_string(i), &panel, {}, {kKey, kKey});
    Image& keyImage = image(key, keySprite(), Color::white());
    auto& btn = key.addComponent<Btn19>();
    btn.id = i;
    btn.background = Ref<Image>(&keyImage);
    // The whole face: a larger text size grows the letter within its key.
    GameObject& letter = node(world, "text", &key, {0, 4}, {kKey - 4, kKey - 4});
    btn.text = Ref<Text>(&plainText(letter, 40, kInk));
    btn.text->readsOn = Ref<Graphic>(&keyImage);
    key.addComponent<Button>().onClick.addListener([ref = Ref<Btn19>(&btn)] {
      if (ref) ref->clickBtn();
    });
  }
}

}  // namespace

void buildGame19Scene(World& world) {
  GameObject& canvas = buildSceneBasics(world);
  GameObject& controller = world.createObject("Manger19", &canvas);
  auto& manger = controller.addComponent<Manger19>();
  manger.web = HandOver::in(world).of<QuickQuestionHandOver>().web;
  buildPuzzleTopBar(world, canvas, kTopBarHeight);
  buildQuestionCard(world, canvas, manger);
  buildAnswerRow(world, canvas, manger);
  buildSelectRow(world, canvas, manger);
  buildPool(world, canvas, manger);
}

void registerGame19Templates(World& world) {
  world.registerTemplate("quick_question/OpenSpaceRamadanPref", buildOpenWord);
  world.registerTemplate("quick_question/SpaceRamadanPref", buildWordSlot);
  world.registerTemplate("quick_question/square19_pref", buildSquare);
}
