// Measures the faces of a board as a player sees them: every cell, tile and key of the puzzle kinds, and the
// word being traced above a grid or a wheel. A face stands out when the median contrast over its middle
// half reaches 3:1 against the board behind it (the screen rendered with the face and without it), 4.5:1
// in high contrast, where every state colour must read as plainly as text; its
// letters read when they reach 4.5:1 against the face, whatever their size (ContrastMeter.h measures them).
// A face is what is drawn of it: a tile's flash over its face counts with it while it shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Appearance.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/puzzles/connect_letters/Btn3.h"
#include "game/puzzles/connect_letters/Manger3.h"
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/Square1.h"
#include "game/puzzles/four_pictures/Btn4.h"
#include "game/puzzles/four_pictures/Square4.h"
#include "game/puzzles/question_segments/Btn6.h"
#include "game/puzzles/quick_question/Btn19.h"
#include "game/puzzles/quick_question/Square19.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/TraceView.h"
#include "tests/game/Screenshots.h"
#include "tests/game/screens/ContrastMeter.h"

namespace faces {

struct Face {
  // The picture that names the face first, then whatever is drawn over it as part of it.
  std::vector<engine::Image*> layers;
  engine::Text* letters = nullptr;
};

inline bool showing(const engine::Image* image) {
  return image && image->isActiveAndEnabled() && image->color.a > 0.05f;
}

// Every face shown on the screen now.
inline std::vector<Face> shownFaces(engine::World& world) {
  std::vector<Face> out;
  auto add = [&](engine::Image* face, engine::Text* letters) {
    if (showing(face)) out.push_back({{face}, letters});
  };
  auto addAll = [&]<class T>(T*) {
    for (T* cell : world.findObjectsOfType<T>(false)) add(cell->background.get(), cell->text.get());
  };
  addAll(static_cast<Square1*>(nullptr));
  addAll(static_cast<Btn1*>(nullptr));
  addAll(static_cast<Btn3*>(nullptr));
  addAll(static_cast<Square4*>(nullptr));
  addAll(static_cast<Btn4*>(nullptr));
  addAll(static_cast<Btn6*>(nullptr));
  addAll(static_cast<Square19*>(nullptr));
  addAll(static_cast<Btn19*>(nullptr));
  for (Btn2* tile : world.findObjectsOfType<Btn2>(false)) {
    if (!showing(tile->background.get())) continue;
    Face face{{tile->background.get()}, tile->text.get()};
    // The red flash of a refused path lies over the tile's face.
    if (tile->flash) {
      auto* flash = tile->flash->gameObject().getComponent<engine::Image>();
      auto* fade = tile->flash->gameObject().getComponent<engine::CanvasGroup>();
      if (showing(flash) && fade && fade->alpha > 0.05f) face.layers.push_back(flash);
    }
    out.push_back(face);
  }
  for (Manger3* wheel : world.findObjectsOfType<Manger3>(false)) {
    for (Square3& cell : wheel->squares) add(cell.background.get(), cell.text.get());
    if (wheel->preview_text) add(wheel->preview_background.get(), &wheel->preview_text->label());
  }
  for (TraceView* trace : world.findObjectsOfType<TraceView>(false)) {
    if (trace->preview_text) add(trace->preview_background.get(), &trace->preview_text->label());
    // The discs along a traced path, each with its tile's letter drawn again over the line.
    std::vector<engine::GameObject*> open;
    if (trace->layer) open.push_back(trace->layer.get());
    while (!open.empty()) {
      engine::GameObject* o = open.back();
      open.pop_back();
      for (size_t i = 0; i < o->childCount(); ++i) open.push_back(&o->child(i));
      if (o->name() == "node" && o->childCount() > 0)
        add(o->getComponent<engine::Image>(), o->child(0).getComponent<engine::Text>());
    }
  }
  return out;
}

inline std::string nameOf(const Face& face) {
  return face.layers.front()->gameObject().path();
}

// Each face whose colour stands less than `least` from the board behind it, in the palette shown: the
// median of each face's changed pixels.
inline std::vector<std::string> faintFaces(engine::World& world, Screenshots& screens,
                                           const std::vector<Face>& shown, double least = 3.0) {
  screens.render(world);
  const std::vector<std::uint8_t> with = screens.pixels();
  for (const Face& face : shown)
    for (engine::Image* layer : face.layers) layer->setEnabled(false);
  screens.render(world);
  const std::vector<std::uint8_t> without = screens.pixels();
  for (const Face& face : shown)
    for (engine::Image* layer : face.layers) layer->setEnabled(true);
  const engine::ViewMapping mapping = screens.mapping();
  auto lum = [](const std::vector<std::uint8_t>& p, size_t i) {
    return contrast::luminance(p[i] / 255.0, p[i + 1] / 255.0, p[i + 2] / 255.0);
  };
  std::vector<std::string> out;
  for (const Face& face : shown) {
    const engine::Rect px = mapping.toPixels(face.layers.front()->gameObject().worldRect());
    std::vector<double> ratios;
    size_t area = 0;
    // The middle of the face: its rounded corners and its edge's soft pixels stay out.
    for (int y = std::max(0, int(px.y + px.h / 4));
         y < std::min(mapping.screenHeight, int(px.y + px.h * 3 / 4)); ++y)
      for (int x = std::max(0, int(px.x + px.w / 4));
           x < std::min(mapping.screenWidth, int(px.x + px.w * 3 / 4)); ++x) {
        const size_t i = (size_t(y) * size_t(mapping.screenWidth) + size_t(x)) * 4;
        const double r = contrast::ratio(lum(with, i), lum(without, i));
        if (r > 1.02) ratios.push_back(r);
        ++area;
      }
    // Mostly unchanged: something drawn over the face (a card, the tutorial's hand) hides it.
    if (ratios.size() * 5 < area) continue;
    std::nth_element(ratios.begin(), ratios.begin() + long(ratios.size() / 2), ratios.end());
    const double r = ratios[ratios.size() / 2];
    if (r < least) out.push_back(nameOf(face) + " " + std::to_string(r).substr(0, 4) + ":1");
  }
  return out;
}

// Letters with a picture drawn over their middle (a tile's letter under the disc of a traced path, which
// draws it again) are not what the player reads.
inline bool coveredLetters(engine::World& world, const engine::Text& letters) {
  const engine::ViewMapping mapping = engine::ViewMapping::of(world);
  const std::vector<engine::DrawItem> items = engine::buildDrawList(world, mapping);
  size_t at = items.size();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].object == &letters.gameObject()) at = i;
  if (at == items.size()) return false;
  const engine::Vec2 middle = items[at].rect.center();
  for (size_t j = at + 1; j < items.size(); ++j) {
    const auto* image = items[j].object->getComponent<engine::Image>();
    if (image && image->isActiveAndEnabled() && image->color.a * items[j].alpha >= 0.9f &&
        items[j].rect.contains(middle))
      return true;
  }
  return false;
}

