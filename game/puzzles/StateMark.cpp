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
constexpr const char* kSymbolName = "symbol";
constexpr float kMarkSide = 16;
constexpr float kSymbolSide = 12;
constexpr float kDotSide = 10;

bool same(engine::Color a, engine::Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

const char* emojiOf(StateMarkKind kind) {
  return kind == StateMarkKind::Done ? "2705" : "274c";
}

// The mark's picture for the kind, on the mark object: a dot, or a tick or a cross on a white disc, so that
// the symbol shows on a face of any colour (a red cross on a red cell, a green tick on a green one). In high
// contrast, where the faces go light, the disc and the dot take whichever ink stands out from the face.
void dress(engine::GameObject& mark, StateMarkKind kind, engine::Image& face) {
  auto* image = mark.getComponent<engine::Image>();
  if (!image) image = &widgets::picture(mark, nullptr);
  const bool dot = kind == StateMarkKind::Selected;
  const float side = dot ? kDotSide : kMarkSide;
  mark.rect().sizeDelta = {side, side};
  const float inset = side / 2 + 3;
  mark.rect().anchoredPosition = {-inset, -inset};
  image->sprite = widgets::dotSprite();
  image->color = dot ? widgets::kInk : engine::Color::white();
  image->readsOn = engine::Ref<engine::Graphic>(&face);
  engine::GameObject* symbol = mark.childNamed(kSymbolName);
  if (dot) {
    if (symbol) symbol->setActive(false);
    return;
  }
  if (!symbol) {
    symbol = &mark.world().createObject(kSymbolName, &mark);
    symbol->rect().sizeDelta = {kSymbolSide, kSymbolSide};
    widgets::picture(*symbol, nullptr);
  }
  symbol->getComponent<engine::Image>()->sprite = widgets::emoji(mark.world(), emojiOf(kind));
  symbol->setActive(true);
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
  dress(*mark, kind, face);
  mark->setActive(true);
}

StateMarkKind shownMark(const engine::Image& face) {
  const engine::GameObject* mark = face.gameObject().childNamed(kMarkName);
  if (!mark || !mark->activeSelf()) return StateMarkKind::None;
  const engine::GameObject* symbol = mark->childNamed(kSymbolName);
  if (!symbol || !symbol->activeSelf()) return StateMarkKind::Selected;
  const auto* image = symbol->getComponent<engine::Image>();
  return image && image->sprite == widgets::emoji(mark->world(), emojiOf(StateMarkKind::Done))
             ? StateMarkKind::Done
             : StateMarkKind::Wrong;
}

}  // namespace puzzle
