#include "engine/render/TextRasteriser.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

using Chain = std::vector<TTF_Font*>;

// runWidths runs parallel to runs, and width is their sum; drawing relies on both to align the
// line and to step from run to run.
struct Line {
  std::vector<FontChain::Run> runs;
  std::vector<int> runWidths;
  int width = 0;
};

// ascent is the distance from a line's top to its baseline, and pitch the distance between two
// baselines, both shared by all lines of the block.
struct Block {
  std::vector<Line> lines;
  int width = 0;
  int height = 0;
  int ascent = 0;
  int pitch = 0;
};

// The runs of one label at one size, each shaped once: wrapping measures a paragraph whole before laying
// its lines out, and shaping a run costs as much as drawing it. A label whose first layout is its last
// draws its runs as it measures them (a drawn run is as wide as its measure says), and is then put
// together from those pictures without shaping anything again.
class Runs {
 public:
  explicit Runs(bool drawWhenMeasured) : drawWhenMeasured_(drawWhenMeasured) {}

  int width(const FontChain::Run& run) {
    if (run.text.empty()) return 0;
    if (drawWhenMeasured_) {
      const SDL_Surface* drawn = draw(run);
      return drawn ? drawn->w : 0;
    }
    return sized(run);
  }
  // Measured without drawing: for the trial lines of a word wrap, most of which are never drawn.
  int sized(const FontChain::Run& run) {
    if (run.text.empty()) return 0;
    if (auto it = drawn_.find(keyOf(run)); it != drawn_.end()) return it->second ? it->second->w : 0;
    auto [it, added] = widths_.try_emplace(keyOf(run), 0);
    if (added) {
      int w = 0, h = 0;
      FontChain::prepare(run);
      if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) it->second = w;
    }
    return it->second;
  }
  // The run in white on clear; null when it could not be drawn (logged).
  const SDL_Surface* draw(const FontChain::Run& run) {
    auto [it, added] = drawn_.try_emplace(keyOf(run));
    if (added) {
      FontChain::prepare(run);
      it->second.reset(TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255}));
      ++renderCalls_;
      if (!it->second)
        log::error("a run of \"" + run.text + "\" could not be rasterised: " + TTF_GetError());
      else
        SDL_SetSurfaceBlendMode(it->second.get(), SDL_BLENDMODE_BLEND);
    }
    return it->second.get();
  }
  int renderCalls() const { return renderCalls_; }

 private:
  using Key = std::tuple<TTF_Font*, bool, std::string>;
  static Key keyOf(const FontChain::Run& run) { return {run.font, run.rightToLeft, run.text}; }

  bool drawWhenMeasured_;
  std::map<Key, int> widths_;
  std::map<Key, SurfacePtr> drawn_;
  int renderCalls_ = 0;
};

int measure(std::string_view text, const Chain& chain, Runs& runs, bool trial) {
  int w = 0;
  for (auto& run : FontChain::splitRuns(text, chain)) w += trial ? runs.sized(run) : runs.width(run);
  return w;
}

// Empty parts are kept: "a\n\nb" gives three parts, so a blank line still takes up a row.
std::vector<std::string> split(std::string_view s, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = s.find(separator, start)) != std::string_view::npos; start = at + 1)
    parts.emplace_back(s.substr(start, at - start));
  parts.emplace_back(s.substr(start));
  return parts;
}

// Greedy word wrap. The string is already in visual order, so a right-to-left paragraph is read from its
// right end: its lines fill from the last word backwards and the first line holds the rightmost words.
std::vector<std::string> wrapParagraph(const std::string& paragraph, const Chain& chain, int wrapWidth,
                                       Runs& runs) {
  // Most paragraphs are a line of their own.
  if (wrapWidth <= 0 || measure(paragraph, chain, runs, false) <= wrapWidth) return {paragraph};
  auto words = split(paragraph, ' ');
  const bool rightToLeft = utf8::hasArabic(paragraph);
  if (rightToLeft) std::reverse(words.begin(), words.end());
  std::vector<std::string> lines;
  std::string current = words.front();
  for (size_t i = 1; i < words.size(); ++i) {
    std::string candidate = rightToLeft ? words[i] + " " + current : current + " " + words[i];
    if (measure(candidate, chain, runs, true) <= wrapWidth) {
      current = std::move(candidate);
    } else {
      lines.push_back(std::move(current));
      current = words[i];
    }
  }
  lines.push_back(std::move(current));
  return lines;
}

