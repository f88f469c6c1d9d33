// The quick-question steps the game ships (assets/steps/steps.json), each with its level, in step order.
// Tests pick a step by what its level is, a single word with its picture or a phrase with its clue, rather
// than by a number that moves whenever the content plan does. Header-only: the e2e tests use it too.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/JsonRecords.h"
#include "game/puzzles/quick_question/web_item_Ramadan.h"
#include "tests/TestFiles.h"

struct ShippedQuickQuestion {
  int step = 0;
  web_item_Ramadan level;
};

inline std::vector<ShippedQuickQuestion> shippedQuickQuestions() {
  std::vector<ShippedQuickQuestion> out;
  const engine::Json shipped = testfiles::shippedSteps();
  if (!shipped.is_object() || !shipped.contains("steps")) return out;
  const engine::Json& steps = shipped["steps"];
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].value("type", 0) != 19 || !steps[i]["json"].is_object()) continue;
    auto level = engine::fromJsonValue<web_item_Ramadan>(steps[i]["json"], "steps.json");
    if (level) out.push_back({static_cast<int>(i) + 1, *level});
  }
  return out;
}

inline int wordsToFind(const web_item_Ramadan& level) {
  int n = 0;
  for (const WordRamadan& w : level.ans) n += w.isOpen == 1 ? 1 : 0;
  return n;
}

inline bool isSingleWordWithPicture(const web_item_Ramadan& level) {
  return level.ans.size() == 1 && level.isImg == 1;
}

// A phrase told by its clue, with at least `find` of its words to find.
inline bool isPhraseWithClue(const web_item_Ramadan& level, int find = 1) {
  return level.ans.size() >= 2 && level.isImg != 1 && !level.hint.empty() && wordsToFind(level) >= find;
}

// The first shipped step whose level passes `wanted`; 0 when none does.
template <typename Wanted>
int firstShippedStep(Wanted wanted) {
  for (const ShippedQuickQuestion& shipped : shippedQuickQuestions())
    if (wanted(shipped.level)) return shipped.step;
  return 0;
}
