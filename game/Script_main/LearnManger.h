// LearnManger: the tutorial overlay. The frame creates it from its template when a tutorial step opens; it
// survives the change to the puzzle scene, shows the puzzle type's hint panels as the puzzle reports events
// (learn) and then removes itself. While it lives the frame's isLearnMood is true, which is what tells the
// puzzles to report. Each puzzle kind brings its own panels (PuzzleKind::buildTutorial).
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class LearnManger : public engine::Component {
 public:
  // The hint panels of each puzzle type in the order they show, all hidden as authored.
  std::map<int, std::vector<engine::Ref<engine::GameObject>>> panels;
  // Events reported so far, of any type.
  int nowLearnStep = 0;

  // Panel k (from 0) of the type; null when it has none.
  engine::Ref<engine::GameObject> panel(int type, std::size_t k = 0) const;

  // One tutorial event of the puzzle type: event n shows the type's panel n (and hides the one before);
  // the event after its last panel ends the overlay, so the crossword shows panel 1, then panel 2, then
  // ends, and a type with one panel shows it, then ends. A type without panels only counts.
  void learn(int type);

 protected:
  void awake() override;
  void onDestroy() override;
};
