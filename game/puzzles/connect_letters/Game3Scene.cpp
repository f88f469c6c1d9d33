/*
 * Builds the connect-letters scene: the grid, the wheel with its tiles and keys, the pill for the
 * traced word, the tutorial and the panel for a daily win. buildGame3Scene first copies the
 * handed-over record, date and daily flag into the Manger3 controller; the helpers then read the
 * record from there and store references to what they build back in it. Key presses reach the
 * controller through onController, while the tiles and the trace layer hold a reference to it.
 * Some parts start hidden or without text and wait for the controller.
 */
#include "game/puzzles/connect_letters/Game3Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/HandOver.h"
#include "game/puzzles/PuzzleSceneParts.h"
#include "game/puzzles/connect_letters/Btn3.h"
#include "game/puzzles/connect_letters/Manger3.h"
#include "game/puzzles/connect_letters/WheelTrace.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/VideoReadyBadge.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// Canvas units, y up. The grid takes the room between the bar and the word above the wheel; the wheel
// group stands on the bottom edge.
constexpr float kTopBarHeight = 112;
constexpr float kGridTopGap = 20;
// Measured from the canvas centre, while the wheel group is measured from the bottom edge. The
// pill's top lies 182 + 164 + 24 = 370 above that edge, so before insets it stays below this line
// only on a canvas at least 852 high.
constexpr float kGridBottom = -56;
constexpr float kGridSideMargin = 16;
// Keeps a small grid from growing to fill the room: 4 columns take at most 256 units.
constexpr float kMaxPitch = 64;
// The wheel group: its centre above the bottom edge, the disc, the tiles' circle and size.
constexpr float kWheelLift = 182;
// A radius of 140. The tiles reach 94 + 35 = 129 from the centre, which leaves a rim of 11.
constexpr float kDiscSize = 280;
// With 7 tiles, the most levelFault allows, neighbouring centres are about 82 apart, so tiles of
// 70 do not overlap. A larger tile or a smaller radius has to be checked against that case.
constexpr float kTileRadius = 94;
constexpr float kTileSize = 70;
// The pill is 48 high, so its lower edge lies at 140, just touching the top of the disc.
constexpr float kPreviewLift = 164;
constexpr Vec2 kPreviewSize{240, 48};
constexpr float kKeysX = 164;
// Deep, so that the white tiles and the chosen ones stand out from it (3:1) wherever the gradient runs.
constexpr Color kDisc{0.06f, 0.07f, 0.16f, 0.9f};
// Added once to the whole width and height, so the board shows 8 units beyond the cells on each
// side, within the side margin of 16.
constexpr float kBoardMargin = 16;

Vec2 both(float s) {
  return {s, s};
}

// Sets the scale track only; callers that also need alpha or position add them to the returned
// clip.
AnimationClip scaleClip(const char* name, Track<Vec2> scale) {
  AnimationClip clip;
  clip.name = name;
  clip.scale = std::move(scale);
  return clip;
}

// Looks the controller up at each press instead of holding it, and does nothing when there is
// none. The world is captured by reference and must outlive the button.
template <class F>
std::function<void()> onController(World& world, F call) {
  return [&world, call] {
    if (auto* controller = world.findObjectOfType<Manger3>()) call(*controller);
  };
}

// The cell's position: column 0 on the right, row 0 on top, the grid centred at `centre`.
Vec2 cellPosition(int r, int c, int rows, int cols, float pitch, Vec2 centre) {
  // The column is subtracted because x grows to the right and the words read from right to left.
  // With 5 columns at pitch 60, column 0 stands 120 right of the centre and column 4 stands 120
  // left of it.
  return centre + Vec2{(static_cast<float>(cols - 1) / 2 - static_cast<float>(c)) * pitch,
                       (static_cast<float>(rows - 1) / 2 - static_cast<float>(r)) * pitch};
}

