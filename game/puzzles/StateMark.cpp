#include "game/puzzles/StateMark.h"

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/Script_main/Manger_base.h"
#include "game/scenes/Widgets.h"

namespace puzzle {
namespace {

constexpr const char* kMarkName = "state_mark";
constexpr float kMarkSide = 16;
constexpr float kDotSide = 10;

bool same(engine::Color a, engine::Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

const char* emojiOf(StateMarkKind kind) {
  return kind == StateMarkKind::Done ? "2705" : "274c";
}

// The mark's picture for the kind, on the mark object.
void dress(engine::GameObject& mark, StateMarkKind kind) {
  auto* image = mark.getComponent<engine::Image>();
  if (!image) image = &widgets::picture(mark, nullptr);
  const bool dot = kind == StateMarkKind::Selected;
  mark.rect().sizeDelta = dot ? engine::Vec2{kDotSide, kDotSide} : engine::Vec2{kMarkSide, kMarkSide};
  const float inset = (dot ? kDotSide : kMarkSide) / 2 + 3;
  mark.rect().anchoredPosition = {-inset, -inset};
  image->sprite = dot ? widgets::dotSprite() : widgets::emoji(mark.world(), emojiOf(kind));
  image->color = dot ? widgets::kInk : engine::Color::white();
}

}  // namespace

StateMarkKind markFor(engine::Color color) {
  const Manger_base* frame = Manger_base::instance.get();
  if (!frame) return StateMarkKind::None;
  if (same(color, frame->green)) return StateMarkKind::Done;
  for (const engine::Color& found : frame->ArrayColors)
    if (same(color, found)) return StateMarkKind::Done;
  if (same(color, frame->red)) return StateMarkKind::Wrong;
  if (same(color, frame->select1) || same(color, frame->select2)) return StateMarkKind::Selected;
  return StateMarkKind::None;
}

void paintState(engine::Image& face, engine::Color color) {
  paintState(face, color, markFor(color));
}

void paintState(engine::Image& face, engine::Color color, StateMarkKind kind) {
  face.color = color;
  engine::GameObject& object = face.gameObject();
  engine::GameObject* mark = object.childNamed(kMarkName);
  if (kind == StateMarkKind::None) {
    if (mark) mark->setActive(false);
    return;
  }
  if (!mark) {
    mark = &object.world().createObject(kMarkName, &object);
    // The top right: the take-back cross has the top left.
    mark->rect().anchorMin = mark->rect().anchorMax = {1, 1};
  }
  dress(*mark, kind);
  mark->setActive(true);
}

StateMarkKind shownMark(const engine::Image& face) {
  const engine::GameObject* mark = face.gameObject().childNamed(kMarkName);
  if (!mark || !mark->activeSelf()) return StateMarkKind::None;
  const auto* image = mark->getComponent<engine::Image>();
  if (image && image->sprite == widgets::dotSprite()) return StateMarkKind::Selected;
  return image && image->sprite == widgets::emoji(mark->world(), emojiOf(StateMarkKind::Done))
             ? StateMarkKind::Done
             : StateMarkKind::Wrong;
}

}  // namespace puzzle
