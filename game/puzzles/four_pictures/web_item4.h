// The four-pictures level record: the answer's letter codes in cell order and the letter buttons' codes.
#pragma once

#include <vector>

#include "engine/core/Json.h"

struct web_item4 {
  int url_img = 0;
  std::vector<int> ans;
  std::vector<int> btns;
  HURUF_JSON_MEMBERS(web_item4, url_img, ans, btns)
};

// A list of levels; nothing in the game builds or reads it.
struct Webs4 {
  std::vector<web_item4> web;
  HURUF_JSON_MEMBERS(Webs4, web)
};
