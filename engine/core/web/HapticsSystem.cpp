// The browser's Vibration API: phones' browsers buzz, the others (and desktops) quietly do nothing.
#include <emscripten.h>

#include "engine/core/Haptics.h"

namespace {

EM_JS(void, huruf_vibrate, (int milliseconds), {
  if (navigator.vibrate) {
    try {
      navigator.vibrate(milliseconds);
    } catch (e) {
    }
  }
});

}  // namespace

namespace engine {

void Haptics::useSystem() {
  motor_ = [](int milliseconds) { huruf_vibrate(milliseconds); };
}

}  // namespace engine
