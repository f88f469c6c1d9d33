// AccessSettings: the player's reading and touch choices beside sound and music: text size (normal, large,
// larger), high contrast and vibration, kept in the settings store. Text size and contrast reach the
// renderer (engine::Appearance) the moment they are chosen, for every screen at once; vibration gives a
// short buzz on a wrong answer and on a win, where the device has a motor.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace access_settings {

inline constexpr int kTextSizes = 3;
// How much larger the labels are drawn at each text size.
float textScaleOf(int textSize);
// The size's caption in the settings panel.
std::string textSizeName(int textSize);

int textSize(engine::World& world);
bool highContrast(engine::World& world);
bool vibration(engine::World& world);
// Each kept at once, and applied at once.
void setTextSize(engine::World& world, int textSize);
void setHighContrast(engine::World& world, bool on);
void setVibration(engine::World& world, bool on);

// The stored choices to the renderer; with the high-contrast palette of the frame's colours too.
void apply(engine::World& world);

// The buzzes, each given only while vibration is on.
inline constexpr int kWrongBuzzMs = 60;
inline constexpr int kWinBuzzMs = 120;
void buzz(engine::World& world, int milliseconds);

}  // namespace access_settings
