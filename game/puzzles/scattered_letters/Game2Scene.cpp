#include "game/puzzles/scattered_letters/Game2Scene.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/Manger_base.h"
#include "game/puzzles/PuzzleSceneParts.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/puzzles/scattered_letters/Panel_word.h"
#include "game/puzzles/scattered_letters/TraceView.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/VideoReadyBadge.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// Layout in canvas units (y up), from the top edge down: the bar, the picture panel, the word boxes, the
// traced word; the grid takes the room left above the bottom edge.
constexpr float kTopBarHeight = 112;
constexpr float kTrayX = -158;
constexpr float kPictureCardX = 38;
constexpr float kWordRow = 44;
constexpr float kWordsWidth = 404;
// Between the words of a row.
constexpr float kWordSpacing = 8;

// The heights of the bands above the grid and the gaps between them. A small phone shows fewer points a
// unit, so where the usual bands would leave tiles under a thumb's width the bands close up and the tiles
// take the room.
struct Bands {
  float helpHeight = 164;
  float gap = 6;      // under the bar and under the words
  float wideGap = 8;  // under the panel and under the traced word
  float wordSpacing = 8;
  float previewHeight = 44;
  float bottomMargin = 16;
  float sideMargin = 12;
  float boardPadding = 8;

  Vec2 helpPanel() const { return {kWordsWidth, helpHeight}; }
  // Room for the two hint keys at their largest (two thumbs, a gap between).
  Vec2 tray() const { return {72, std::max(helpHeight - 16, 144.0f)}; }
  Vec2 pictureCard() const { return {312, helpHeight - 16}; }
  float pictureRoom() const { return helpHeight - 32; }
  float panelTop() const { return kTopBarHeight + gap; }
  float wordsTop() const { return panelTop() + helpHeight + wideGap; }
  Vec2 words() const { return {kWordsWidth, 2 * kWordRow + wordSpacing}; }
  float previewTop() const { return wordsTop() + words().y + gap; }
  Vec2 preview() const { return {220, previewHeight}; }
  float gridTop() const { return previewTop() + previewHeight + wideGap; }
};

Bands closedUp() {
  Bands b;
  b.helpHeight = 148;
  b.gap = b.wideGap = 2;
  b.wordSpacing = 4;
  b.previewHeight = 38;
  b.bottomMargin = 2;
  b.sideMargin = 4;
  b.boardPadding = 2;
  return b;
}

// Tiles no larger than this, so that a small grid still reads as a board of tiles.
constexpr float kMaxPitch = 96;
// The template's tile before the controller sizes it.
constexpr float kTemplatePitch = 64;

constexpr Color kSlot{1, 1, 1, 0.26f};
// Deep enough that the white tiles and every word's colour on a found tile stand out from it (3:1 and more)
// wherever the background's gradient runs.
constexpr Color kBoard{0.06f, 0.07f, 0.16f, 0.94f};
constexpr Color kJarBack{0.10f, 0.12f, 0.24f, 0.66f};
constexpr Color kFlash{0.90f, 0.27f, 0.27f, 1};
// Bonus words: the colour they flash in, and their jar beside the traced word, on the row's left.
constexpr Color kBonus{0.98f, 0.74f, 0.18f, 1};
// Clear of the traced word at its largest (the preview at 1.06).
constexpr float kJarWidth = 76;
constexpr float kJarX = -203 + kJarWidth / 2;

// A rounded bar whose ends are half circles at the given height.
std::shared_ptr<const Sprite> capsule(const std::string& name, float height) {
  constexpr int kRadius = 24;
  return makeRoundedSprite(name, {64, kRadius, 0, 0.72f, 2.0f * kRadius / height});
}

GameObject& topNode(World& world, const std::string& name, GameObject& parent, float top, Vec2 size,
                    float x = 0) {
  GameObject& object = node(world, name, &parent, {x, -top - size.y / 2}, size);
  object.rect().anchorMin = object.rect().anchorMax = {0.5f, 1};
  belowTopInset(object);
  return object;
}

// --- Clips

