/*
 * Turns a press into a step request by parsing the button's label as a number and passing it to
 * the map.
 */
#include "game/Step_btn.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/MapManger.h"

void Step_btn::start() {
  map_ = world().findObjectOfType<MapManger>();
}

void Step_btn::click() {
  if (!map_) map_ = world().findObjectOfType<MapManger>();
  const std::string text = id ? id->text : std::string();
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole label has to parse: "12" passes, while an empty label or "12a" is logged and
  // ignored.
  if (error != std::errc() || end != text.data() + text.size()) {
    engine::log::error("Step_btn: the label \"" + text + "\" is not a step number; the press is ignored");
    return;
  }
  if (map_) map_->clickStep(number);
}
