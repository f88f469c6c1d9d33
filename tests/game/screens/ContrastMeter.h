// Measures what a player reads on a rendered screen. Contrast: for every label, its colour against the
// pixels under it (relative luminance as the web's accessibility guidelines define it): the screen is
// rendered with its labels and without them; where the two differ inside a label's rectangle are its
// letters, and under them, in the second picture, its background. A label passes when nine in ten of its
// letter pixels stand at least 4.5:1 from their background, or 3:1 for type of 24 units and more; in high
// contrast, 4.5:1 for all. The same way: an icon against its key, the height of a label's letters, and the
// letters that run out of their label's rectangle.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Appearance.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/Screenshots.h"

namespace contrast {

inline double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
// 0 black .. 1 white; r, g, b from 0 to 1.
inline double luminance(double r, double g, double b) {
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
inline double ratio(double l1, double l2) {
  return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

struct Reading {
  std::string label;  // the object's path and its text
  double ratio = 0;
  double needed = 0;
  const engine::Text* text = nullptr;
};

class Meter {
 public:
  explicit Meter(Screenshots& screens) : screens_(screens) {}

  // Every readable label of the screen as it stands, with its contrast.
  std::vector<Reading> read(engine::World& world) {
    screens_.render(world);
    const std::vector<std::uint8_t> with = screens_.pixels();
    const engine::ViewMapping mapping = screens_.mapping();
    const std::vector<engine::DrawItem> items = engine::buildDrawList(world, mapping);
    std::vector<engine::Text*> texts;
    // Per label, the pictures drawn over part of it (a take-back badge on a cell's corner): what shows
    // there is the picture and its own caption, not the label.
    std::vector<std::vector<engine::Rect>> overs;
    for (size_t i = firstUncovered(items, mapping); i < items.size(); ++i)
      if (auto* text = items[i].object->getComponent<engine::Text>();
          text && text->isActiveAndEnabled() && !text->text.empty() && !coveredLater(items, i)) {
        texts.push_back(text);
        overs.push_back(drawnOver(items, i, mapping));
      }
    for (engine::Text* text : texts) text->setEnabled(false);
    screens_.render(world);
    const std::vector<std::uint8_t> without = screens_.pixels();
    for (engine::Text* text : texts) text->setEnabled(true);

    std::vector<Reading> out;
    const engine::Appearance& appearance = world.service<engine::Appearance>();
    for (size_t t = 0; t < texts.size(); ++t) {
      engine::Text* text = texts[t];
      const auto item = engine::drawItemOf(text->gameObject(), mapping);
      const float alpha = item ? text->color.a * item->alpha : 0;
      // Faded to near nothing: a shadow or a label on its way in or out, not text to read; and a key dimmed
      // to say it is not on offer now, which the guidelines leave out as an inactive control.
      if (!item || alpha < 0.35f || item->alpha < 0.5f) continue;
      engine::Rect view = item->rect;
      if (item->clip) view = intersect(view, *item->clip);
      const engine::Color ink = appearance.shownText(text->color, text->readsOn.get());
      const double r = measure(with, without, mapping.toPixels(view), ink, alpha, mapping, overs[t]);
      if (r < 0) continue;
      out.push_back({pathOf(text->gameObject()) + " \"" + text->text + "\"", r,
                     !appearance.highContrast() && text->fontSize >= 24 ? 3.0 : 4.5, text});
    }
    return out;
  }

  // A picture's contrast against what is under it (an icon on its key): the median over the pixels where
  // it shows, each taken as drawn against the same pixel without it.
  double pictureContrast(engine::World& world, engine::GameObject& object) {
    auto* image = object.getComponent<engine::Image>();
    if (!image) return 0;
    screens_.render(world);
    const std::vector<std::uint8_t> with = screens_.pixels();
    image->setEnabled(false);
    screens_.render(world);
    const std::vector<std::uint8_t> without = screens_.pixels();
    image->setEnabled(true);
    const engine::ViewMapping mapping = screens_.mapping();
    const engine::Rect px = mapping.toPixels(object.worldRect());
    std::vector<double> ratios;
    const int w = mapping.screenWidth;
    for (int y = std::max(0, int(px.y)); y < std::min(mapping.screenHeight, int(px.y + px.h)); ++y)
      for (int x = std::max(0, int(px.x)); x < std::min(w, int(px.x + px.w)); ++x) {
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        if (std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                std::abs(with[i + 2] - without[i + 2]) <
            24)
          continue;
        ratios.push_back(
            ratio(luminance(with[i] / 255.0, with[i + 1] / 255.0, with[i + 2] / 255.0),
                  luminance(without[i] / 255.0, without[i + 1] / 255.0, without[i + 2] / 255.0)));
      }
    if (ratios.empty()) return 1;
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
  }

  // The height in pixels of the label's letters as drawn (0 when none show).
  int inkHeight(engine::World& world, engine::Text& text) {
    screens_.render(world);
    const std::vector<std::uint8_t> with = screens_.pixels();
    text.setEnabled(false);
    screens_.render(world);
    text.setEnabled(true);
    const std::vector<std::uint8_t> without = screens_.pixels();
    const int w = screens_.mapping().screenWidth, h = screens_.mapping().screenHeight;
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t k = (size_t(y) * size_t(w) + size_t(x)) * 4;
        if (std::abs(with[k] - without[k]) + std::abs(with[k + 1] - without[k + 1]) +
                std::abs(with[k + 2] - without[k + 2]) >
            48) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    return bottom < 0 ? 0 : bottom - top + 1;
  }

  // The labels whose letters reach out of their own rectangle (by more than a pixel of antialiasing), or
  // out of the mask that clips them: drawn with each label and without it, a pixel that changes outside is
  // one that runs into whatever is next to it.
  std::vector<std::string> overflowing(engine::World& world) {
    screens_.render(world);
    const std::vector<std::uint8_t> with = screens_.pixels();
    const engine::ViewMapping mapping = screens_.mapping();
    const std::vector<engine::DrawItem> items = engine::buildDrawList(world, mapping);
    std::vector<std::string> out;
    for (size_t i = firstUncovered(items, mapping); i < items.size(); ++i) {
      auto* text = items[i].object->getComponent<engine::Text>();
      if (!text || !text->isActiveAndEnabled() || text->text.empty() || items[i].alpha < 0.35f) continue;
      text->setEnabled(false);
      screens_.render(world);
      text->setEnabled(true);
      const std::vector<std::uint8_t> without = screens_.pixels();
      const engine::Rect px = mapping.toPixels(items[i].rect);
      const int w = mapping.screenWidth, h = mapping.screenHeight;
      int outside = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          if (x >= px.x - 2 && x < px.x + px.w + 2 && y >= px.y - 2 && y < px.y + px.h + 2) continue;
          const size_t k = (size_t(y) * size_t(w) + size_t(x)) * 4;
          if (std::abs(with[k] - without[k]) + std::abs(with[k + 1] - without[k + 1]) +
                  std::abs(with[k + 2] - without[k + 2]) >
              48)
            ++outside;
        }
      if (outside > 4)
        out.push_back(pathOf(*items[i].object) + " \"" + text->text + "\" " + std::to_string(outside));
    }
    return out;
  }

  // The labels that fall short, one line each.
  std::vector<std::string> failures(engine::World& world) {
    std::vector<std::string> out;
    for (const Reading& r : read(world))
      if (r.ratio < r.needed)
        out.push_back(r.label + " " + std::to_string(r.ratio).substr(0, 4) + ":1, needs " +
                      std::to_string(r.needed).substr(0, 3));
    return out;
  }

 private:
  static std::string pathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
  }
  static engine::Rect intersect(engine::Rect a, engine::Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }

  // A label under a solid picture drawn after it (a tray risen over a prompt) is not on the screen.
  static bool coveredLater(const std::vector<engine::DrawItem>& items, size_t i) {
    const engine::Vec2 centre = items[i].rect.center();
    for (size_t j = i + 1; j < items.size(); ++j) {
      const auto* image = items[j].object->getComponent<engine::Image>();
      if (image && image->isActiveAndEnabled() && image->color.a * items[j].alpha >= 0.9f &&
          items[j].rect.contains(centre) && items[j].rect.w >= items[i].rect.w)
        return true;
    }
    return false;
  }

  // The pixels of the solid pictures drawn after a label over part of it.
  static std::vector<engine::Rect> drawnOver(const std::vector<engine::DrawItem>& items, size_t i,
                                             const engine::ViewMapping& mapping) {
    std::vector<engine::Rect> out;
    for (size_t j = i + 1; j < items.size(); ++j) {
      const auto* image = items[j].object->getComponent<engine::Image>();
      if (image && image->isActiveAndEnabled() && image->color.a * items[j].alpha >= 0.9f &&
          intersect(items[j].rect, items[i].rect).w > 0 && intersect(items[j].rect, items[i].rect).h > 0)
        out.push_back(mapping.toPixels(items[j].rect));
    }
    return out;
  }

  // Where the screen starts to show: past the last picture that covers it all (a modal's dimmer, an
  // advert), everything before it is behind glass and not meant to be read.
  static size_t firstUncovered(const std::vector<engine::DrawItem>& items,
                               const engine::ViewMapping& mapping) {
    const engine::Vec2 visible = mapping.visibleSize();
    size_t first = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      const engine::Rect& r = items[i].rect;
      const bool whole = r.x <= mapping.cameraPosition.x - visible.x / 2 + 1 &&
                         r.y <= mapping.cameraPosition.y - visible.y / 2 + 1 &&
                         r.x + r.w >= mapping.cameraPosition.x + visible.x / 2 - 1 &&
                         r.y + r.h >= mapping.cameraPosition.y + visible.y / 2 - 1;
      const auto* image = items[i].object->getComponent<engine::Image>();
      if (whole && image && image->isActiveAndEnabled() && image->color.a * items[i].alpha >= 0.3f) first = i;
    }
    return first;
  }