AnimationClip scaleClip(const char* name, Track<Vec2> scale) {
  AnimationClip clip;
  clip.name = name;
  clip.scale = std::move(scale);
  return clip;
}

Vec2 both(float s) {
  return {s, s};
}

void addTileClips(Animation& animation) {
  // Joining the path: a quick pop that stays a little lifted while the finger is on the tile.
  animation.addClip(scaleClip("pop", {{0, both(1)}, {0.08f, both(1.2f)}, {0.16f, both(1.1f)}}));
  animation.addClip(scaleClip("settle", {{0, both(1.1f)}, {0.12f, both(1)}}));
  animation.addClip(scaleClip("found", {{0, both(1)}, {0.12f, both(1.22f)}, {0.3f, both(1)}}));
  animation.addClip(scaleClip("hint", {{0, both(1)}, {0.14f, both(1.28f)}, {0.34f, both(1)}}));
  AnimationClip shake;
  shake.name = "shake";
  shake.scale = {{0, both(1)}};
  shake.position = {{0, {0, 0}},    {0.05f, {-7, 0}}, {0.1f, {7, 0}}, {0.15f, {-6, 0}},
                    {0.2f, {5, 0}}, {0.25f, {-3, 0}}, {0.3f, {0, 0}}};
  animation.addClip(std::move(shake));
  animation.defaultClip = "pop";
}

// --- Templates

GameObject& buildRow(World& world, GameObject* parent) {
  GameObject& row = node(world, "pref_panel_btns", parent, {}, {kTemplatePitch, kTemplatePitch});
  auto& layout = row.addComponent<HorizontalLayoutGroup>();
  // Column 0 on the right: the grid reads from right to left.
  layout.reverseArrangement = true;
  layout.childAlignment = TextAnchor::MiddleCenter;
  return row;
}

GameObject& inset(World& world, const std::string& name, GameObject& parent, float margin) {
  GameObject& object = fill(world, name, &parent);
  object.rect().anchorMin = {margin, margin};
  object.rect().anchorMax = {1 - margin, 1 - margin};
  return object;
}

GameObject& buildTile(World& world, GameObject* parent) {
  GameObject& tile = node(world, "pref_btn", parent, {}, {kTemplatePitch, kTemplatePitch});
  auto& btn = tile.addComponent<Btn2>();

  GameObject& face = inset(world, "face", tile, 0.05f);
  auto& anim = face.addComponent<Animation>();
  addTileClips(anim);
  btn.anim = Ref<Animation>(&anim);

  GameObject& back = fill(world, "background", &face);
  Image& background = image(back, keySprite(), Color::white());
  background.raycastTarget = false;
  btn.background = Ref<Image>(&background);

  GameObject& flash = fill(world, "flash", &face);
  image(flash, keySprite(), kFlash).raycastTarget = false;
  flash.addComponent<CanvasGroup>().alpha = 0;
  auto& flashAnim = flash.addComponent<Animation>();
  AnimationClip fade;
  fade.name = "flash";
  fade.alpha = {{0, {0.85f}}, {0.4f, {0}}};
  flashAnim.addClip(std::move(fade));
  btn.flash = Ref<Animation>(&flashAnim);

  // Above the key's lip; taller than the letter, as the Arabic font's line is.
  GameObject& letter = fill(world, "text", &face);
  letter.rect().anchoredPosition = {0, 3};
  auto& text = letter.addComponent<Text>();
  text.fontSize = 32;
  text.fontStyle = FontStyle::Bold;
  text.color = kInk;
  text.wrap = false;
  text.readsOn = Ref<Graphic>(&background);
  btn.text = Ref<Text>(&text);

  // The pointer lands on the middle of a tile only, so that a diagonal drag passes the corners of the
  // tiles beside it without taking them.
  GameObject& hit = inset(world, "hit", tile, 0.14f);
  image(hit, nullptr, Color::clear());
  return tile;
}

