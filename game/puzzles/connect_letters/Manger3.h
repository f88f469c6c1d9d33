// Manger3: the connect-letters controller in the scene "Game3", played as the daily puzzle. The daily
// screen hands the day's puzzle over (ConnectHandOver) before the scene opens. When the scene starts the
// controller lays out the small grid and the wheel and brings back the day's saved play. Play: a press on
// a wheel tile starts a word, the held pointer adds the tiles it crosses, the release checks the word: a
// grid word fills its cells, one found before flashes them, a word of the bonus list goes into the jar,
// anything else shakes. Shuffle is free; a letter hint costs 10 coins or a rewarded video. The board is
// data (ConnectBoard); the tiles, cells and jar show it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/puzzles/BonusWords.h"
#include "game/puzzles/connect_letters/ConnectBoard.h"
#include "game/puzzles/connect_letters/web_item3.h"
#include "game/scenes/Widgets.h"

namespace engine {
class Animation;
class ArabicText;
class GameObject;
class Image;
class Text;
}  // namespace engine

// What is handed over: the puzzle and, for the daily puzzle, the date (day number) it belongs to. A step of
// the map hands over its record alone and ends through the frame's won.
struct ConnectHandOver {
  web_item3 web;
  bool daily = false;
  int date = 0;
};

class Btn3;
class WheelTrace;

// A grid cell as the scene built it.
struct Square3 {
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Text> text;
  // "arrive" (the flying letter lands), "flash" (found before), "hint".
  engine::Ref<engine::Animation> anim;
  // The letter fades in as its flying copy lands.
  engine::Ref<engine::Animation> letter_anim;
};

class Manger3 : public engine::Component {
 public:
  web_item3 web;
  // The daily puzzle of `date`, or a step of the map.
  bool daily = false;
  int date = 0;
  // Built by the scene.
  std::vector<engine::Ref<Btn3>> btns;
  std::vector<Square3> squares;
  engine::Ref<WheelTrace> trace;
  // The word as it grows, above the wheel.
  engine::Ref<engine::GameObject> preview;
  engine::Ref<engine::ArabicText> preview_text;
  engine::Ref<engine::Image> preview_background;
  engine::Ref<engine::Animation> preview_anim;
  // Where flying letters and words are drawn.
  engine::Ref<engine::GameObject> fly_layer;
  // The jar of bonus words and its count.
  engine::Ref<engine::GameObject> jar;
  engine::Ref<engine::Text> jar_count;
  engine::Ref<engine::Animation> jar_anim;
  // The daily win: the panel, its reward and streak lines.
  engine::Ref<engine::GameObject> panel_daily_won;
  engine::Ref<engine::ArabicText> txt_reward;
  engine::Ref<engine::ArabicText> txt_streak;
  // The first daily puzzle's card and the hand that traces the first word.
  engine::Ref<engine::GameObject> daily_tutorial;
  engine::Ref<engine::GameObject> hand;

  static constexpr int hintPrice = 10;
  // The wheel's tiles, free and in the traced path.
  static constexpr engine::Color tileColor = engine::Color::white();
  static constexpr engine::Color tileSelectedColor{1.0f, 0.80f, 0.36f, 1};
  // The grid's cells on its deep board, each 3:1 from it: empty, in a found word (white letters), revealed by
  // a hint (light, under dark letters, so that it stays apart from the found green to every eye).
  static constexpr engine::Color cellEmptyColor{0.36f, 0.38f, 0.56f, 1};
  static constexpr engine::Color cellFoundColor{0.06f, 0.46f, 0.22f, 1};
  static constexpr engine::Color cellRevealedColor = widgets::kRevealedCell;
  // From the board being solved to the won panel: the last word's flight and a breath.
  static constexpr double wonDelay = 0.9;
  static constexpr float flightSeconds = 0.36f;

  // A tile pressed or crossed by the held pointer: joins the word unless it is in it already.
  void clickTile(int id);
  // The release: checks the word traced.
  void checkAns();
  // The letters change places; the found words stay.
  void shuffle();
  // The hint: reveals the next hidden letter of the first unfinished word.
  void showChar();
  // The hint buttons: 10 coins, or a rewarded video. Nothing when no letter is left to reveal.
  void useCoins();
  void useVideo();
  // Back to the main menu from the won panel.
  void goToMenu();
  // The daily puzzle's play is kept in the settings store under its date (the words found, the cells
  // revealed, the bonus words); a step's found words as "Game3_word<index>" = 1 and its bonus words under
  // "Game3_bonus", on the frontier step.
  void saveStepData();
  void restoreStepData();

  bool hasLetterToReveal() const { return board_.hasLetterToReveal(); }
  const ConnectBoard& board() const { return board_; }
  const std::vector<std::string>& bonusFound() const { return bonus_.found(); }
  Btn3* tileAt(int index) const;
  // Every tile's place on the wheel, in canvas units.
  std::vector<engine::Vec2> tileCentres() const;

 protected:
  void start() override;
  void update() override;

 private:
  void showCells();
  void showWheel();
  void showPreview();
  void hidePreview(bool refused);
  void showJar(bool pop);
  // The word's letters fly from above the wheel to its cells; `wasShown` per cell, before the word was found.
  void flyLetters(int word, const std::vector<bool>& wasShown);
  void flashWord(int word);
  // A word of the bonus list: into the jar, counted once, every fifth paying. False for any other word.
  bool offerBonus(const std::string& word);
  void checkWon();
  engine::Routine wonLater();
  engine::Routine removeLater(engine::Ref<engine::GameObject> object, double seconds);
  engine::Routine handLoop();
  void endTutorial();
  engine::Vec2 previewCentre() const;

  ConnectBoard board_;
  BonusWords bonus_;
  engine::Random random_;
  bool built_ = false;
  bool wonShown_ = false;
};
