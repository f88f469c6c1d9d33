// The page's link opener: a new tab, cut off from the game's page, and only while the browser counts a
// tap as just made, so that no link ever opens by itself.
#include <emscripten.h>

#include "engine/core/Links.h"
#include "engine/core/Log.h"

namespace {

// 1 when the tab was opened, 0 when the page had no tap to open it from, -1 when the browser refused.
EM_JS(int, huruf_open_tab, (const char* url), {
  var activation = navigator.userActivation;
  if (activation && !activation.isActive) return 0;
  try {
    // With noopener the browser answers null whether or not the tab opened; only a throw is a refusal.
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  } catch (e) {
    return -1;
  }
  return 1;
});

}  // namespace

namespace engine {

void Links::useSystem() {
  opener_ = [](const std::string& url) {
    const int opened = huruf_open_tab(url.c_str());
    if (opened == 0) log::error("The link '" + url + "' was not opened: links open only from a tap");
    if (opened < 0) log::error("The browser refused to open the link '" + url + "' (a pop-up blocker?)");
  };
}

}  // namespace engine
