/*
 * Checks a level's grid numbers and returns the fault as text, empty when there is none.
 * gridCellsFault multiplies the sides unchecked, so gridFault must have passed them first.
 */
#include "game/Script_main/LevelValidation.h"

#include <cstddef>

#include "game/Script_main/Chars.h"

namespace validation {

std::string gridText(int a, int b) {
  return num(a) + " x " + num(b);
}

namespace {

bool sideFits(int side) {
  return side >= 1 && side <= kMaxGridSide;
}

}  // namespace

// Both sides are checked before they are multiplied, so the product always fits an int.
std::string gridFault(int hh, int vv) {
  if (sideFits(hh) && sideFits(vv)) return {};
  return "the grid is " + gridText(hh, vv) + "; \"hh\" and \"vv\" must each be 1 to " + num(kMaxGridSide);
}

std::string codeFault(int code) {
  return num(code) + "; letter codes are 0..35";
}

std::string gridCellsFault(const std::vector<int>& chars, int hh, int vv, const char* blank) {
  const int cells = hh * vv;
  // The loop below indexes up to cells - 1, so a short list has to stop here: a 3 x 4 grid needs
  // 12 entries. Entries past that are ignored.
  if (chars.size() < static_cast<std::size_t>(cells))
    return "\"chars\" holds " + num(chars.size()) + " of the " + gridText(hh, vv) + " grid's " + num(cells) +
           " cells";
  // The first bad cell ends the check, numbered from 0.
  for (int k = 0; k < cells; ++k)
    if (chars[k] != -1 && !Chars::isLetter(chars[k]))
      return "cell " + num(k) + " holds " + num(chars[k]) + "; a cell holds a letter code 0..35, or -1 for " +
             blank;
  return {};
}

}  // namespace validation
