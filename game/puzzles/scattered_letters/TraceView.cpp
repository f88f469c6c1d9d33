/*
 * Draws the path being traced and plays the effects that end it. The view keeps no path of its
 * own: pathChanged redraws the line from the controller's selected_btns, and lateUpdate stretches
 * a tail from the last tile to the held pointer. When a path ends, wordFound, pathRefused or
 * bonusFound receives it as an argument and lets go of the line, so the next pathChanged builds a
 * fresh one. Timed effects run as routines that outlive the call which started them.
 */
#include "game/puzzles/scattered_letters/TraceView.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Chars.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/puzzles/scattered_letters/Panel_word.h"
#include "game/scenes/Widgets.h"

using engine::Animation;
using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Both the length of the fade clip and the wait before endPath's line is destroyed, so the line
// goes just as it turns invisible.
constexpr float kFadeSeconds = 0.38f;
// Between one tile's flourish and the next: a wave along the word.
constexpr double kWaveStep = 0.045;
constexpr Color kPreviewColor = widgets::kTracePill;

Color opaque(Color c) {
  c.a = 1;
  return c;
}

AnimationClip fadeClip() {
  AnimationClip clip;
  clip.name = "fade";
  clip.alpha = {{0, {1}}, {kFadeSeconds, {0}}};
  return clip;
}

AnimationClip flightClip(Vec2 from, Vec2 to) {
  const float t = TraceView::flightSeconds;
  AnimationClip clip;
  clip.name = "fly";
  clip.position = {{0, from}, {t, to}};
  clip.scale = {{0, {1.12f, 1.12f}}, {t * 0.35f, {1.2f, 1.2f}}, {t, {0.85f, 0.85f}}};
  clip.alpha = {{0, {1}}, {t * 0.85f, {1}}, {t + 0.06f, {0}}};
  return clip;
}

}  // namespace

// --- What the controller reports

void TraceView::pathChanged() {
  if (!manger2) return;
  const std::vector<int>& path = manger2->selected_btns;
  drawPath(path);
  if (!path.empty()) lift(path.back());
  if (!preview) return;
  std::string word;
  for (int index : path) word += Chars::letter(manger2->web.chars[static_cast<size_t>(index)]);
  if (preview_text) preview_text->setText(word);
  // The preview is opened only by the first tile; later tiles change its text without restarting
  // the "show" clip.
  if (path.size() == 1) {
    if (preview_background) preview_background->color = kPreviewColor;
    preview->gameObject().setActive(true);
    preview->play("show");
  }
}

void TraceView::wordFound(std::size_t word, const std::vector<int>& path) {
  if (!manger2 || word >= manger2->web.qus.size()) return;
  const std::vector<int>& cells = manger2->web.qus[word].ans;
  // By tracing, the word leaves from the traced letters above the grid; by a hint, from its tiles.
  Vec2 from{};
  // The preview's place has to be read here, before the block below hides it.
  if (!path.empty() && preview && preview->gameObject().activeSelf()) {
    from = preview->gameObject().worldRect().center();
  } else {
    for (int index : cells) from = from + centreOf(index);
    if (!cells.empty()) from = from * (1.0f / static_cast<float>(cells.size()));
  }
  // An empty path means that a hint found the word. A trace in progress then keeps its line, its
  // lifted tile and its preview.
  if (!path.empty()) {
    if (line_) {
      line_->setActive(false);
      world().destroy(*line_);
    }
    line_ = nullptr;
    tail_ = nullptr;
    lifted_ = -1;
    if (preview) preview->gameObject().setActive(false);
  }
  // The flyer copies the label's background colour at this moment, so the controller must have
  // coloured the label before it reports the word.
  flyToLabel(word, from);
  std::vector<engine::Ref<Btn2>> tiles;
  for (int index : cells) tiles.emplace_back(tile(index));
  startRoutine(wave(std::move(tiles), "found"));
}

void TraceView::pathRefused(const std::vector<int>& path) {
  endPath(path, refusedColor, widgets::kTracePillRefused, refusedFlashColor, "refused", true, true);
}

void TraceView::bonusFound(const std::vector<int>& path, bool again) {
  const bool hasBonusClip = preview && preview->hasClip("bonus");
  // A bonus word found before gets the "refused" clip and no tile flash; a new one gets the flash,
  // and the "bonus" clip if the preview has it. Neither shakes the tiles, so endPath settles the
  // lifted one.
  endPath(path, bonusColor, widgets::kTracePillBonus, bonusColor,
          again || !hasBonusClip ? "refused" : "bonus", false, !again);
}

