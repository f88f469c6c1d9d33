#include "engine/ui/ArabicShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr FriBidiChar kReplacementChar = 0xFFFD;

// Only the bidi order is FriBidi's: brackets mirrored in right-to-left runs, and marks left where a plain
// reversal puts them (before their letter), so that the renderer turns each Arabic run back to logical order
// and shapes it whole (HarfBuzz through SDL_ttf): joining, ligatures and marks on their letters are the
// font's.
constexpr FriBidiFlags kReorderFlags = 0;

struct DecodeReport {
  std::size_t badSequences = 0;
  std::size_t firstBadOffset = 0;
};

// FriBidi's own UTF-8 reader trusts its input (a truncated sequence at the end is read past the buffer),
// so text is checked here against the well-formed byte ranges of UTF-8. Each maximal ill-formed subpart
// becomes one U+FFFD, the usual replacement practice, so a stray byte cannot swallow the letters after it.
void decodeUtf8(std::string_view in, std::vector<FriBidiChar>& out, DecodeReport& report) {
  out.clear();
  out.reserve(in.size());
  const std::size_t n = in.size();
  std::size_t i = 0;
  while (i < n) {
    const auto lead = static_cast<unsigned char>(in[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    int continuation = 0;
    FriBidiChar cp = 0;
    // The allowed range of the first continuation byte excludes overlong forms, surrogates and code
    // points above U+10FFFF; later continuation bytes are always 80..BF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuation = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuation = 2;
      cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuation = 3;
      cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    std::size_t j = i + 1;
    int read = 0;
    while (read < continuation && j < n) {
      const auto byte = static_cast<unsigned char>(in[j]);
      if (byte < low || byte > high) break;
      cp = (cp << 6) | (byte & 0x3F);
      low = 0x80;
      high = 0xBF;
      ++read;
      ++j;
    }
    if (continuation > 0 && read == continuation) {
      out.push_back(cp);
    } else {
      if (report.badSequences == 0) report.firstBadOffset = i;
      ++report.badSequences;
      out.push_back(kReplacementChar);
    }
    i = j;
  }
}

// Buffers for one line's FriBidi properties, kept across the lines of one text.
struct LineBuffers {
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiBracketType> brackets;
  std::vector<FriBidiLevel> levels;
};

// Reorders one line in place. `direction` comes in as the weak direction to use when the
// line has no strong letter and goes out as the weak form of the direction this line resolved to.
// Returns false when FriBidi could not resolve the levels (it only fails on allocation), leaving the line
// in logical order.
bool reorderLine(FriBidiChar* line, FriBidiStrIndex length, FriBidiParType& direction, LineBuffers& buffers) {
  const auto size = static_cast<std::size_t>(length);
  buffers.types.resize(size);
  buffers.brackets.resize(size);
  buffers.levels.resize(size);
  fribidi_get_bidi_types(line, length, buffers.types.data());
  fribidi_get_bracket_types(line, length, buffers.types.data(), buffers.brackets.data());
  FriBidiParType base = direction;
  if (fribidi_get_par_embedding_levels_ex(buffers.types.data(), buffers.brackets.data(), length, &base,
                                          buffers.levels.data()) == 0) {
    return false;
  }
  fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING, buffers.levels.data(), length, nullptr, line);
  if (fribidi_reorder_line(kReorderFlags, buffers.types.data(), length, 0, base, buffers.levels.data(), line,
                           nullptr) == 0) {
    return false;
  }
  direction = FRIBIDI_IS_RTL(base) ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_WLTR;
  return true;
}

}  // namespace

std::string shapeArabic(std::string_view logicalUtf8) {
  if (logicalUtf8.empty()) return {};
  // FriBidi counts in int; the encoded result needs up to four bytes a character.
  constexpr std::size_t kMaxBytes = std::numeric_limits<FriBidiStrIndex>::max() / 4;
  if (logicalUtf8.size() > kMaxBytes) {
    log::error("shapeArabic: a text of " + std::to_string(logicalUtf8.size()) +
               " bytes is too long to shape and is left out; split it into smaller texts");
    return {};
  }

  std::vector<FriBidiChar> text;
  DecodeReport report;
  decodeUtf8(logicalUtf8, text, report);
  if (report.badSequences > 0) {
    log::error("shapeArabic: " + std::to_string(report.badSequences) +
               " invalid UTF-8 sequence(s), the first at byte " + std::to_string(report.firstBadOffset) +
               ", drawn as U+FFFD; save the text as UTF-8");
  }

  // The game's labels are Arabic: a line with no strong letter of its own (a bare number, "12/36") is
  // laid out right to left unless an earlier line set another direction.
  FriBidiParType direction = FRIBIDI_PAR_WRTL;
  LineBuffers buffers;
  std::size_t lineStart = 0;
  while (lineStart <= text.size()) {
    const auto newline =
        std::find(text.begin() + static_cast<std::ptrdiff_t>(lineStart), text.end(), FriBidiChar{'\n'});
    const auto lineEnd = static_cast<std::size_t>(newline - text.begin());
    auto length = lineEnd - lineStart;
    // Texts saved with Windows line ends keep their '\r' where it was, after the line it ends.
    if (length > 0 && text[lineStart + length - 1] == '\r') --length;
    if (length > 0 &&
        !reorderLine(text.data() + lineStart, static_cast<FriBidiStrIndex>(length), direction, buffers)) {
      log::error("shapeArabic: FriBidi could not lay out a line of " + std::to_string(length) +
                 " characters (out of memory) and it is drawn unshaped; free memory or shorten the text");
    }
    lineStart = lineEnd + 1;
  }

  // A ligature takes the place of its first letter and leaves a zero-width filler in place of the second;
  // the renderer would draw it as a box.
  std::erase(text, FriBidiChar{FRIBIDI_CHAR_FILL});

  // Every code point is valid by now, so FriBidi's writer is safe to use. It adds a terminating NUL.
  std::string visual(text.size() * 4 + 1, '\0');
  const FriBidiStrIndex bytes = fribidi_unicode_to_charset(
      FRIBIDI_CHAR_SET_UTF8, text.data(), static_cast<FriBidiStrIndex>(text.size()), visual.data());
  visual.resize(static_cast<std::size_t>(bytes));
  return visual;
}

}  // namespace engine
