/*
 * Loads the bonus words from a text resource on first use and keeps them in a set for lookup.
 */
#include "game/puzzles/connect_letters/WheelBonusList.h"

#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

const WheelBonusList& WheelBonusList::of(engine::World& world) {
  WheelBonusList& list = world.service<WheelBonusList>();
  if (!list.loaded_) {
    // Set before the lookup, so a missing file is tried and logged once and not on every call.
    list.loaded_ = true;
    if (auto text = world.service<engine::Resources>().text(path))
      list.read(*text);
    else
      engine::log::error(std::string("The bonus word list '") + path + "' is missing; no bonus word counts");
  }
  return list;
}

void WheelBonusList::read(const std::string& text) {
  loaded_ = true;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Files with Windows line ends would otherwise store words with a trailing '\r' that never
    // match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') words_.insert(std::move(line));
    start = end + 1;
  }
}
