/*
 * Adds a dot to the video key and recolours it as the readiness of a video changes. The component
 * sits on the key and polls the ads manager on update, but touches the dot only when the answer
 * differs from the one last drawn.
 */
#include "game/scenes/VideoReadyBadge.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/Script_main/AdsManger.h"
#include "game/scenes/Widgets.h"

using namespace widgets;

namespace {

constexpr engine::Color kReady{0.20f, 0.78f, 0.35f, 1};
constexpr engine::Color kNone{0.62f, 0.64f, 0.70f, 0.55f};

}  // namespace

void VideoReadyBadge::update() {
  const int ready = AdsManger::instance && AdsManger::instance->checkIfVideoRedy() ? 1 : 0;
  // shown_ starts at -1, which matches neither answer, so the first update with a dot sets its
  // colour.
  if (ready == shown_ || !dot) return;
  shown_ = ready;
  dot->color = ready ? kReady : kNone;
}

void addVideoReadyBadge(engine::World& world, engine::GameObject& parent) {
  engine::GameObject* key = parent.childNamed("btn_video");
  if (!key) return;
  engine::GameObject& badge = node(world, "ready_badge", key, {}, {14, 14});
  badge.rect().anchorMin = badge.rect().anchorMax = {1, 1};
  // The dot's centre is 9 in from the corner and its radius is 7, so 2 units of the key show round
  // it.
  badge.rect().anchoredPosition = {-9, -9};
  engine::Image& dot = image(badge, dotSprite(), kNone, false);
  dot.raycastTarget = false;
  key->addComponent<VideoReadyBadge>().dot = &dot;
}
