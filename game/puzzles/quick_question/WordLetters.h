// A quick-question word as its letters: one text per code point, which for an Arabic word is one per
// letter (and one per text unit), and the alphabet code of each (Chars).
#pragma once

#include <string>
#include <vector>

#include "engine/render/Utf8.h"
#include "game/Script_main/Chars.h"

inline std::vector<std::string> wordLetters(const std::string& word) {
  std::vector<std::string> out;
  for (size_t i = 0; i < word.size();) {
    std::string letter;
    engine::utf8::append(letter, engine::utf8::next(word, i));
    out.push_back(std::move(letter));
  }
  return out;
}

// The letter's code in the game's alphabet; -1 for anything that is not one of its 36 letters.
inline int letterCode(const std::string& letter) {
  for (int code = 0; code < Chars::count; ++code)
    if (Chars::arr[static_cast<size_t>(code)] == letter) return code;
  return -1;
}
