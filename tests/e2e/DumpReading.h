// What the e2e tests read out of a dumped scene: an object's child by name, a label's text (as drawn, or in
// reading order), and the map's step buttons, which are laid out around the frontier and found by the number
// they show.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/HeadlessRun.h"

namespace e2e {

inline const engine::Json* childNamed(const engine::Json& node, const std::string& name) {
  if (!node.is_object() || !node.contains("children")) return nullptr;
  for (const auto& c : node["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

inline std::string textOf(const engine::Json* node) {
  return node && node->contains("text") ? (*node)["text"].get<std::string>() : std::string();
}
inline std::string textOf(const engine::Json& node) {
  return textOf(&node);
}

// What a label says in reading order: a shaping label's logical text, else the text drawn.
inline std::string readingText(const engine::Json* node) {
  if (node && node->contains("arabic")) return (*node)["arabic"]["logical"];
  return textOf(node);
}

// The place of a step's button among the map's buttons; -1 if it is not shown.
inline int stepButtonIndex(const engine::Json& mapDump, int step) {
  const auto* buttons = findInDump(mapDump, "parent_btns");
  if (!buttons) return -1;
  for (size_t i = 0; i < (*buttons)["children"].size(); ++i)
    if (textOf(childNamed((*buttons)["children"][i], "id")) == std::to_string(step)) return int(i);
  return -1;
}

// The script path of a step's button; empty if it is not shown.
inline std::string stepButtonPath(const engine::Json& mapDump, int step) {
  const int i = stepButtonIndex(mapDump, step);
  return i < 0 ? std::string() : "Canvas/map_scroll/parent_btns/" + std::to_string(i);
}

// A step's button is shown without its lock.
inline bool stepOpen(const engine::Json& mapDump, int step) {
  const int i = stepButtonIndex(mapDump, step);
  const auto* lock =
      i < 0 ? nullptr : childNamed((*findInDump(mapDump, "parent_btns"))["children"][size_t(i)], "lock_img");
  return lock && !(*lock)["active"].get<bool>();
}

}  // namespace e2e