// Common end of a path that found no hidden word: the line, the preview and the tiles each take
// the given colour or clip. Unlike wordFound, it leaves the line on screen to fade.
void TraceView::endPath(const std::vector<int>& path, Color color, Color pill, Color flash,
                        const char* previewClip, bool shake, bool flashTiles) {
  // The tile under the finger comes down (a shake would carry it down itself).
  if (Btn2* t = tile(lifted_); t && t->anim && !shake) t->anim->play("settle");
  lifted_ = -1;
  if (line_) {
    for (engine::Image* image : line_->getComponentsInChildren<engine::Image>()) image->color = color;
    // The discs' letters in whichever of white and the ink reads on the line's new colour.
    for (engine::Text* letter : line_->getComponentsInChildren<engine::Text>())
      letter->color = widgets::captionInkOn(color, 0);
    if (auto* fade = line_->getComponent<Animation>()) fade->play("fade");
    // The routine holds its own reference to the old line. Clearing line_ and tail_ afterwards
    // lets a new trace start during the fade without drawing on the line that is about to go.
    startRoutine(removeLater(line_, kFadeSeconds));
    line_ = nullptr;
    tail_ = nullptr;
  }
  if (preview && preview->gameObject().activeSelf()) {
    if (preview_background) preview_background->color = pill;
    preview->play(previewClip);
  }
  for (int index : path) {
    Btn2* t = tile(index);
    if (!t) continue;
    if (shake && t->anim) t->anim->play("shake");
    // A tile in the path can already be solved, for instance by a hint given during the trace; it
    // does not flash.
    if (!flashTiles || !t->flash || t->isBtnSolved) continue;
    if (auto* face = t->flash->gameObject().getComponent<engine::Image>()) face->color = flash;
    t->flash->play("flash");
  }
}

void TraceView::letterRevealed(int index) {
  if (Btn2* t = tile(index); t && t->anim) t->anim->play("hint");
}

// --- The line

void TraceView::lateUpdate() {
  // tail_ is null from the end of one path until the next pathChanged, so nothing follows the
  // pointer in between.
  if (!manger2 || !tail_) return;
  const std::vector<int>& path = manger2->selected_btns;
  const engine::PointerInput& input = world().service<engine::PointerInput>();
  if (path.empty() || !input.held()) {
    if (tail_->activeSelf()) tail_->setActive(false);
    return;
  }
  const Vec2 end = input.position();
  // A resting pointer costs no new layout. drawPath hides the tail whenever the path changes,
  // which defeats this shortcut and makes the tail start from the new last tile even if the
  // pointer has not moved.
  if (tail_->activeSelf() && end == tailEnd_) return;
  tailEnd_ = end;
  tail_->setActive(true);
  placeSegment(*tail_, centreOf(path.back()), end);
}

GameObject& TraceView::line() {
  if (!line_) {
    GameObject& object = widgets::fill(world(), "trace_line", layer ? layer.get() : &gameObject());
    object.addComponent<Animation>().addClip(fadeClip());
    // Drawn in this order: the stretches between tiles and on to the finger, then a disc on each tile
    // of the path with the tile's letter, so that the letters stay readable on the line.
    widgets::fill(world(), "segments", &object);
    widgets::fill(world(), "nodes", &object);
    line_ = engine::Ref<GameObject>(&object);
    // The tail must be the first piece put into "segments": drawPath takes child 0 for the tail
    // and child i + 1 for stretch i. It also finds "segments" and "nodes" themselves by their
    // order, 0 and 1.
    tail_ = engine::Ref<GameObject>(&segment(object.child(0), "tail"));
    tail_->setActive(false);
  }
  return *line_;
}

void TraceView::drawPath(const std::vector<int>& path) {
  GameObject& l = line();
  GameObject& segments = l.child(0);
  GameObject& nodes = l.child(1);
  // Child 0 of the segments is the tail.
  const size_t stretches = path.empty() ? 0 : path.size() - 1;
  // Pieces are reused and new ones are appended only when they run out. A path of 4 tiles has 3
  // stretches, on children 1 to 3; any children left from a longer path are hidden by the next
  // loop, not destroyed.
  for (size_t i = 0; i < stretches; ++i) {
    GameObject* piece =
        i + 1 < segments.childCount() ? &segments.child(i + 1) : &segment(segments, "segment");
    piece->setActive(true);
    placeSegment(*piece, centreOf(path[i]), centreOf(path[i + 1]));
  }
  for (size_t i = stretches + 1; i < segments.childCount(); ++i) segments.child(i).setActive(false);
  for (size_t i = 0; i < path.size(); ++i) {
    GameObject* disc = i < nodes.childCount() ? &nodes.child(i) : &node(nodes);
    disc->setActive(true);
    disc->rect().anchoredPosition = centreOf(path[i]);
    if (auto* letter = disc->child(0).getComponent<engine::Text>())
      letter->text = Chars::letter(manger2->web.chars[static_cast<size_t>(path[i])]);
  }
  for (size_t i = path.size(); i < nodes.childCount(); ++i) nodes.child(i).setActive(false);
  // The tail starts from the new last tile.
  if (tail_) tail_->setActive(false);
}

