// Level validation: a step's level record, read from its JSON text (prepareRecord, PuzzleKinds.h), is checked
// against what its puzzle's board relies on, before the launcher hands anything over. The boards themselves
// check nothing: a record with an answer cell outside the grid, a letter code past the alphabet or a
// crossword answer over ten letters would crash the board or hang it, and a grid cell that no answer
// covers makes a level that can never be won.
//
// Faults are short English texts for the log, e.g. "question 2 answer cell 71 is outside the 7 x 7
// grid". Questions, words, letters and buttons are counted from 1; cells and segments are named by
// their index in the record, as the record writes them.
#pragma once

#include <string>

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
// The letter buttons of the scene "Game19".
inline constexpr int kQuickQuestionButtons = 16;

// Why the record cannot be played, or the empty text when it can.
std::string levelFault(const web_item1& w);
std::string levelFault(const web_item2& web);
std::string levelFault(const web_item4& w);
std::string levelFault(const web_item6& web);
std::string levelFault(const web_item_Ramadan& web);

// What the shipped four-pictures levels promise beyond a playable record: the buttons hold every letter of
// the answer as often as it occurs, so that the level can be solved without hints. Empty when they do.
std::string hintFreeFault(const web_item4& w);
