// The connect-letters puzzle record: the wheel's letters and a small crossword of words spelled from them.
// Column 0 is the grid's rightmost column; "across" runs right to left (the column grows), "down" top to
// bottom. The daily pool (game_data/daily_puzzles) holds these, a few easy ones for a player's first days
// and one for each day of a 371-day cycle (53 weeks, so a puzzle keeps its weekday).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

struct Word3 {
  std::string word;
  int row = 0;
  int col = 0;
  std::string dir = "across";
  HURUF_JSON_MEMBERS(Word3, word, row, col, dir)
};

struct web_item3 {
  std::string id;
  int difficulty = 1;
  std::vector<std::string> letters;
  int rows = 0;
  int cols = 0;
  std::vector<Word3> words;
  HURUF_JSON_MEMBERS(web_item3, id, difficulty, letters, rows, cols, words)
};

struct DailyPool {
  int version = 0;
  std::vector<web_item3> intro;
  std::vector<web_item3> days;
  HURUF_JSON_MEMBERS(DailyPool, version, intro, days)
};
