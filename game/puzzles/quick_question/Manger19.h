// Manger19: the quick question's controller in the scene "Game19". The launcher hands the level over
// (QuickQuestionHandOver) before the scene opens, and the scene copies it into `web`; when the scene starts the controller builds the board
// (the question, its picture or clue, the answer row and the letter pool) and then runs the play: a
// single word spelled into letter squares, or the missing words of a phrase found by selecting their
// letters in order, with hints that reveal a letter or a word. Once won, the board takes no more input.
// The letters, their places, the selection and the words found are data, the board; the buttons, squares
// and slots show it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Texture.h"
#include "game/puzzles/quick_question/QuickQuestionBoard.h"
#include "game/puzzles/quick_question/web_item_Ramadan.h"

namespace engine {
class ArabicText;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class Text;
}  // namespace engine

// What the launcher hands over for a quick-question step (HandOver): the record (the board loads its own
// picture). isStartOpenGroupRamadan is the design's flag that nothing reads or writes.
struct QuickQuestionHandOver {
  web_item_Ramadan web;
  bool isStartOpenGroupRamadan = false;
};

class Btn19;
class Square19;

class Manger19 : public engine::Component {
 public:
  int OpenStep = 0;
  int OpenDay = 0;
  engine::Ref<engine::ArabicText> TopQus;
  engine::Ref<engine::ArabicText> hint;
  engine::Ref<engine::Image> TopImg;
  // The selection of a phrase, in tap order.
  std::vector<engine::Ref<Btn19>> selected_btns;
  // Indices in web.ans of the words found, in the order they were found.
  std::vector<int> SolvedAns;
  // Receives the slots (phrase) or squares (single word) in order.
  engine::Ref<engine::GameObject> AnsPanel;
  engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
  // Its children are the letter buttons, each carrying a Btn19.
  engine::Ref<engine::GameObject> BtnsPanel;
  // Template names: a printed word (a shaping label), a word to find (a SpaceRamadan), a letter square.
  std::string OpenSpaceRamadanPref = "quick_question/OpenSpaceRamadanPref";
  std::string SpaceRamadanPref = "quick_question/SpaceRamadanPref";
  engine::Ref<engine::ArabicText> select_text_ar;
  engine::Ref<engine::GameObject> btn_remove;
  // Words to find (phrase); 0 for a single word.
  int SpaceCount = 0;
  // 1: a single word in squares; 0: a phrase.
  int MODE = 0;
  std::vector<engine::Ref<Square19>> squares;
  std::string square19_pref = "quick_question/square19_pref";
  // The largest the picture is shown (it is scaled down to fit, never up); set by the scene.
  engine::Vec2 pictureRoom{200, 200};
  // The widest the answer row is shown: a longer row is scaled down to fit; set by the scene.
  float answerRoom = 392;

  web_item_Ramadan web;
  // The picture texture last loaded.
  std::shared_ptr<const engine::Texture> loadedTexture;

  // The price of one hint in coins.
  static constexpr int hintPrice = 10;
  // Shuffled positions are drawn from 0..15: a pool of sixteen buttons.
  static constexpr int poolPositions = 16;
  // Filler letters are drawn from codes 0..32.
  static constexpr int fillerCodes = 33;
  // A picked letter: a grey light enough to stand out from the keys' dark tray (3:1) under dark letters, and
  // dark enough to stay apart from a placed letter's cyan to every eye.
  static constexpr engine::Color selectedColor{0.62f, 0.62f, 0.64f, 1};
  static constexpr engine::Color placedColor{0, 1, 1, 1};
  static constexpr engine::Color emptySquareColor{0, 0, 0, 1};
  // How long a wrong answer's squares stay red.
  static constexpr double wrongSeconds = 0.6;

  // The side of a letter square for a word of `length` letters.
  static float squareSize(int length);
  // A word's letters (one per text unit of an Arabic word), in reading order.
  static std::vector<std::string> lettersOf(const std::string& word);
  // A word's letters as code points.
  static std::u32string codePointsOf(const std::string& word);

  // --- The board (Manger19.cpp)
  void openStep();
  void setAnsChars(const std::string& str);
  void setRandomBtnsChars();
  void shuffleBtns();
  void fixWidth();
  // The board under AnsPanel as the JSON of a web_item_Ramadan, for level authors.
  std::string getNewWeb() const;

  // --- The play (Manger19Play.cpp)
  void clickBtn(Btn19& btn);
  void unClickBtn(Btn19& btn);
  void printSelectBtns();
  void removeSelect();
  void checkAns(const std::string& ans);
  void checkWon();
  void click_square(Square19& square);
  void help();
  void useCoins();
  void useVideo();
  // The level was won: the board takes no more input.
  bool isWon() const { return won_; }
  // Whether a hint would reveal something: an unrevealed square, or a word not found.
  bool hasHintToGive() const;
  // The button is in the selection (phrase).
  bool isSelected(const Btn19& btn) const;
  const QuickQuestionBoard& board() const { return board_; }

 protected:
  void awake() override;
  void start() override;

 private:
  void showQuestion();
  void buildSingleWord(const WordRamadan& word);
  void buildPhrase();
  void fitAnswerRow();
  engine::Routine writeStarMasks();
  std::vector<engine::Ref<Btn19>> buttons() const;
  void makeBoard();
  // Button j of the board in pool_; -1 for a button not in the pool.
  int poolIndex(const Btn19& btn) const;
  // The buttons', squares' and selection's fields and labels from the board.
  void showButtons();
  void showSquares();
  void showSelection();
  static void setLabel(const engine::Ref<engine::Text>& text, std::string value);

  // Takes a placed letter back from its square to its button (no sound).
  void takeBack(Btn19& btn);
  void paintEmptySquares();
  // A full board that does not spell the word: the squares flash red and the row shakes.
  void showWrong();
  engine::Routine fadeWrong();
  void revealWord(int index);
  static void pop(engine::GameObject& object);

  QuickQuestionBoard board_;
  // The letter buttons in the order of the board's buttons.
  std::vector<engine::Ref<Btn19>> pool_;
  bool won_ = false;
};
