// Level validation: a step's level record, read from its JSON text (prepareRecord, PuzzleKinds.h), is checked
// against what its puzzle's board relies on, before the launcher hands anything over. The boards themselves
// check nothing: a record with an answer cell outside the grid, a letter code past the alphabet or a
// crossword answer over ten letters would crash the board or hang it, and a grid cell that no answer
// covers makes a level that can never be won.
//
// Each kind checks its own record in its folder (`levelFault` beside the record); this file holds what the
// checks share. Faults are short English texts for the log, e.g. "question 2 answer cell 71 is outside the
// 7 x 7 grid". Questions, words, letters and buttons are counted from 1; cells and segments are named by
// their index in the record, as the record writes them.
#pragma once

#include <string>
#include <vector>

// The largest side of a grid (rows, columns or strips) any board lays out on the phone's screen.
inline constexpr int kMaxGridSide = 20;

namespace validation {

template <class N>
std::string num(N value) {
  return std::to_string(value);
}

// "7 x 7".
std::string gridText(int a, int b);

// Why a grid of `hh` strips of `vv` cells cannot be laid out; empty when it can.
std::string gridFault(int hh, int vv);

// "36; letter codes are 0..35": what follows "has code" for a code outside the alphabet.
std::string codeFault(int code);

// A cell of a letter grid: a letter, or -1 (`blank` names what -1 is: "a gap", "a blank tile").
std::string gridCellsFault(const std::vector<int>& chars, int hh, int vv, const char* blank);

}  // namespace validation
