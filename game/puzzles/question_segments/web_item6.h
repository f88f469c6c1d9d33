// The question-segments level record: "hh" rows of "vv" text segments (an empty segment is a place with
// no button) and the questions with their answers.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

struct Qus6 {
  std::string qus;
  std::string ans;
  // Run-time state of one launch; a fresh record starts with both false unless its JSON sets them.
  bool isSolved = false;
  bool isHintOpen = false;
  HURUF_JSON_MEMBERS(Qus6, qus, ans, isSolved, isHintOpen)
};

struct web_item6 {
  int hh = 0;
  int vv = 0;
  std::vector<std::string> chars;
  std::vector<Qus6> qus;
  HURUF_JSON_MEMBERS(web_item6, hh, vv, chars, qus)
};

// A list of levels; nothing in the game builds or reads it.
struct Webs6 {
  std::vector<web_item6> web;
  HURUF_JSON_MEMBERS(Webs6, web)
};
