/*
 * Shifts and stretches objects by the platform's safe insets and re-anchors edge items to the
 * centred column. The changes are added to the current rect, so each inset call belongs once per
 * object, after its position and size are set.
 */
#include "game/scenes/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

using namespace engine;

float topInset(const World& world) {
  return world.platform().safeArea.top;
}

float bottomInset(const World& world) {
  return world.platform().safeArea.bottom;
}

void belowTopInset(GameObject& object) {
  object.rect().anchoredPosition.y -= topInset(object.world());
}

void aboveBottomInset(GameObject& object) {
  object.rect().anchoredPosition.y += bottomInset(object.world());
}

void growOverTopInset(GameObject& bar) {
  bar.rect().sizeDelta.y += topInset(bar.world());
}

void intoColumn(GameObject& object) {
  RectTransform& r = object.rect();
  // Stretched and centred objects are left alone, which also makes a second call harmless.
  if (r.anchorMin.x != r.anchorMax.x || r.anchorMin.x == 0.5f) return;
  // A left-edge item at x 40 lands at 40 - 207 = -167 from the centre.
  r.anchoredPosition.x += (r.anchorMin.x - 0.5f) * kColumnWidth;
  r.anchorMin.x = r.anchorMax.x = 0.5f;
}
