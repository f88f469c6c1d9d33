// Chars: the game's 36-letter alphabet. A letter code in a level record is an index into arr; the hamza
// carriers, alef maksura and teh marbuta are letters of their own, so a word is spelled with exactly
// the forms it needs. The order is the table's own, not the alphabetical one.
#pragma once

#include <array>
#include <string>

class Chars {
 public:
  static constexpr int count = 36;
  static const std::array<std::string, count> arr;

  // True for a code that names a letter (0..35); negative codes are the puzzles' markers.
  static bool isLetter(int code) { return code >= 0 && code < count; }
  // The letter for a code, or an empty text for anything else.
  static const std::string& letter(int code);
};
