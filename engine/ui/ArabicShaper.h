// The displayed form of Arabic text: logical UTF-8 (as the game's texts are stored) in visual order, each
// line's runs of one direction placed left to right as they are shown, right-to-left runs reversed, digit and
// Latin runs kept left to right, brackets mirrored. FriBidi does the ordering. Letters stay unjoined: the
// renderer turns each Arabic run back to logical order and shapes it whole with the font (HarfBuzz), so that
// joining, lam-alef and every mark on its letter are right.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Logical UTF-8 text to its visual UTF-8 string.
// Lines separated by '\n' are shaped one by one and kept in order. A line takes its direction from its
// first strong letter; a line with none (only digits or punctuation) follows the line before it, and the
// first line falls back to right-to-left, so "12:" in an Arabic label keeps its Arabic layout.
// Invalid UTF-8 never crashes: each ill-formed sequence is drawn as U+FFFD and an error is logged.
std::string shapeArabic(std::string_view logicalUtf8);

}  // namespace engine