GameObject& buildWordBox(World& world, GameObject* parent) {
  GameObject& box = node(world, "Panel_box_words", parent, {}, {kWordsWidth, kWordRow});
  auto& layout = box.addComponent<HorizontalLayoutGroup>();
  layout.reverseArrangement = true;
  layout.spacing = kWordSpacing;
  layout.childAlignment = TextAnchor::MiddleCenter;
  return box;
}

GameObject& buildWordLabel(World& world, GameObject* parent) {
  GameObject& object = node(world, "Panel_word", parent, {}, {60, 40});
  auto& word = object.addComponent<Panel_word>();
  Image& slot = image(object, capsule("word_slot", 40), kSlot);
  slot.raycastTarget = false;
  word.background = Ref<Image>(&slot);
  GameObject& shown = fill(world, "text", &object);
  shown.rect().sizeDelta = {-10, 0};
  auto& text = shown.addComponent<ArabicText>();
  text.label().fontSize = 24;
  text.label().fontStyle = FontStyle::Bold;
  text.label().color = Color::white();
  text.label().wrap = false;
  text.label().bestFit = true;
  text.label().minFontSize = 14;
  // Shown once the word is found, on its colour.
  text.label().readsOn = Ref<Graphic>(&slot);
  word.text = Ref<ArabicText>(&text);
  GameObject& boxes = fill(world, "letter_boxes", &object);
  auto& boxRow = boxes.addComponent<HorizontalLayoutGroup>();
  // The first letter on the right, as the word reads.
  boxRow.reverseArrangement = true;
  boxRow.childAlignment = TextAnchor::MiddleCenter;
  word.letter_boxes = Ref<GameObject>(&boxes);
  // Arrives when the flying word lands on it.
  AnimationClip arrive;
  arrive.name = "arrive";
  const float t = TraceView::flightSeconds;
  arrive.alpha = {{0, {0}}, {t - 0.04f, {0}}, {t + 0.08f, {1}}};
  arrive.scale = {{0, both(1.3f)}, {t - 0.04f, both(1.3f)}, {TraceView::landedSeconds, both(1)}};
  shown.addComponent<Animation>().addClip(std::move(arrive));
  return object;
}

// --- Scene parts

template <class F>
std::function<void()> onController(World& world, F call) {
  return [&world, call] {
    if (auto* controller = world.findObjectOfType<Manger2>()) call(*controller);
  };
}

void buildHelpPanel(World& world, GameObject& canvas, Manger2& manger, const Bands& b) {
  GameObject& panel = topNode(world, "panel_help", canvas, b.panelTop(), b.helpPanel());
  manger.panel_help = Ref<Image>(&image(panel, panelSprite(), Color::white()));

  GameObject& tray = node(world, "hint_btn_panel", &panel, {kTrayX, 0}, b.tray());
  image(tray, panelSprite(), Manger_base::instance ? Manger_base::instance->ColorA : kPrimary);
  buildHintKey(world, "btn_help_char", tray, {0, 36}, 64, "1f4a1", std::to_string(Manger2::hintPrice), true,
               onController(world, [](Manger2& m) { m.useCoins(); }));
  buildHintKey(world, "btn_video", tray, {0, -36}, 64, "1f3ac", "مجاناً", false,
               onController(world, [](Manger2& m) { m.useVideo(); }));
  addVideoReadyBadge(world, tray);

  GameObject& card = node(world, "picture_card", &panel, {kPictureCardX, 0}, b.pictureCard());
  image(card, panelSprite(), kCard);
  // The controller gives the picture its native size (no taller than 400); the holder fits that into
  // the card.
  float scale = 1;
  if (const auto& texture = manger.myTexture) {
    const Vec2 shown{texture->size().x, std::min(texture->size().y, Manger2::maxPictureHeight)};
    if (shown.x > 0 && shown.y > 0)
      scale = std::min(b.pictureRoom() / shown.y, (b.pictureCard().x - 16) / shown.x);
  }
  GameObject& holder = node(world, "picture", &card, {}, {256, 256});
  holder.rect().localScale = both(scale);
  auto& pop = holder.addComponent<Animation>();
  pop.addClip(
      scaleClip("show", {{0, both(scale * 0.6f)}, {0.22f, both(scale * 1.06f)}, {0.34f, both(scale)}}));
  pop.playAutomatically = true;
  GameObject& pictureObject = node(world, "img", &holder, {}, {256, 256});
  auto& raw = pictureObject.addComponent<RawImage>();
  raw.raycastTarget = false;
  manger.img = Ref<RawImage>(&raw);
}