// Each face's letters that stand less than 4.5:1 from the face under them, in the palette shown.
inline std::vector<std::string> faintLetters(engine::World& world, contrast::Meter& meter,
                                             const std::vector<Face>& shown) {
  const std::vector<contrast::Reading> readings = meter.read(world);
  std::vector<std::string> out;
  for (const Face& face : shown) {
    if (!face.letters || coveredLetters(world, *face.letters)) continue;
    for (const contrast::Reading& r : readings)
      if (r.text == face.letters && r.ratio < 4.5)
        out.push_back(r.label + " " + std::to_string(r.ratio).substr(0, 4) + ":1");
  }
  return out;
}

// Each face's state mark (its tick, cross or dot) that stands less than 3:1 from the face, as icons must.
inline std::vector<std::string> faintMarks(engine::World& world, contrast::Meter& meter,
                                           const std::vector<Face>& shown) {
  std::vector<std::string> out;
  for (const Face& face : shown) {
    engine::GameObject* mark = face.layers.front()->gameObject().childNamed("state_mark");
    if (!mark || !mark->activeInHierarchy()) continue;
    const double r = meter.pictureContrast(world, *mark);
    if (r < 3.0) out.push_back(nameOf(face) + " mark " + std::to_string(r).substr(0, 4) + ":1");
  }
  return out;
}

// The faces of the screen as it stands, their letters and marks, in both palettes; each picture is kept for a
// person to look at (screenshots/faces_<screen>[_high].png).
inline void expectFacesStandOut(engine::World& world, Screenshots& screens, contrast::Meter& meter,
                                const std::string& screen) {
  engine::Appearance& appearance = world.service<engine::Appearance>();
  for (bool high : {false, true}) {
    appearance.setHighContrast(high);
    const std::vector<Face> shown = shownFaces(world);
    const std::string name = screen + (high ? " high contrast" : "");
    EXPECT_EQ(faintFaces(world, screens, shown, high ? 4.5 : 3.0), std::vector<std::string>{}) << name;
    EXPECT_EQ(faintLetters(world, meter, shown), std::vector<std::string>{}) << name;
    EXPECT_EQ(faintMarks(world, meter, shown), std::vector<std::string>{}) << name;
    screens.shoot(world, "faces_" + screen + (high ? "_high" : ""));
  }
  appearance.setHighContrast(false);
}

}  // namespace faces
