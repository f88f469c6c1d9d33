// The scattered-letters level record: a grid of letter tiles ("hh" rows of "vv" tiles, row-major, -1 a
// blank tile) and the hidden words as the cell indices of their letters (-3 a space between words).
#pragma once

#include <vector>

#include "engine/core/Json.h"

struct Qus2 {
  std::vector<int> ans;
  HURUF_JSON_MEMBERS(Qus2, ans)
};

struct web_item2 {
  int hh = 0;
  int vv = 0;
  std::vector<int> chars = std::vector<int>(56, 0);
  std::vector<Qus2> qus;
  int url_img = 0;
  HURUF_JSON_MEMBERS(web_item2, hh, vv, chars, qus, url_img)
};

// A list of levels; nothing in the game builds or reads it.
struct Webs2 {
  std::vector<web_item2> web;
  HURUF_JSON_MEMBERS(Webs2, web)
};