void buildWordBoxes(World& world, GameObject& canvas, Manger2& manger, const Bands& b) {
  GameObject& words = topNode(world, "Panel_qus_squares", canvas, b.wordsTop(), b.words());
  auto& layout = words.addComponent<VerticalLayoutGroup>();
  layout.spacing = b.wordSpacing;
  layout.childAlignment = TextAnchor::MiddleCenter;
  manger.Panel_qus_squares = Ref<GameObject>(&words);
}

void buildPreview(World& world, GameObject& canvas, TraceView& view, const Bands& b) {
  const Vec2 size = b.preview();
  GameObject& holder = topNode(world, "trace_word", canvas, b.previewTop(), size);
  GameObject& pill = fill(world, "pill", &holder);
  view.preview_background = Ref<Image>(&image(pill, capsule("trace_word", size.y), Color::white()));
  view.preview_background->raycastTarget = false;
  auto& shown =
      label(world, "text", pill, {0, 2}, {size.x - 24, size.y}, "", 28, kOnTracePill, FontStyle::Bold);
  shown.label().wrap = false;
  shown.label().bestFit = true;
  shown.label().minFontSize = 16;
  view.preview_text = Ref<ArabicText>(&shown);
  auto& anim = pill.addComponent<Animation>();
  AnimationClip show = scaleClip("show", {{0, both(0.7f)}, {0.12f, both(1.05f)}, {0.2f, both(1)}});
  show.alpha = {{0, {1}}};
  anim.addClip(std::move(show));
  AnimationClip refused;
  refused.name = "refused";
  refused.position = {{0, {0, 0}},      {0.06f, {-10, 0}}, {0.12f, {9, 0}},
                      {0.18f, {-6, 0}}, {0.24f, {3, 0}},   {0.3f, {0, 0}}};
  refused.alpha = {{0, {1}}, {0.22f, {1}}, {0.42f, {0}}};
  anim.addClip(std::move(refused));
  // A bonus word swells a little and fades where it was traced.
  AnimationClip bonus = scaleClip("bonus", {{0, both(1)}, {0.12f, both(1.06f)}, {0.42f, both(1.02f)}});
  bonus.alpha = {{0, {1}}, {0.24f, {1}}, {0.42f, {0}}};
  anim.addClip(std::move(bonus));
  view.preview = Ref<Animation>(&anim);
  view.bonusColor = kBonus;
  pill.setActive(false);
}

// The jar of bonus words: the jar on the reading side, the count ("2/5") on its left.
void buildBonusJar(World& world, GameObject& canvas, Manger2& manger, const Bands& b) {
  const Vec2 size{kJarWidth, b.previewHeight};
  GameObject& jar = topNode(world, "bonus_jar", canvas, b.previewTop(), size, kJarX);
  // Darker than the word slots: the white count on it must read over the light end of the background.
  image(jar, capsule("bonus_jar", size.y), kJarBack).raycastTarget = false;
  picture(node(world, "icon", &jar, {size.x / 2 - 20, 1}, {38, 38}), emoji(world, "1fad9"));
  // Digits only: a plain text, with no shaping to do.
  Text& count = node(world, "text", &jar, {-15, 2}, {44, 36}).addComponent<Text>();
  count.text = "0/5";
  count.fontSize = 22;
  count.color = Color::white();
  count.fontStyle = FontStyle::Bold;
  count.wrap = false;
  count.bestFit = true;
  count.minFontSize = 14;
  manger.txt_bonus = Ref<Text>(&count);
  auto& anim = jar.addComponent<Animation>();
  anim.addClip(scaleClip("pop", {{0, both(1)}, {0.1f, both(1.25f)}, {0.3f, both(1)}}));
  manger.bonus_jar = Ref<Animation>(&anim);
  manger.bonus_color = kBonus;
}

