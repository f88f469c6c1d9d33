// Every state a board's faces take in play stands out from its board, and its letters read on it, in the
// normal palette and in high contrast (FaceMeter.h): the wrong answer of every kind at its peak, the keys
// whose letters are placed, solved and found cells, the connect-letters grid's empty, found and revealed
// cells, tiles held in a path. Each state is played through the controllers on a shipped level, and each
// check first makes sure the state it measures is on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "game/Script_main/Chars.h"
#include "game/Script_main/CoinsManger.h"
#include "game/daily/DailyLaunch.h"
#include "game/puzzles/BonusWords.h"
#include "game/puzzles/StateMark.h"
#include "game/puzzles/connect_letters/Manger3.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "tests/game/GameFixture.h"
#include "tests/game/LaunchShipped.h"
#include "tests/game/connect_letters/ConnectFixture.h"
#include "tests/game/crossword/FirstQuestion.h"
#include "tests/game/quick_question/ShippedQuickQuestions.h"
#include "tests/game/scattered_letters/ScatteredSolver.h"
#include "tests/game/screens/FaceMeter.h"

namespace {

using puzzle::StateMarkKind;

class StateFacesTest : public StartedGameFixture {
 protected:
  void open(int type, const std::string& scene) { openStep(firstShippedStepOf(world, type), scene); }
  void openStep(int step, const std::string& scene) {
    ASSERT_GT(step, 0) << scene;
    store().setInt("step", step);
    frame().now_step = step;
    ASSERT_TRUE(launchShippedStep(world, step, scene));
    // Past the scene's entrance.
    world.advanceSeconds(2);
  }
  void expectStandOut(const std::string& state) { faces::expectFacesStandOut(world, screens, meter, state); }

  // How many faces of type T show the mark.
  template <class T>
  int marked(StateMarkKind kind) {
    int n = 0;
    for (T* face : world.findObjectsOfType<T>(false))
      if (face->background && face->background->isActiveAndEnabled() &&
          puzzle::shownMark(*face->background) == kind)
        ++n;
    return n;
  }