Block layout(const TextRequest& request, const Chain& chain, Runs& runs) {
  Block block;
  std::set<TTF_Font*> used;
  for (auto& paragraph : split(request.text, '\n')) {
    for (auto& text : wrapParagraph(paragraph, chain, request.wrapWidth, runs)) {
      Line line;
      line.runs = FontChain::splitRuns(text, chain);
      for (auto& run : line.runs) {
        line.runWidths.push_back(runs.width(run));
        line.width += line.runWidths.back();
        used.insert(run.font);
      }
      block.width = std::max(block.width, line.width);
      block.lines.push_back(std::move(line));
    }
  }
  if (used.empty()) used.insert(chain.front());
  // Lines share one baseline pitch, taken from the fonts actually drawn so Latin-only text stays tight.
  int descent = 0, skip = 0;
  for (TTF_Font* f : used) {
    block.ascent = std::max(block.ascent, TTF_FontAscent(f));
    descent = std::max(descent, -TTF_FontDescent(f));
    skip = std::max(skip, TTF_FontLineSkip(f));
  }
  block.pitch = std::max(1, static_cast<int>(std::lround(skip * request.lineSpacing)));
  block.height = block.ascent + descent + static_cast<int>(block.lines.size() - 1) * block.pitch;
  return block;
}

// A limit of zero or less leaves that direction free.
bool fits(const Block& block, const TextRequest& request) {
  return (request.fitWidth <= 0 || block.width <= request.fitWidth) &&
         (request.fitHeight <= 0 || block.height <= request.fitHeight);
}

}  // namespace

TextRasteriser::Result TextRasteriser::rasterise(const TextRequest& request) {
  Result result;
  if (request.text.empty()) return result;
  int size = std::max(1, request.pixelSize);
  Chain chain = fonts_.fontsFor(request.font, size, request.style, request.text);
  if (chain.empty()) return result;
  const bool bestFit = request.minPixelSize < size && (request.fitWidth > 0 || request.fitHeight > 0);
  // The fonts are set to one size at a time, so each size tried has runs of its own.
  auto runs = std::make_unique<Runs>(!bestFit);
  Block block = layout(request, chain, *runs);

  if (bestFit && !fits(block, request)) {
    // The block grows with the size, so the largest size that fits is found by bisection.
    int lo = std::max(1, request.minPixelSize), hi = size - 1, best = lo;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      Chain c = fonts_.fontsFor(request.font, mid, request.style, request.text);
      Runs tried(false);
      if (!c.empty() && fits(layout(request, c, tried), request)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = best;
    chain = fonts_.fontsFor(request.font, size, request.style, request.text);
    if (chain.empty()) return result;
    runs = std::make_unique<Runs>(false);
    block = layout(request, chain, *runs);
  }
  result.pixelSize = size;
  result.renderCalls = runs->renderCalls();
  if (block.width <= 0 || block.height <= 0) return result;

  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    log::error("label \"" + request.text + "\" could not get a surface: " + SDL_GetError());
    return result;
  }
  // Transparent white, so glyph edges blended onto it keep their colour.
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const Line& line = block.lines[i];
    int x = request.horizontal == 0   ? 0
            : request.horizontal == 2 ? block.width - line.width
                                      : (block.width - line.width) / 2;
    const int top = static_cast<int>(i) * block.pitch;
    for (size_t r = 0; r < line.runs.size(); ++r) {
      const auto& run = line.runs[r];
      if (run.text.empty()) continue;
      // Blitting reads the run's picture but SDL's signature wants it writable.
      if (auto* glyphs = const_cast<SDL_Surface*>(runs->draw(run))) {
        SDL_Rect at{x, top + block.ascent - TTF_FontAscent(run.font), glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, surface.get(), &at);
      }
      x += line.runWidths[r];
    }
  }
  result.renderCalls = runs->renderCalls();
  result.surface = std::move(surface);
  return result;
}

}  // namespace engine