// The grid's pitch: the level's rows and columns fill the screen's width, or the room's height when that is
// shorter, with tiles no larger than kMaxPitch.
float gridPitch(const web_item2& level, Vec2 room) {
  const float rows = static_cast<float>(std::max(1, level.hh));
  const float columns = static_cast<float>(std::max(1, level.vv));
  return std::min({room.x / columns, room.y / rows, kMaxPitch});
}

// The room the grid has under the given bands.
Vec2 gridRoom(World& world, const Bands& b, float& top, float& bottom) {
  const Vec2 visible = world.canvasSize();
  top = visible.y / 2 - b.gridTop() - topInset(world);
  bottom = -visible.y / 2 + b.bottomMargin + bottomInset(world);
  return {visible.x - 2 * b.sideMargin, top - bottom};
}

// The usual bands, or the closed-up ones where the usual would leave the level's tiles smaller than a thumb.
Bands bandsFor(World& world, const web_item2& level) {
  float top = 0, bottom = 0;
  if (gridPitch(level, gridRoom(world, Bands{}, top, bottom)) >= minTarget(world)) return Bands{};
  return closedUp();
}

void buildGrid(World& world, GameObject& canvas, Manger2& manger, const Bands& b) {
  float gridTop = 0, gridBottom = 0;
  const float pitch = gridPitch(manger.web, gridRoom(world, b, gridTop, gridBottom));
  manger.tilePitch = pitch;
  const Vec2 size{pitch * static_cast<float>(std::max(1, manger.web.vv)),
                  pitch * static_cast<float>(std::max(1, manger.web.hh))};
  const Vec2 centre{0, (gridTop + gridBottom) / 2};

  GameObject& board = node(world, "board", &canvas, centre, size + both(2 * b.boardPadding));
  image(board, panelSprite(), kBoard).raycastTarget = false;

  GameObject& base = node(world, "panel_btns_base", &canvas, centre, size);
  auto& layout = base.addComponent<VerticalLayoutGroup>();
  layout.childAlignment = TextAnchor::MiddleCenter;
  manger.panel_btns_base = Ref<GameObject>(&base);
}

void buildTraceLayer(World& world, GameObject& canvas, Manger2& manger, const Bands& b) {
  GameObject& layer = fill(world, "trace_layer", &canvas);
  auto& view = layer.addComponent<TraceView>();
  view.manger2 = Ref<Manger2>(&manger);
  view.layer = Ref<GameObject>(&layer);
  const float pitch = manger.tilePitch;
  view.lineWidth = std::max(8.0f, pitch * 0.2f);
  view.discSize = pitch * 0.66f;
  view.letterSize = static_cast<int>(std::lround(pitch * 0.42f));
  manger.trace_view = Ref<TraceView>(&view);
  buildPreview(world, canvas, view, b);
}

}  // namespace

void buildGame2Scene(World& world) {
  GameObject& canvas = buildSceneBasics(world);
  GameObject& controller = world.createObject("Manger2", &canvas);
  auto& manger = controller.addComponent<Manger2>();
  const ScatteredHandOver& level = HandOver::in(world).of<ScatteredHandOver>();
  manger.web = level.web;
  manger.myTexture = level.myTexture;
  buildPuzzleTopBar(world, canvas, kTopBarHeight);
  const Bands bands = bandsFor(world, manger.web);
  buildHelpPanel(world, canvas, manger, bands);
  buildWordBoxes(world, canvas, manger, bands);
  buildGrid(world, canvas, manger, bands);
  buildTraceLayer(world, canvas, manger, bands);
  buildBonusJar(world, canvas, manger, bands);
}

void registerGame2Templates(World& world) {
  world.registerTemplate("scattered/pref_panel_btns", buildRow);
  world.registerTemplate("scattered/pref_btn", buildTile);
  world.registerTemplate("scattered/Panel_box_words", buildWordBox);
  world.registerTemplate("scattered/Panel_word", buildWordLabel);
}
