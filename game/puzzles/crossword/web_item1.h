// The crossword's level record: the grid's letters by cell index (-1 a gap), the questions with their
// answers' cell indices and clues, and the grid's size ("hh" strips of "vv" cells).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

struct Qus1 {
  std::vector<int> ans;
  std::string hint;
  bool isHintOpen = false;
  HURUF_JSON_MEMBERS(Qus1, ans, hint, isHintOpen)
};

struct web_item1 {
  std::vector<int> chars;
  std::vector<Qus1> qus;
  int hh = 7;
  int vv = 7;
  int url_img = 0;
  HURUF_JSON_MEMBERS(web_item1, chars, qus, hh, vv, url_img)
};

// A list of levels; nothing in the game builds or reads it.
struct Webs1 {
  std::vector<web_item1> web;
  HURUF_JSON_MEMBERS(Webs1, web)
};
