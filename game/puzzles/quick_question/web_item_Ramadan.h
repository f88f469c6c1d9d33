// The quick-question level record: the question, a picture name or a text clue, and the answer's words
// (words with isOpen 1 are to be found, the others are printed).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

struct WordRamadan {
  std::string str;
  int isOpen = 0;
  int width = 0;
  HURUF_JSON_MEMBERS(WordRamadan, str, isOpen, width)
};

struct web_item_Ramadan {
  std::string TopQus;
  // 1: the picture "new/web19/img" + ImgUrl goes with the question; any other value: the text clue.
  int isImg = 0;
  std::string ImgUrl;
  std::string hint;
  std::vector<WordRamadan> ans;
  float spacing = 6;
  std::string AdminID = "n";
  HURUF_JSON_MEMBERS(web_item_Ramadan, TopQus, isImg, ImgUrl, hint, ans, spacing, AdminID)
};

// A list of levels; nothing in the game builds or reads it.
struct WebsRamadan {
  std::vector<web_item_Ramadan> web;
  HURUF_JSON_MEMBERS(WebsRamadan, web)
};
