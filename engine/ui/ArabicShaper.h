// Arabic shaping for the plain left-to-right text renderer: turns logical UTF-8 text (as the game's texts
// are stored) into the visual string to draw — joined letter forms, lam-alef ligatures, right-to-left
// order, with digit and Latin runs kept left to right. FriBidi does the work; this is the call sequence.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Logical UTF-8 text to the visual UTF-8 string a left-to-right renderer draws correctly.
// Lines separated by '\n' are shaped one by one and kept in order. A line takes its direction from its
// first strong letter; a line with none (only digits or punctuation) follows the line before it, and the
// first line falls back to right-to-left, so "12:" in an Arabic label keeps its Arabic layout.
// Invalid UTF-8 never crashes: each ill-formed sequence is drawn as U+FFFD and an error is logged.
std::string shapeArabic(std::string_view logicalUtf8);

}  // namespace engine