// Lays the board and one object for each cell that a word runs through, and fills manger.squares.
// The squares are indexed r * cols + c, as ConnectBoard indexes its cells, so the same number
// means the same cell in both.
void buildGrid(World& world, GameObject& canvas, Manger3& manger) {
  const web_item3& web = manger.web;
  const Vec2 visible = world.canvasSize();
  const float top = visible.y / 2 - kTopBarHeight - kGridTopGap - topInset(world);
  const float bottom = kGridBottom + bottomInset(world);
  // At least 1 each, since the pitch divides by them.
  const int rows = std::max(1, web.rows), cols = std::max(1, web.cols);
  const float width = std::min(visible.x, kColumnWidth) - 2 * kGridSideMargin;
  // The tightest of three limits: the width, the height and the cap. One pitch for both directions
  // keeps the cells square.
  const float pitch =
      std::min({width / static_cast<float>(cols), (top - bottom) / static_cast<float>(rows), kMaxPitch});
  const Vec2 centre{0, (top + bottom) / 2};
  GameObject& grid = node(world, "grid", &canvas, {}, {0, 0});
  // The cells lie on a deep board a little larger than the grid, as the other kinds' tiles do.
  GameObject& board = node(
      world, "board", &grid, centre,
      {static_cast<float>(cols) * pitch + kBoardMargin, static_cast<float>(rows) * pitch + kBoardMargin});
  image(board, panelSprite(), kDeepBoard).raycastTarget = false;
  // One entry for every place in the rectangle, used or not, so that the index needs no
  // translation; unused places keep a default Square3 with no object.
  manger.squares.assign(static_cast<size_t>(rows * cols), Square3{});
  // The cells the words run through; the rest of the rectangle stays empty.
  std::vector<bool> used(manger.squares.size(), false);
  for (const Word3& w : web.words) {
    // Counts the bytes that are not UTF-8 continuation bytes, which is the number of characters:
    // three Arabic letters are 6 bytes but count as 3.
    const int length = static_cast<int>(std::count_if(w.word.begin(), w.word.end(), [](char ch) {
      return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
    for (int k = 0; k < length; ++k) {
      const int r = w.row + (w.dir == "down" ? k : 0), c = w.col + (w.dir == "down" ? 0 : k);
      // Where words cross, the cell is marked twice but built once, because the objects are made
      // from this map and not from the words.
      if (r >= 0 && c >= 0 && r < rows && c < cols) used[static_cast<size_t>(r * cols + c)] = true;
    }
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const size_t k = static_cast<size_t>(r * cols + c);
      if (!used[k]) continue;
      // The cell is 6 smaller than the pitch, which leaves a gap of 6 between neighbours.
      GameObject& cell = node(world, "cell" + std::to_string(r) + "_" + std::to_string(c), &grid,
                              cellPosition(r, c, rows, cols, pitch, centre), both(pitch - 6));
      Square3& square = manger.squares[k];
      square.object = Ref<GameObject>(&cell);
      square.background = Ref<Image>(&image(cell, keySprite(), Manger3::cellEmptyColor));
      square.background->raycastTarget = false;
      GameObject& letter = fill(world, "text", &cell);
      letter.rect().anchoredPosition = {0, 3};
      auto& text = letter.addComponent<Text>();
      // Scales with the cell: at the largest pitch of 64 the letter is 36.
      text.fontSize = static_cast<int>(std::lround(pitch * 0.56f));
      text.fontStyle = FontStyle::Bold;
      text.color = Color::white();
      text.wrap = false;
      text.readsOn = Ref<Graphic>(square.background.get());
      square.text = Ref<Text>(&text);
      // The letter gets an Animation of its own, apart from the cell's, so it can move without the
      // square behind it. No clip is added to it here.
      square.letter_anim = Ref<Animation>(&letter.addComponent<Animation>());
      auto& anim = cell.addComponent<Animation>();
      anim.addClip(scaleClip(
          "flash", {{0, both(1)}, {0.1f, both(1.2f)}, {0.2f, both(1)}, {0.3f, both(1.2f)}, {0.4f, both(1)}}));
      anim.addClip(scaleClip("hint", {{0, both(1)}, {0.14f, both(1.3f)}, {0.34f, both(1)}}));
      square.anim = Ref<Animation>(&anim);
    }
}

// Anchored to the middle of the bottom edge and lifted by kWheelLift. The disc, the tiles and the
// tutorial card each get a separate group from here, and sharing this placement is what keeps them
// aligned.
GameObject& bottomGroup(World& world, const std::string& name, GameObject& canvas) {
  GameObject& group = node(world, name, &canvas, {0, kWheelLift}, {0, 0});
  group.rect().anchorMin = group.rect().anchorMax = {0.5f, 0};
  aboveBottomInset(group);
  return group;
}

// Builds the pill that shows the traced word. It starts inactive and without text.
void buildPreview(World& world, GameObject& wheel, Manger3& manger) {
  GameObject& pill = node(world, "trace_word", &wheel, {0, kPreviewLift}, kPreviewSize);
  manger.preview_background = Ref<Image>(&image(pill, panelSprite(), Color::white()));
  manger.preview_background->raycastTarget = false;
  auto& shown = label(world, "text", pill, {0, 2}, {kPreviewSize.x - 24, kPreviewSize.y}, "", 30,
                      kOnTracePill, FontStyle::Bold);
  shown.label().wrap = false;
  // A long word shrinks to fit the pill, from 30 down to 16, since wrapping is off.
  shown.label().bestFit = true;
  shown.label().minFontSize = 16;
  manger.preview_text = Ref<ArabicText>(&shown);
  auto& anim = pill.addComponent<Animation>();
  AnimationClip show = scaleClip("show", {{0, both(0.7f)}, {0.12f, both(1.05f)}, {0.2f, both(1)}});
  // "refused" leaves the pill at alpha 0 and moves it about, so "show" sets both alpha and
  // position again; without these two tracks the next word could stay invisible.
  show.alpha = {{0, {1}}};
  show.position = {{0, {0, kPreviewLift}}};
  anim.addClip(std::move(show));
  // The shake is given the pill's own position as its centre; if the pill moves, this has to move
  // with it.
  AnimationClip refused = shakeClip({0, kPreviewLift});
  refused.name = "refused";
  refused.alpha = {{0, {1}}, {0.24f, {1}}, {0.44f, {0}}};
  anim.addClip(std::move(refused));
  manger.preview_anim = Ref<Animation>(&anim);
  manger.preview = Ref<GameObject>(&pill);
  pill.setActive(false);
}

// Builds one tile for each wheel letter, in a second group at the same place as the disc's. The
// tile's id, its place in manger.btns and its index in web.letters are the same number.
void buildTiles(World& world, GameObject& canvas, Manger3& manger) {
  GameObject& wheel = bottomGroup(world, "wheel", canvas);
  const size_t n = manger.web.letters.size();
  for (size_t i = 0; i < n; ++i) {
    // The first letter on top, the rest around the circle as Arabic reads, right to left.
    const float angle = std::numbers::pi_v<float> / 2 -
                        2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    // The angle falls as i grows, so the tiles run clockwise from the top: with 6 letters, tile 1
    // stands at 30 degrees, about (81, 47).
    GameObject& tile = node(world, "tile" + std::to_string(i), &wheel,
                            {kTileRadius * std::cos(angle), kTileRadius * std::sin(angle)}, both(kTileSize));
    auto& btn = tile.addComponent<Btn3>();
    btn.id = static_cast<int>(i);
    btn.manger3 = Ref<Manger3>(&manger);
    // Only the middle of a tile takes the pointer, so a drag passes by a neighbour's rim.
    GameObject& hit = node(world, "hit", &tile, {}, both(kTileSize * 0.78f));
    // Invisible but still the pointer's target: 70 * 0.78 is a circle about 55 wide inside the
    // tile.
    image(hit, dotSprite(), Color::clear(), false);
    // The animations run on the face and not on the tile, so the hit area keeps its size and place
    // while the face pops or shakes.
    GameObject& face = fill(world, "face", &tile);
    auto& anim = face.addComponent<Animation>();
    anim.addClip(scaleClip("pop", {{0, both(1)}, {0.08f, both(1.22f)}, {0.18f, both(1.08f)}}));
    // Starts at 1.08, where "pop" ends, so a chosen tile stays enlarged until this brings it back
    // without a jump.
    anim.addClip(scaleClip("settle", {{0, both(1.08f)}, {0.12f, both(1)}}));
    AnimationClip shake = shakeClip({0, 0});
    // Puts the scale back to 1, since a tile that shakes may still have the 1.08 that "pop" left.
    shake.scale = {{0, both(1)}};
    anim.addClip(std::move(shake));
    btn.anim = Ref<Animation>(&anim);
    btn.background = Ref<Image>(&image(face, dotSprite(), Color::white(), false));
    btn.background->raycastTarget = false;
    GameObject& letter = fill(world, "text", &face);
    letter.rect().anchoredPosition = {0, 3};
    auto& text = letter.addComponent<Text>();
    text.fontSize = 38;
    text.fontStyle = FontStyle::Bold;
    text.color = kInk;
    text.wrap = false;
    text.readsOn = Ref<Graphic>(btn.background.get());
    btn.text = Ref<Text>(&text);
    manger.btns.emplace_back(&btn);
  }
}

// Places the coin hint and the video hint on the left of the wheel, the shuffle key and the bonus
// jar on the right. All are children of the disc's group, so their positions count from the
// wheel's centre.
void buildKeys(World& world, GameObject& wheel, Manger3& manger) {
  // The price on the key comes from Manger3::hintPrice, so what is shown follows the controller's
  // constant.
  buildHintKey(world, "btn_help_char", wheel, {-kKeysX, 64}, 64, "1f4a1", std::to_string(Manger3::hintPrice),
               true, onController(world, [](Manger3& m) { m.useCoins(); }));
  Button& video = buildHintKey(world, "btn_video", wheel, {-kKeysX, -20}, 64, "1f3ac", "مجاناً", false,
                               onController(world, [](Manger3& m) { m.useVideo(); }));
  addVideoReadyBadge(world, video.gameObject());
  buildHintKey(world, "btn_shuffle", wheel, {kKeysX, 64}, 64, "1f500", "خلط", false,
               onController(world, [](Manger3& m) { m.shuffle(); }));

  GameObject& jar = node(world, "jar", &wheel, {kKeysX, -24}, {64, 72});
  picture(node(world, "icon", &jar, {0, 4}, {56, 56}), emoji(world, "1fad9"));
  GameObject& badge = node(world, "count", &jar, {24, 26}, {32, 32});
  // A deep red, so that the small white count on it reads.
  image(badge, dotSprite(), {0.78f, 0.12f, 0.16f, 1}, false).raycastTarget = false;
  GameObject& number = fill(world, "text", &badge);
  number.rect().anchoredPosition = {0, 1};
  // No text is set here; the controller writes the number through jar_count.
  auto& count = number.addComponent<Text>();
  count.fontSize = 20;
  count.fontStyle = FontStyle::Bold;
  count.color = Color::white();
  count.wrap = false;
  // On a soft dark pill: the caption stands on the background, which runs from dark to light.
  image(node(world, "caption_pill", &jar, {0, -44}, {84, 28}), panelSprite(), kCaptionPill).raycastTarget =
      false;
  label(world, "caption", jar, {0, -44}, {96, 24}, "إضافية", 18, Color::white(), FontStyle::Bold);
  auto& anim = jar.addComponent<Animation>();
  anim.addClip(scaleClip("pop", {{0, both(1)}, {0.12f, both(1.3f)}, {0.3f, both(1)}}));
  // Shakes about the jar's own position, so these numbers must match the ones the jar was created
  // with.
  AnimationClip full = shakeClip({kKeysX, -24});
  full.name = "full";
  anim.addClip(std::move(full));
  manger.jar = Ref<GameObject>(&jar);
  manger.jar_count = Ref<Text>(&count);
  manger.jar_anim = Ref<Animation>(&anim);
}

// Builds the card and the pointing hand under one holder, inactive at first, so that the
// controller can show or hide both together.
void buildTutorial(World& world, GameObject& canvas, Manger3& manger) {
  // Where the traced word will show, just above the wheel the hand moves over; the grid stays in view.
  GameObject& holder = fill(world, "daily_tutorial", &canvas);
  GameObject& place = bottomGroup(world, "place", holder);
  // Centred at 170 and 76 high, the card covers the pill's place from 140 to 188.
  GameObject& card = node(world, "card", &place, {0, kPreviewLift + 6}, {360, 76});
  image(card, panelSprite(), kCard).raycastTarget = false;
  picture(node(world, "icon", &card, {148, 0}, {44, 44}), emoji(world, "1f4c5"));
  label(world, "message", card, {-20, 2}, {300, 70}, "اسحب إصبعك على الحروف\nلتكوّن كلمات الشبكة",
        kBodyText.withSize(21).withColor(kInk));
  // A child of the holder and not of the wheel group, so its position counts from the middle of
  // the canvas, unlike the tiles'.
  GameObject& hand = node(world, "hand", &holder, {0, 0}, {64, 64});
  picture(hand, emoji(world, "1f446"));
  // Placed over the tiles by the controller once they have their places.
  hand.rect().anchoredPosition = {0, -1000};
  manger.daily_tutorial = Ref<GameObject>(&holder);
  manger.hand = Ref<GameObject>(&hand);
  holder.setActive(false);
}

// Builds the panel for a daily win. The reward and streak texts start empty for the controller to
// fill in, and the only button added here goes to the menu.
void buildWonPanel(World& world, GameObject& canvas, Manger3& manger) {
  GameObject& panel = modal(world, "panel_daily_won", canvas, "أحسنت!", "", {360, 380});
  GameObject& card = cardOf(panel);
  picture(node(world, "icon", &card, {0, 82}, {60, 60}), emoji(world, "1f3c6"));
  manger.txt_reward = Ref<ArabicText>(
      &label(world, "txt_reward", card, {0, 26}, {320, 48}, "", kTitleText.withColor(kAccent)));
  GameObject& streak = node(world, "streak", &card, {0, -18}, {320, 44});
  picture(node(world, "icon", &streak, {118, 0}, {36, 36}), emoji(world, "1f525"));
  manger.txt_streak = Ref<ArabicText>(
      &label(world, "txt_streak", streak, {-10, 0}, {240, 40}, "", kBodyText.withColor(kInk)));
  label(world, "txt_tomorrow", card, {0, -66}, {320, 40}, "عُد غداً للغز جديد", kBodyText);
  button(world, "btn_menu", card, {0, -136}, {260, 64}, "القائمة الرئيسية", kGood,
         onController(world, [](Manger3& m) { m.goToMenu(); }), 26);
  addClip(panel, scaleClip("pop", {{0, both(0.9f)}, {0.16f, both(1.03f)}, {0.26f, both(1)}}));
  manger.panel_daily_won = Ref<GameObject>(&panel);
}

}  // namespace

// The entry point of the scene. It expects ConnectHandOver to be filled already, and it builds the
// panel for a daily win for ordinary levels too, so the controller's references are set either
// way.
void buildGame3Scene(World& world) {
  GameObject& canvas = buildSceneBasics(world);
  GameObject& controller = world.createObject("Manger3", &canvas);
  auto& manger = controller.addComponent<Manger3>();
  const ConnectHandOver& given = HandOver::in(world).of<ConnectHandOver>();
  // Copied before any helper runs, because buildGrid and buildTiles take their sizes and words
  // from manger.web. The hand-over keeps its own copy.
  manger.web = given.web;
  manger.date = given.date;
  manger.daily = given.daily;
  buildPuzzleTopBar(world, canvas, kTopBarHeight);
  // The daily puzzle goes back to the daily screen (the frame's return_scene), shown by its calendar.
  if (manger.daily)
    if (GameObject* icon =
            canvas.childNamed("btn_back") ? canvas.childNamed("btn_back")->childNamed("icon") : nullptr)
      if (auto* shown = icon->getComponent<Image>()) shown->sprite = emoji(world, "1f4c5");
  buildGrid(world, canvas, manger);
  // Made before the trace layer, while the tiles come after it, so the traced line has its place
  // among the canvas's children between the disc and the tiles. That is why disc and tiles are two
  // groups and not one.
  GameObject& wheel = bottomGroup(world, "wheel_base", canvas);
  image(node(world, "disc", &wheel, {}, both(kDiscSize)), dotSprite(), kDisc, false).raycastTarget = false;
  buildPreview(world, wheel, manger);
  buildKeys(world, wheel, manger);
  GameObject& layer = fill(world, "trace_layer", &canvas);
  auto& trace = layer.addComponent<WheelTrace>();
  trace.manger3 = Ref<Manger3>(&manger);
  manger.trace = Ref<WheelTrace>(&trace);
  buildTiles(world, canvas, manger);
  buildTutorial(world, canvas, manger);
  manger.fly_layer = Ref<GameObject>(&fill(world, "fly_layer", &canvas));
  buildWonPanel(world, canvas, manger);
}
