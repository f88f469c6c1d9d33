// Manger2: the scattered-letters controller in the scene "Game2". The launcher hands the level over
// (ScatteredHandOver) before the scene opens, and the scene copies it into web and myTexture. When the scene starts the controller lays the grid out in rows
// of tiles, then (a frame later, once the tiles have their places) the word labels, the picture and the
// longest step a path may take; it restores the frontier step's found words. Play: tiles join the path as
// the held pointer crosses them, the release checks the path against the words, hints reveal one letter
// at a time. The path, the found words and the tiles' state are data, the board; the tiles and labels
// show it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Texture.h"
#include "game/puzzles/BonusWords.h"
#include "game/puzzles/scattered_letters/ScatteredBoard.h"
#include "game/puzzles/scattered_letters/web_item2.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace engine

// What the launcher hands over for a scattered-letters step (HandOver): the record and its picture.
struct ScatteredHandOver {
  web_item2 web;
  std::shared_ptr<const engine::Texture> myTexture;
};

class Btn2;
class Panel_word;
class TraceView;

class Manger2 : public engine::Component {
 public:
  // Parent of the two word boxes.
  engine::Ref<engine::GameObject> Panel_qus_squares;
  // Template names: a word box (lays its labels out), a word label carrying a Panel_word.
  std::string Panel_box_words = "scattered/Panel_box_words";
  std::string Panel_word = "scattered/Panel_word";
  // The path: tile indices in the order they joined it.
  std::vector<int> selected_btns;
  // Parent of the tile rows.
  engine::Ref<engine::GameObject> panel_btns_base;
  // Template names: a tile row, a tile carrying a Btn2.
  std::string pref_panel_btns = "scattered/pref_panel_btns";
  std::string pref_btn = "scattered/pref_btn";
  // Every tile by cell index, blanks included.
  std::vector<engine::Ref<Btn2>> btns;
  // The level picture; empty when the step has none.
  std::shared_ptr<const engine::Texture> myTexture;
  engine::Ref<engine::RawImage> img;
  web_item2 web;
  // The word labels by word index.
  std::vector<engine::Ref<::Panel_word>> panel_Words;
  // Longest step between consecutive tiles of a path, in canvas units.
  float MaxDistance = 0;
  // Next colour of the six-colour cycle of found words.
  int now_color_open = 0;
  engine::Ref<engine::Image> panel_help;

  // The distance from one tile's centre to the next, set by the scene to fit the grid to the screen.
  float tilePitch = 64;
  // The line, the traced word and the flourishes; may be absent (nothing is drawn then).
  engine::Ref<TraceView> trace_view;
  // The jar of bonus words: its count ("2/5": found, and where the next payment comes) and its pop; either
  // may be absent.
  engine::Ref<engine::Text> txt_bonus;
  engine::Ref<engine::Animation> bonus_jar;
  // The colour a bonus word's tiles flash in.
  engine::Color bonus_color{0.98f, 0.74f, 0.18f, 1};

  static constexpr int hintPrice = 10;
  // Six colours, then the cycle starts again.
  static constexpr int colorCount = 6;
  // A letter revealed by a hint: a deep green, so that it reads on its white tile (4.5:1).
  static constexpr engine::Color hintLetterColor{0.08f, 0.45f, 0.22f, 1};
  // A picture taller than this at its native size is lowered to it.
  static constexpr float maxPictureHeight = 400;

  // Adds tile `id` to the path when it is close enough to the path's last tile (charId is not used).
  void clickBtn(int id, int charId);
  // The release: matches the path against the words in word order.
  void checkAns();
  // Saves, then ends the level when every tile is solved. After a word just found (`landing`), the win is
  // kept at once but the won panel waits for the word to land on its label, so that the burst does not
  // hide the last word; leaving before then keeps the win.
  void checkWon(bool landing = false);
  // The hint: reveals the next letter of the first unfinished word; the last one finds the word.
  void showChar();
  // The hint buttons: 10 coins, or a rewarded video. Nothing when no letter is left to reveal.
  void useCoins();
  void useVideo();
  // The found words of the frontier step, as "panel_Words<index>" = 1, and its bonus words under
  // bonusWordsKey.
  void saveStepData();
  void restoreStepData();
  static constexpr const char* bonusWordsKey = "bonus_words";

  // Whether a hint would reveal a letter now.
  bool hasLetterToReveal() const;
  // Tile k, or null for an index off the grid.
  Btn2* tileAt(int index) const;
  const ScatteredBoard& board() const { return board_; }
  const BonusWords& bonusWords() const { return bonus_; }

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  bool buildGrid();
  engine::Routine mStart();
  engine::Routine showWinOnceLanded();
  void buildWords();
  void showPicture();
  // Lays out the rows now, so that tile positions can be read in this frame.
  void settleGrid();
  void makeBoard();
  // Word i found on the board: its label shows, its tiles take the next colour of the cycle.
  void showFound(std::size_t word);
  // The tiles' flags and selected_btns from the board.
  void showTiles();
  engine::Color nextColor();
  float distanceBetween(int a, int b) const;
  void learnEvent();
  // A refused path that spells a bonus word: true when it was one (found now or before).
  bool offerBonus(const std::vector<int>& path);
  void showBonusCount();
  std::string wordOf(const std::vector<int>& cells) const;

  ScatteredBoard board_;
  BonusWords bonus_;
  bool built_ = false;
};
