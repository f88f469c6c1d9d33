/*
 * Keeps the choices in the settings store and treats that store as the only source: a setter
 * writes first, then apply() reads the values back and passes them to the renderer. No copy is
 * held here, so a setter must write before it applies.
 */
#include "game/Script_main/AccessSettings.h"

#include <algorithm>

#include "engine/core/Haptics.h"
#include "engine/core/World.h"
#include "engine/store/Settings.h"
#include "engine/ui/Appearance.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/StoredKeys.h"

namespace access_settings {
namespace {

// Bounds sizes on reading as well as writing, so a stored 7 becomes 2 and -1 becomes 0, and the
// table lookups stay in range.
int clampedSize(int textSize) {
  return std::clamp(textSize, 0, kTextSizes - 1);
}

}  // namespace

float textScaleOf(int size) {
  constexpr float kScales[kTextSizes] = {1.0f, 1.15f, 1.3f};
  return kScales[clampedSize(size)];
}

std::string textSizeName(int size) {
  constexpr const char* kNames[kTextSizes] = {"عادي", "كبير", "أكبر"};
  return kNames[clampedSize(size)];
}

int textSize(engine::World& world) {
  return clampedSize(stored::textSize.read(engine::settings(world)));
}

bool highContrast(engine::World& world) {
  return stored::highContrast.read(engine::settings(world)) != 0;
}

bool vibration(engine::World& world) {
  return stored::vibration.read(engine::settings(world)) != 0;
}

void setTextSize(engine::World& world, int size) {
  stored::textSize.write(engine::settings(world), clampedSize(size));
  apply(world);
}

void setHighContrast(engine::World& world, bool on) {
  stored::highContrast.write(engine::settings(world), on ? 1 : 0);
  apply(world);
}

// Needs no apply(): buzz() reads the stored choice at each call.
void setVibration(engine::World& world, bool on) {
  stored::vibration.write(engine::settings(world), on ? 1 : 0);
}

void apply(engine::World& world) {
  engine::Appearance& appearance = world.service<engine::Appearance>();
  appearance.setTextScale(textScaleOf(textSize(world)));
  const Manger_base* frame = Manger_base::instance.get();
  // Without a frame manager or its palette function the swaps stay as they were; the contrast
  // switch below is still set.
  if (frame && frame->highContrastPalette) appearance.setContrastSwaps(frame->highContrastPalette(*frame));
  appearance.setHighContrast(highContrast(world));
  world.requestFrame();
}

void buzz(engine::World& world, int milliseconds) {
  if (vibration(world)) world.service<engine::Haptics>().vibrate(milliseconds);
}

}  // namespace access_settings
