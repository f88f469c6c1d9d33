// LearnManger: the tutorial overlay of a puzzle type. The frame creates it from its template when a
// tutorial step opens; it survives the change to the puzzle scene, shows its hint panels as the puzzle
// reports events (learn) and then removes itself. While it lives the frame's isLearnMood is true, which
// is what tells the puzzles to report.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class LearnManger : public engine::Component {
 public:
  // The hint panels, all hidden as authored.
  engine::Ref<engine::GameObject> type1panel1;
  engine::Ref<engine::GameObject> type1panel2;
  engine::Ref<engine::GameObject> type2panel;
  engine::Ref<engine::GameObject> type3panel;
  engine::Ref<engine::GameObject> type4panel;
  engine::Ref<engine::GameObject> type5panel;
  engine::Ref<engine::GameObject> type6panel;
  // Events reported so far, of any type.
  int nowLearnStep = 0;

  // One tutorial event of the puzzle type: the crossword shows panel 1, then panel 2, then ends; the
  // other types show their panel, then end. Other types only count.
  void learn(int type);

 protected:
  void awake() override;
  void onDestroy() override;
};