GameObject& TraceView::segment(GameObject& parent, const char* name) {
  GameObject& piece = widgets::node(world(), name, &parent, {}, {lineWidth, lineWidth});
  // A plain quad: it turns without seams; the discs round off its ends.
  widgets::image(piece, nullptr, lineColor).raycastTarget = false;
  return piece;
}

// The letter must stay the disc's child 0, where drawPath looks for it to set the text; the disc
// is made without one.
GameObject& TraceView::node(GameObject& parent) {
  GameObject& disc = widgets::node(world(), "node", &parent, {}, {discSize, discSize});
  widgets::image(disc, widgets::dotSprite(), lineColor, false).raycastTarget = false;
  GameObject& letter = widgets::fill(world(), "text", &disc);
  letter.rect().anchoredPosition = {0, 2};
  auto& text = letter.addComponent<engine::Text>();
  text.fontSize = letterSize;
  text.fontStyle = engine::FontStyle::Bold;
  text.color = Color::white();
  text.wrap = false;
  text.readsOn = engine::Ref<engine::Graphic>(disc.getComponent<engine::Image>());
  return disc;
}

// Lays a flat piece between two points by centring it on their midpoint, making it as wide as
// their distance and turning it. From (0, 0) to (30, 40) the centre is (15, 20), the width 50 and
// the angle about 53 degrees. Coinciding points give width 0 and angle 0.
void TraceView::placeSegment(GameObject& piece, Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  const float length = std::hypot(d.x, d.y);
  piece.rect().anchoredPosition = (from + to) * 0.5f;
  piece.rect().sizeDelta = {length, lineWidth};
  piece.rect().rotation = length > 0 ? std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float> : 0;
}

// --- Flourishes

void TraceView::lift(int index) {
  // Redrawing with the same last tile must not replay anything. When the last tile changes, the
  // one before it settles; at the start of a path lifted_ is -1, which is no tile, so nothing
  // settles.
  if (lifted_ == index) return;
  if (Btn2* previous = tile(lifted_); previous && previous->anim) previous->anim->play("settle");
  lifted_ = index;
}

void TraceView::flyToLabel(std::size_t word, Vec2 from) {
  const Panel_word* label = word < manger2->panel_Words.size() ? manger2->panel_Words[word].get() : nullptr;
  if (!label || !label->text) return;
  const engine::Rect target = label->gameObject().worldRect();
  GameObject& flyer =
      widgets::node(world(), "flyer", layer ? layer.get() : &gameObject(), from, {target.w + 28, 46});
  widgets::image(flyer, widgets::panelSprite(),
                 label->background ? opaque(label->background->color) : kPreviewColor)
      .raycastTarget = false;
  // The label holds its word from setUp on, even while its text is hidden, so the flyer can copy
  // it whether or not the label shows it yet.
  widgets::label(world(), "text", flyer, {0, 2}, {target.w + 20, 40}, label->text->text(), 26, Color::white(),
                 engine::FontStyle::Bold)
      .label()
      .wrap = false;
  auto& animation = flyer.addComponent<Animation>();
  animation.addClip(flightClip(from, target.center()));
  animation.play("fly");
  startRoutine(removeLater(engine::Ref<GameObject>(&flyer), flightSeconds + 0.08));
  // This clip starts together with the flight, not on landing, so any wait for the flyer has to be
  // part of the clip itself.
  if (auto* arrive = label->text->gameObject().getComponent<Animation>(); arrive && arrive->hasClip("arrive"))
    arrive->play("arrive");
}

engine::Routine TraceView::wave(std::vector<engine::Ref<Btn2>> tiles, const char* clip) {
  for (const engine::Ref<Btn2>& t : tiles) {
    if (t && t->anim) t->anim->play(clip);
    co_await engine::seconds(kWaveStep);
  }
}

engine::Routine TraceView::removeLater(engine::Ref<GameObject> object, double seconds) {
  co_await engine::seconds(seconds);
  // Checked after the wait, since the object may have been destroyed in the meantime.
  if (object) world().destroy(*object);
}

// --- Helpers

Btn2* TraceView::tile(int index) const {
  return manger2 ? manger2->tileAt(index) : nullptr;
}

// An index without a tile gives the origin, which looks like a real position, so a caller that
// must tell them apart has to ask tile() first. The line uses these world centres as anchored
// positions, so its layer has to share the world's origin and scale.
Vec2 TraceView::centreOf(int index) const {
  const Btn2* t = tile(index);
  return t ? t->gameObject().worldRect().center() : Vec2{};
}
