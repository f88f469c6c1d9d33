// FontChain: the fonts a label is drawn with, first choice first — the label's own font when it names one
// that exists, then the bundled Arabic font, then the bundled Latin font — opened once per file and style,
// set to the pixel size each label asks for, and closed again when unused for a while. Opening a face
// costs more than all the glyphs of a label (the hinter surveys the whole font, the shaper loads its
// tables), and a screen's labels come in many sizes; a face set to the same size draws the same pixels as
// one opened at it. Each file is read once into memory while its fonts are open, so that loading a glyph
// copies bytes instead of reading the file again. It also splits a string into runs, each drawn with the
// first font that has its glyphs.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Text.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontChain {
 public:
  static constexpr const char* kArabicFont = "NotoNaskhArabic-Regular.ttf";
  static constexpr const char* kLatinFont = "NotoSans-Regular.ttf";

  // A piece of a line drawn with one font (valid UTF-8). A right-to-left run holds Arabic in logical order,
  // to be shaped right to left (HarfBuzz, through SDL_ttf); any other run is drawn as it stands.
  struct Run {
    TTF_Font* font = nullptr;
    std::string text;
    bool rightToLeft = false;
  };

  explicit FontChain(std::string fontsDir);
  ~FontChain();
  FontChain(const FontChain&) = delete;
  FontChain& operator=(const FontChain&) = delete;

  // The fonts for a label in order of preference, set to pixelSize until the next call; empty when no
  // font could be opened (logged once). A missing own font is logged once by name and the defaults are used.
  // `text` (when given) trims the chain after the first fonts that have all its glyphs between them: the
  // runs come out the same, and a label in Arabic alone never opens the Latin font.
  std::vector<TTF_Font*> fontsFor(const std::string& ownFont, int pixelSize, FontStyle style,
                                  std::optional<std::string_view> text = std::nullopt);
  const std::string& directory() const { return dir_; }
  // Ends a frame: a font not asked for in this many frames in a row is closed (each open one holds
  // about 190 KB and its file). Its labels stay drawn from their cached textures; a new label in that
  // font opens it again.
  static constexpr int kCloseAfterFrames = 300;
  void endFrame();
  int openFonts() const { return static_cast<int>(fonts_.size()); }
  int filesInMemory() const { return static_cast<int>(files_.size()); }

  // Splits a line in visual order (shapeArabic's output) into runs: a code point stays in the current run
  // while its font has the glyph, otherwise it goes to the first font of the chain that has it (the first
  // font when none has); Arabic letters and marks form runs of their own, turned back to logical order so
  // that each is shaped as a whole, marks on their letters and ligatures whole. Ill-formed bytes become
  // U+FFFD.
  static std::vector<Run> splitRuns(std::string_view text, const std::vector<TTF_Font*>& chain);
  // Sets the font's shaping direction and script for the run, as SDL_ttf's size and render calls read them.
  static void prepare(const Run& run);

 private:
  TTF_Font* open(const std::string& file, int pixelSize, FontStyle style);
  bool exists(const std::string& file);
  // The file's bytes, read now if no open font holds them; null (logged once) when it cannot be read.
  const std::string* bytesOf(const std::string& file);

  std::string dir_;
  bool ttfReady_ = false;
  struct OpenFont {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    int idleFrames = 0;
  };
  // By file and SDL_ttf style.
  std::map<std::pair<std::string, int>, OpenFont> fonts_;
  // The bytes of each file that has open fonts (they read from it until closed).
  std::map<std::string, std::string> files_;
  // Whether each file asked about is in the folder: the bundled fonts do not come and go while running.
  std::map<std::string, bool> exists_;
  // Names already reported missing or unreadable, so each is logged once.
  std::set<std::string> reported_;
};

}  // namespace engine
