// A started game for one quick-question test: helpers that open "Game19" on a level handed over as the
// launcher hands it (or open a shipped step through the launcher), read the letter pool and the answer
// row, and tap buttons and squares one frame apart.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/StepRecords.h"
#include "game/Script_main/WebsManger.h"
#include "game/puzzles/quick_question/Btn19.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "game/puzzles/quick_question/SpaceRamadan.h"
#include "game/puzzles/quick_question/Square19.h"
#include "tests/game/GameFixture.h"
#include "tests/game/LaunchShipped.h"

class QuickQuestionFixture : public StartedGameFixture {
 protected:
  // Opens "Game19" on `level` as step `step`.
  Manger19& open(const web_item_Ramadan& level, int step = 49) {
    HandOver::in(world).of<QuickQuestionHandOver>().web = level;
    frame().now_step = step;
    world.loadScene("Game19");
    // The scene opens at the end of the first frame, builds its board in the second, and the board's
    // pieces start (and the star masks are written) in the third.
    world.advanceFrames(3);
    return controller();
  }

  // Opens a shipped step through the level launcher, as the map does; false when it refuses it.
  bool launch(int step) { return launchShippedStep(world, step, "Game19"); }

  Manger19& controller() { return required(world.findObjectOfType<Manger19>(), "no Manger19 in the scene"); }

  // The letter buttons in child order (the order the pool shows them).
  std::vector<Btn19*> pool() {
    std::vector<Btn19*> out;
    engine::GameObject& panel = *controller().BtnsPanel;
    for (size_t i = 0; i < panel.childCount(); ++i) out.push_back(panel.child(i).getComponent<Btn19>());
    return out;
  }
  // The pool's letters in child order.
  std::vector<std::string> poolLetters() {
    std::vector<std::string> out;
    for (Btn19* btn : pool()) out.push_back(btn->text->text);
    return out;
  }
  Square19& square(size_t k) { return *controller().squares.at(k); }
  engine::GameObject& slot(size_t i) { return controller().AnsPanel->child(i); }
  // What square k shows.
  std::string shown(size_t k) { return square(k).text->text; }

  void press(Btn19& btn) {
    btn.clickBtn();
    world.advanceFrames(1);
  }
  void press(Square19& sq) {
    sq.click(true);
    world.advanceFrames(1);
  }
  // Whether the pool holds every letter of the word, as many times as the word does.
  bool poolHolds(const std::string& word) {
    std::vector<std::string> letters = poolLetters();
    for (const std::string& letter : Manger19::lettersOf(word)) {
      auto at = std::find(letters.begin(), letters.end(), letter);
      if (at == letters.end()) return false;
      letters.erase(at);
    }
    return true;
  }
  // The first button showing `letter` that is free: not placed, not selected, not used up.
  Btn19* freeButtonWith(const std::string& letter) {
    for (Btn19* btn : pool())
      if (btn->text->text == letter && btn->id_square_link == -1 && !btn->isBtnClicked && !btn->usedUp())
        return btn;
    return nullptr;
  }
  // Taps a free button for each letter of `word`, in order.
  void tapLetters(const std::string& word) {
    for (const std::string& letter : Manger19::lettersOf(word)) {
      Btn19* btn = freeButtonWith(letter);
      ASSERT_NE(btn, nullptr) << "no free button shows " << letter;
      press(*btn);
    }
  }
  bool revealed(size_t i) {
    auto* space = slot(i).getComponent<SpaceRamadan>();
    return space && space->text->gameObject().activeSelf() && !space->ForStars->gameObject().activeSelf();
  }
  bool selectionShown() { return controller().select_text_ar->gameObject().parent()->activeSelf(); }
};

// The number N of a question picture the game ships (new/web19/imgN), the smallest in name order, read from
// the assets folder so that picture tests follow the content as it is revised; empty when none is shipped.
inline std::string aShippedPictureNumber() {
  std::string first;
  for (const auto& entry : std::filesystem::directory_iterator(HURUF_SOURCE_DIR "/assets/new/web19")) {
    const std::string stem = entry.path().stem().string();
    if (stem.size() > 3 && stem.starts_with("img") && (first.empty() || stem.substr(3) < first))
      first = stem.substr(3);
  }
  return first;
}

// A level whose answer is one word.
inline web_item_Ramadan singleWord(const std::string& word, int isOpen = 1) {
  web_item_Ramadan level;
  level.TopQus = "ما اسم هذا الحيوان؟";
  level.hint = "حيوان الصحراء";
  level.ans = {{word, isOpen, 0}};
  return level;
}

// A phrase: each word with whether it is to be found.
inline web_item_Ramadan phrase(const std::vector<std::pair<std::string, bool>>& words) {
  web_item_Ramadan level;
  level.TopQus = "أكمل المثل";
  level.hint = "مثل عن الصبر";
  level.spacing = 8;
  for (const auto& [word, find] : words)
    level.ans.push_back({word, find ? 1 : 0, 40 + 18 * static_cast<int>(word.size() / 2)});
  return level;
}
