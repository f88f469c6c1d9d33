// The shipped levels' promise beyond a playable record: the buttons hold every letter of the answer as
// often as it occurs.
#include <gtest/gtest.h>

#include "game/puzzles/four_pictures/FourPicturesValidation.h"

namespace {

TEST(HintFreeLevels, ButtonsMustHoldEachAnswerLetterAsOftenAsItOccurs) {
  struct Case {
    std::vector<int> ans, btns;
    std::string fault;
  };
  const std::vector<Case> cases = {
      {{26, 10, 34}, {34, 10, 26}, ""},
      // Spare letters and repeats beyond what the answer needs are fine.
      {{26, 0, 26}, {26, 26, 26, 0, 5}, ""},
      {{26, 0, 26},
       {26, 0, 5},
       "the answer has letter 26 (ب) 2 times but the buttons 1, so the level cannot be solved without hints"},
      {{26, 10},
       {26, 11},
       "the answer has letter 10 (ح) 1 times but the buttons 0, so the level cannot be solved without hints"},
  };
  for (const Case& c : cases) {
    web_item4 w;
    w.ans = c.ans;
    w.btns = c.btns;
    EXPECT_EQ(hintFreeFault(w), c.fault);
  }
}

}  // namespace
