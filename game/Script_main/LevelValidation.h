// Level validation: a step's level record is read from its JSON text and checked against what its
// puzzle's board relies on, before the launcher hands anything over. The boards themselves check
// nothing: a record with an answer cell outside the grid, a letter code past the alphabet or a
// crossword answer over ten letters would crash the board or hang it, and a grid cell that no answer
// covers makes a level that can never be won.
//
// Faults are short English texts for the log, e.g. "question 2 answer cell 71 is outside the 7 x 7
// grid". Questions, words, letters and buttons are counted from 1; cells and segments are named by
// their index in the record, as the record writes them.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "game/puzzles/crossword/web_item1.h"
#include "game/puzzles/four_pictures/web_item4.h"
#include "game/puzzles/question_segments/web_item6.h"
#include "game/puzzles/quick_question/web_item_Ramadan.h"
#include "game/puzzles/scattered_letters/web_item2.h"

// The largest side of a grid (rows, columns or strips) any board lays out on the phone's screen.
inline constexpr int kMaxGridSide = 20;
// The crossword's letter stand: an answer's letters must all fit on it.
inline constexpr int kCrosswordStandSize = 10;
// The letter buttons of the scene "Game4".
inline constexpr int kFourPicturesButtons = 12;

// Why the record cannot be played, or the empty text when it can.
std::string levelFault(const web_item1& w);
std::string levelFault(const web_item2& web);
std::string levelFault(const web_item4& w);
std::string levelFault(const web_item6& web);
std::string levelFault(const web_item_Ramadan& web);

// A step type the launcher knows (1, 2, 3, 4, 6, 19), and whether it carries a level record (all but 3).
bool isStepType(int type);
bool hasLevelRecord(int type);

using LevelRecord =
    std::variant<std::monostate, web_item1, web_item2, web_item4, web_item6, web_item_Ramadan>;

struct ParsedLevel {
  // The record of the step's type; monostate for type 3 and whenever there is a fault.
  LevelRecord record;
  // Empty when the step can be opened.
  std::string fault;

  explicit operator bool() const { return fault.empty(); }
};

// Reads the JSON text as the record of `type` and checks it. Type 3 reads nothing and is always fine;
// an unknown type, an empty text, malformed JSON, a value of the wrong type and a record that fails
// levelFault each give a fault. `source` names the text in the JSON reader's own log line. Never throws.
ParsedLevel readLevel(int type, std::string_view json, std::string_view source = {});