  Screenshots screens;
  contrast::Meter meter{screens};
};

TEST_F(StateFacesTest, TheCrosswordsUsedKeysSolvedAndWrongCells) {
  open(1, "Game1");
  Manger1& m = required(world.findObjectOfType<Manger1>(), "no Manger1");
  ASSERT_TRUE(openFirstQuestion(world, m));
  auto freeKey = [&](auto wanted) -> Btn1* {
    for (auto& key : m.btns)
      if (key && key->gameObject().activeInHierarchy() && !key->isBtnClicked && wanted(*key))
        return key.get();
    return nullptr;
  };
  // The first question answered right: its cells solved; the next question opens.
  const Qus1* first = m.nowQus;
  while (m.nowQus == first && m.nowSquareSelected) {
    const int letter = m.nowSquareSelected->char_num;
    Btn1* key = freeKey([&](const Btn1& k) { return k.charNum == letter; });
    ASSERT_NE(key, nullptr);
    key->click();
    world.advanceFrames(1);
  }
  world.advanceSeconds(1);
  ASSERT_GT(marked<Square1>(StateMarkKind::Done), 0);
  // The next one wrong: a wrong letter first, then the right ones, until every cell holds a letter.
  ASSERT_NE(m.nowSquareSelected, nullptr) << "a second question to answer";
  const int needed = m.nowSquareSelected->char_num;
  Btn1* wrong = freeKey([&](const Btn1& k) { return k.charNum != needed && k.charNum >= 0; });
  ASSERT_NE(wrong, nullptr);
  wrong->click();
  world.advanceFrames(1);
  ASSERT_GT(marked<Btn1>(StateMarkKind::Selected), 0) << "a used key";
  expectStandOut("crossword_typing");
  while (m.nowSquareSelected) {
    const int letter = m.nowSquareSelected->char_num;
    Btn1* key = freeKey([&](const Btn1& k) { return k.charNum == letter; });
    if (!key) key = freeKey([](const Btn1& k) { return k.charNum >= 0; });
    ASSERT_NE(key, nullptr);
    key->click();
    world.advanceFrames(1);
  }
  // Once the shake has settled: the red stays until the player changes a letter.
  world.advanceSeconds(1);
  ASSERT_GT(marked<Square1>(StateMarkKind::Wrong), 0);
  ASSERT_GT(marked<Btn1>(StateMarkKind::Selected), 0);
  expectStandOut("crossword_wrong");
}

TEST_F(StateFacesTest, TheFourPicturesUsedKeysWrongAndRightCells) {
  open(4, "Game4");
  Manger4& m = required(world.findObjectOfType<Manger4>(), "no Manger4");
  auto freeKey = [&](auto wanted) -> Btn4* {
    for (auto& key : m.btns)
      if (key && key->gameObject().activeInHierarchy() && key->id_square_link == -1 && wanted(*key))
        return key.get();
    return nullptr;
  };
  // A wrong letter first, then any, until the row is full.
  const std::string right = Chars::letter(m.w.ans.at(0));
  Btn4* first = freeKey([&](const Btn4& k) { return k.text && k.text->text != right; });
  ASSERT_NE(first, nullptr);
  first->click();
  world.advanceFrames(1);
  ASSERT_GT(marked<Btn4>(StateMarkKind::Selected), 0) << "a used key";
  expectStandOut("four_pictures_typing");
  while (Btn4* key = freeKey([](const Btn4&) { return true; })) {
    if (m.solved()) break;
    key->click();
    world.advanceFrames(1);
    if (marked<Square4>(StateMarkKind::Wrong) > 0) break;
  }
  world.advanceSeconds(1);
  ASSERT_GT(marked<Square4>(StateMarkKind::Wrong), 0);
  expectStandOut("four_pictures_wrong");
  // The letter hint fixes a right cell in green.
  m.showChar();
  world.advanceSeconds(1);
  ASSERT_GT(marked<Square4>(StateMarkKind::Done), 0);
  expectStandOut("four_pictures_hint");
}

TEST_F(StateFacesTest, TheSegmentKeysInUseAndAfterAWrongPick) {
  open(6, "Game6");
  Manger6& m = required(world.findObjectOfType<Manger6>(), "no Manger6");
  // The keys in turn until one leads to no answer: the selection shakes and stays chosen.
  bool refused = false;
  for (auto& key : m.btns) {
    auto* button = key ? key->gameObject().getComponent<engine::Button>() : nullptr;
    if (!button || !button->clickable()) continue;
    button->click();
    world.advanceFrames(1);
    if (m.select_shake && m.select_shake->isPlaying("shake")) {
      refused = true;
      break;
    }
    m.removeSelect();
    world.advanceFrames(1);
  }
  ASSERT_TRUE(refused) << "no key leads away from every answer";
  // The shake at its widest, a tenth of a second in.
  world.advanceSeconds(0.1);
  ASSERT_GT(marked<Btn6>(StateMarkKind::Selected), 0);
  expectStandOut("segments_wrong");
}

TEST_F(StateFacesTest, TheQuickQuestionsWrongWordAndPickedLetters) {
  openStep(firstShippedStep(isSingleWordWithPicture), "Game19");
  Manger19* m = &required(world.findObjectOfType<Manger19>(), "no Manger19");
  ASSERT_EQ(m->MODE, 1);
  const std::vector<std::string> letters = Manger19::lettersOf(m->web.ans.front().str);
  auto freeKey = [&](auto wanted) -> Btn19* {
    for (size_t i = 0; i < m->BtnsPanel->childCount(); ++i) {
      Btn19* btn = m->BtnsPanel->child(i).getComponent<Btn19>();
      if (btn && btn->text && !btn->text->text.empty() && btn->id_square_link == -1 && !btn->isBtnClicked &&
          !btn->usedUp() && wanted(*btn))
        return btn;
    }
    return nullptr;
  };
  Btn19* first = freeKey([&](const Btn19& b) { return b.text->text != letters.front(); });
  ASSERT_NE(first, nullptr);
  first->clickBtn();
  world.advanceFrames(1);
  expectStandOut("quick_question_typing");
  for (size_t k = 1; k < letters.size(); ++k) {
    Btn19* key = freeKey([](const Btn19&) { return true; });
    ASSERT_NE(key, nullptr);
    key->clickBtn();
    world.advanceFrames(1);
  }
  // Red for a little over half a second; measured as the shake ends, before it fades.
  world.advanceSeconds(Manger19::wrongSeconds / 2);
  ASSERT_GT(marked<Square19>(StateMarkKind::Wrong), 0);
  expectStandOut("quick_question_wrong");

  // A phrase: a letter picked for a word.
  openStep(firstShippedStep([](const web_item_Ramadan& l) { return isPhraseWithClue(l); }), "Game19");
  m = &required(world.findObjectOfType<Manger19>(), "no Manger19");
  ASSERT_EQ(m->MODE, 0);
  Btn19* pick = freeKey([](const Btn19&) { return true; });
  ASSERT_NE(pick, nullptr);
  pick->clickBtn();
  world.advanceSeconds(0.5);
  ASSERT_GT(marked<Btn19>(StateMarkKind::Selected), 0);
  expectStandOut("quick_question_picked");
}

TEST_F(StateFacesTest, TheScatteredTilesHeldInAPathRefusedHintedAndABonusWord) {
  open(2, "Game2");
  Manger2& m = required(world.findObjectOfType<Manger2>(), "no Manger2");
  auto centre = [&](int k) {
    const engine::Vec2 c = m.tileAt(k)->gameObject().worldRect().center();
    const engine::Rect px = engine::ViewMapping::of(world).toPixels({c.x, c.y, 0, 0});
    return engine::Vec2{px.x, px.y};
  };
  // The first two letters of a word: held, then let go as no word.
  auto& input = world.service<engine::PointerInput>();
  bool flashed = false;
  for (const Qus2& q : m.web.qus) {
    if (q.ans.size() < 3) continue;
    input.press(centre(q.ans[0]));
    world.advanceFrames(1);
    input.moveTo(centre(q.ans[1]));
    world.advanceSeconds(0.3);
    if (!flashed) {
      ASSERT_GT(marked<Btn2>(StateMarkKind::Selected), 0) << "tiles held in the path";
      expectStandOut("scattered_held");
    }
    input.release();
    world.advanceFrames(1);
    if (std::any_of(m.btns.begin(), m.btns.end(),
                    [](const auto& t) { return t && t->flash && t->flash->isPlaying("flash"); })) {
      flashed = true;
      break;
    }
    world.advanceSeconds(1);
  }
  ASSERT_TRUE(flashed) << "no word's first two letters were refused";
  // The flash is at its reddest as it starts.
  expectStandOut("scattered_refused");
  // A letter revealed by a hint, in its own colour on its tile.
  world.advanceSeconds(1);
  m.showChar();
  world.advanceSeconds(0.5);
  ASSERT_TRUE(std::any_of(m.btns.begin(), m.btns.end(), [](const auto& t) { return t && t->isHintOpen; }));
  expectStandOut("scattered_hint");

  // A word traced backwards, listed as a bonus word: its tiles and traced word flash in the bonus colour.
  const std::vector<int> prefix(m.web.qus.front().ans.rbegin(), m.web.qus.front().ans.rend());
  std::string bonus;
  for (int k : prefix) bonus += Chars::letter(m.web.chars.at(static_cast<size_t>(k)));
  world.service<BonusWordList>() = BonusWordList::parse(bonus + "\n");
  world.advanceSeconds(1);
  ASSERT_TRUE(traceTiles(world, prefix));
  ASSERT_TRUE(m.tileAt(prefix[0])->flash->isPlaying("flash")) << bonus << " is no bonus";
  expectStandOut("scattered_bonus");
}

TEST_F(StateFacesTest, TheConnectLettersCellsAndTheWheelsHeldAndRefusedWords) {
  ASSERT_TRUE(openDailyPuzzle(world));
  world.advanceSeconds(2);
  Manger3& m = required(world.findObjectOfType<Manger3>(), "no Manger3");
  if (m.daily_tutorial) m.daily_tutorial->setActive(false);
  auto centre = [&](int k) {
    const engine::Vec2 c = m.tileAt(k)->gameObject().worldRect().center();
    const engine::Rect px = engine::ViewMapping::of(world).toPixels({c.x, c.y, 0, 0});
    return engine::Vec2{px.x, px.y};
  };
  // The empty grid, and a word's first two letters held on the wheel, then let go as no word.
  auto& input = world.service<engine::PointerInput>();
  bool refused = false;
  for (const Word3& w : m.web.words) {
    const std::vector<int> tiles = m.board().tilesSpelling(w.word);
    if (tiles.size() < 3) continue;
    input.press(centre(tiles[0]));
    world.advanceFrames(1);
    input.moveTo(centre(tiles[1]));
    world.advanceSeconds(0.3);
    if (!refused) expectStandOut("connect_held");
    input.release();
    world.advanceFrames(1);
    if (m.preview_anim && m.preview_anim->isPlaying("refused")) {
      refused = true;
      break;
    }
    world.advanceSeconds(1);
  }
  ASSERT_TRUE(refused) << "no word's first two letters were refused";
  // Still whole before it fades out.
  world.advanceSeconds(0.1);
  expectStandOut("connect_refused");
  world.advanceSeconds(1);

  // A word found fills its cells; a hint reveals a letter of another.
  ASSERT_TRUE(traceWord(world, m.web.words.front().word));
  world.advanceSeconds(1.5);
  wallet().addCoins(Manger3::hintPrice);
  world.advanceSeconds(2);
  m.useCoins();
  world.advanceSeconds(1);
  int empty = 0, revealed = 0, found = 0;
  for (size_t k = 0; k < m.squares.size() && k < m.board().cellCount(); ++k) {
    const ConnectBoard::Cell& cell = m.board().cell(static_cast<int>(k));
    if (cell.letter.empty()) continue;
    ++(cell.revealed ? revealed : cell.shown ? found : empty);
  }
  ASSERT_GT(empty, 0);
  ASSERT_GT(revealed, 0);
  ASSERT_GT(found, 0);
  expectStandOut("connect_cells");
}

}  // namespace
