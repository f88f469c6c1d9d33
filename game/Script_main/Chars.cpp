/*
 * Looks letters up by position in a fixed table: code 0 gives ا and code 35 gives ؤ.
 */
#include "game/Script_main/Chars.h"

const std::array<std::string, Chars::count> Chars::arr = {
    "ا", "أ", "إ", "آ", "ى", "ئ", "ء", "ذ", "د", "ج", "ح", "خ", "ه", "ع", "غ", "ف", "ق", "ث",
    "ص", "ض", "ط", "ك", "م", "ن", "ت", "ل", "ب", "ي", "س", "ش", "ظ", "ز", "و", "ة", "ر", "ؤ",
};

const std::string& Chars::letter(int code) {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  return isLetter(code) ? arr[static_cast<size_t>(code)] : none;
}