  // The tenth-lowest percent of the letters' contrasts; -1 when the label shows no pixel on the screen.
  double measure(const std::vector<std::uint8_t>& with, const std::vector<std::uint8_t>& without,
                 engine::Rect px, engine::Color ink, float alpha, const engine::ViewMapping& mapping,
                 const std::vector<engine::Rect>& over = {}) const {
    const int w = mapping.screenWidth, h = mapping.screenHeight;
    const int x0 = std::max(0, int(px.x)), y0 = std::max(0, int(px.y));
    const int x1 = std::min(w, int(std::ceil(px.x + px.w))), y1 = std::min(h, int(std::ceil(px.y + px.h)));
    if (x1 <= x0 || y1 <= y0) return -1;
    auto at = [&](int x, int y) { return (size_t(y) * size_t(w) + size_t(x)) * 4; };
    auto difference = [&](size_t i) {
      return std::max({std::abs(with[i] - without[i]), std::abs(with[i + 1] - without[i + 1]),
                       std::abs(with[i + 2] - without[i + 2])});
    };
    int most = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) most = std::max(most, difference(at(x, y)));
    // Letters that do not show at all: covered by what is drawn over them (a tray risen over a prompt) when
    // they would stand out if they showed, else measured over their whole box (and failing there).
    const int threshold = most < 8 ? -1 : most / 2;
    std::vector<double> ratios;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = at(x, y);
        if (difference(i) <= threshold) continue;
        if (std::any_of(over.begin(), over.end(),
                        [&](const engine::Rect& r) { return r.contains({x + 0.5f, y + 0.5f}); }))
          continue;
        const double br = without[i] / 255.0, bg = without[i + 1] / 255.0, bb = without[i + 2] / 255.0;
        const double a = alpha;
        const double tr = ink.r * a + br * (1 - a), tg = ink.g * a + bg * (1 - a),
                     tb = ink.b * a + bb * (1 - a);
        ratios.push_back(ratio(luminance(tr, tg, tb), luminance(br, bg, bb)));
      }
    if (ratios.empty()) return -1;
    std::sort(ratios.begin(), ratios.end());
    if (most < 8 && ratios[ratios.size() / 2] > 1.5) return -1;
    return ratios[ratios.size() / 10];
  }

  Screenshots& screens_;
};

}  // namespace contrast
