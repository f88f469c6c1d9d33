// The device's motor through SDL's haptic interface, which on phones drives the vibrator. A desktop gets
// none: its haptic devices are game pads, and a word game has no business rumbling them.
#include <SDL.h>

#include <memory>

#include "engine/core/Haptics.h"
#include "engine/core/Log.h"

namespace engine {

#if defined(__ANDROID__) || defined(__IPHONEOS__)
namespace {

// The first haptic device, opened with rumble on first use; null when the phone has none.
std::shared_ptr<SDL_Haptic> openRumble() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return nullptr;
  SDL_Haptic* haptic = SDL_HapticOpen(0);
  if (!haptic) return nullptr;
  if (SDL_HapticRumbleInit(haptic) != 0) {
    log::error(std::string("The vibration motor cannot rumble: ") + SDL_GetError());
    SDL_HapticClose(haptic);
    return nullptr;
  }
  return std::shared_ptr<SDL_Haptic>(haptic, SDL_HapticClose);
}

}  // namespace

void Haptics::useSystem() {
  motor_ = [rumble = std::shared_ptr<SDL_Haptic>(), tried = false](int milliseconds) mutable {
    if (!tried) {
      rumble = openRumble();
      tried = true;
    }
    if (rumble) SDL_HapticRumblePlay(rumble.get(), 0.6f, static_cast<Uint32>(milliseconds));
  };
}
#else
void Haptics::useSystem() {
  motor_ = nullptr;
}
#endif

}  // namespace engine
