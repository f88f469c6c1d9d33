// What the renderer puts on the screen, checked pixel by pixel: exact fills, group alpha, gradients,
// clipping by masks, sprite batches, rotation, particles, text placement and fitting, and the caches that
// keep an unchanged frame from rasterising or uploading anything.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteBatch.h"
#include "engine/ui/Text.h"

using namespace engine;
using rendertest::Pixel;
using rendertest::RenderScene;

namespace {

// Columns below w / 2 take the left colour and the others the right: at w = 8, columns 0 to 3 are
// left and 4 to 7 right. Rows are identical, so a test can tell left from right but not top from
// bottom. Passing the same colour twice gives a plain texture.
std::shared_ptr<const Texture> solidTexture(int w, int h, Pixel left, Pixel right) {
  // The cast comes first so that the whole product is computed in size_t rather than in int.
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c)
        rgba[(static_cast<size_t>(y) * w + x) * 4 + c] = (x < w / 2 ? left : right)[c];
  return Texture::fromRgba(w, h, std::move(rgba), "solid");
}

// Sets nothing but the text, so size, alignment, wrapping and font stay at their defaults until a
// test changes them on the returned component. The change must come before scene.frame() to count
// in that frame.
Text& label(RenderScene& scene, const std::string& text, Vec2 centre, Vec2 size,
            GameObject* parent = nullptr) {
  auto& o = scene.add("label", centre, size, parent);
  auto& t = o.addComponent<Text>();
  t.text = text;
  return t;
}

TEST(Renderer, ColourImageFillsExactlyItsPixelRect) {
  struct Case {
    const char* name;
    float pixelsPerUnit;
    Vec2 centre, size;
    float groupAlpha;
    // Units become pixels from the middle of the screen, with y turned over because pixel rows
    // count downwards. For the first case x runs -11..-1, so 20 - 11 = 9 to 20 - 1 = 19, and y
    // runs -1..5, so 15 - 5 = 10 to 15 + 1 = 16. The third case would reach column 43 and row -2
    // and is cut to the 40 x 30 screen.
    int x0, y0, x1, y1;  // expected pixels, end exclusive
  };
  // 40 x 30 pixels; at one pixel a unit the view spans x -20..20 and y -15..15.
  const Case cases[] = {
      {"whole units", 1, {-6, 2}, {10, 6}, 1, 9, 10, 19, 16},
      {"two pixels a unit", 2, {2, -1}, {6, 4}, 1, 18, 13, 30, 21},
      {"past the screen's edge", 1, {18, 14}, {10, 6}, 1, 33, 0, 40, 4},
      {"quarter-pixel edges snap to the nearest pixel", 1, {0.25f, 0}, {10, 4}, 1, 15, 13, 25, 17},
      {"half alpha from a canvas group", 1, {0, 0}, {4, 4}, 0.5f, 18, 13, 22, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderScene scene(40, 30, c.pixelsPerUnit, {0, 0, 1, 1});
    auto& o = scene.add("box", c.centre, c.size);
    o.addComponent<Image>().color = {1, 0, 0, 1};
    o.addComponent<CanvasGroup>().alpha = c.groupAlpha;
    scene.frame();
    // Red over the blue background at alpha 0.5 mixes to lround(127.5) = 128 red and 127 blue. At
    // alpha 1 it is 255 and 0, so one formula serves all the cases.
    const int red = int(std::lround(255 * c.groupAlpha)), blue = 255 - red;
    // Bad pixels are counted and checked once, so a misplaced box gives one failure with its size
    // instead of up to 1200 separate ones.
    int wrong = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        const Pixel p = scene.pixel(x, y);
        const Pixel want =
            inside ? Pixel{std::uint8_t(red), 0, std::uint8_t(blue), 255} : Pixel{0, 0, 255, 255};
        bool near = true;
        // One level of difference is allowed for rounding in the blend. Position gets no such
        // slack: a box one column off leaves a whole column of wrong pixels.
        for (int ch = 0; ch < 4; ++ch) near &= std::abs(int(p[ch]) - int(want[ch])) <= 1;
        wrong += !near;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(scene.renderer.stats().itemsDrawn, 1);
  }
}

TEST(Renderer, GradientMaterialRunsTopToBottomThroughItsThreeColours) {
  RenderScene scene(20, 200);
  auto& bg = scene.add("bg", {}, {});
  bg.rect().stretch();
  auto& image = bg.addComponent<Image>();
  image.material = std::make_shared<Material>();
  image.material->setColor("_ColorA", {1, 0, 0, 1});
  image.material->setColor("_ColorB", {0, 1, 0, 1});
  image.material->setColor("_ColorC", {0, 0, 1, 1});
  scene.frame();
  // Compares the three colours and leaves alpha out. Each half of the gradient changes by 255
  // levels over about 100 rows, some 2.5 a row, so 6 levels allow for a sample taken about two
  // rows from the pure colour.
  auto near = [](Pixel p, Pixel q) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(p[c]) - int(q[c])) > 6) return false;
    return true;
  };
  EXPECT_TRUE(near(scene.pixel(10, 0), {255, 0, 0, 255}));
  EXPECT_TRUE(near(scene.pixel(10, 100), {0, 255, 0, 255}));
  EXPECT_TRUE(near(scene.pixel(10, 199), {0, 0, 255, 255}));
  // Smooth: no two neighbouring rows differ by more than a few levels, and no row is left out.
  for (int y = 1; y < 200; ++y) {
    // A step of 12 is well above the 2.5 or so that an even ramp needs, yet far below what a hard
    // band between two colours would give. ASSERT ends the test at the first bad row, so a break
    // is reported once.
    const Pixel a = scene.pixel(10, y - 1), b = scene.pixel(10, y);
    for (int c = 0; c < 3; ++c) ASSERT_LE(std::abs(int(a[c]) - int(b[c])), 12) << "row " << y;
  }
}

TEST(Renderer, MasksKeepEveryKindOfChildInside) {
  enum Kind { Fill, Sliced, Label, Turned };
  for (Kind kind : {Fill, Sliced, Label, Turned}) {
    SCOPED_TRACE(kind);
    RenderScene scene(100, 100, 1);
    auto& mask = scene.add("mask", {0, 0}, {30, 30});
    mask.addComponent<RectMask>();
    // Far larger than the mask and off-centre, so it would show on every side.
    auto& child = scene.add("child", {5, 0}, {90, 60}, &mask);
    if (kind == Label) {
      auto& t = child.addComponent<Text>();
      t.text = "WWWWWWWW";
      t.fontSize = 40;
      t.wrap = false;
    } else {
      auto& image = child.addComponent<Image>();
      if (kind == Sliced) {
        image.sprite = rendertest::roundedSprite();
        image.type = Image::Type::Sliced;
      }
      if (kind == Turned) child.rect().rotation = 30;
    }
    // The third frame copies what the second put together off the screen: the mask still holds.
    for (int frame = 0; frame < 3; ++frame) scene.frame();
    const auto box = scene.ink();
    ASSERT_FALSE(box.empty());
    // The mask covers pixels 35..64.
    EXPECT_GE(box.x0, 35);
    EXPECT_GE(box.y0, 35);
    EXPECT_LE(box.x1, 64);
    EXPECT_LE(box.y1, 64);
  }
}

// The 8 x 4 sprite is twice as wide as high. Keeping its aspect in a 60 x 60 rect gives 60 x 30,
// centred from row 50 - 15 = 35. Stretched, it fills all 60 rows from row 20.
TEST(Renderer, SpriteImagesStretchOrKeepTheirAspect) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    RenderScene scene(100, 100, 1);
    auto& image = scene.add("picture", {}, {60, 60}).addComponent<Image>();
    image.sprite = Sprite::fromTexture(solidTexture(8, 4, {255, 0, 0, 255}, {0, 255, 0, 255}));
    image.preserveAspect = keep;
    scene.frame();
    const auto box = scene.ink();
    EXPECT_EQ(box.width(), 60);
    EXPECT_EQ(box.height(), keep ? 30 : 60);
    EXPECT_EQ(box.y0, keep ? 35 : 20);
  }
}

TEST(Renderer, SpriteBatchDrawsItsPiecesInOrderWithTheObjectsAlphaAndClip) {
  RenderScene scene(100, 100, 1);
  // The mask covers pixels 30..69; the batch's object pixels 20..79, its origin at the lower left.
  auto& mask = scene.add("mask", {0, 0}, {40, 40});
  mask.addComponent<RectMask>();
  auto& scenery = scene.add("scenery", {0, 0}, {60, 60}, &mask);
  // Half alpha makes overlaps visible: an opaque green piece would hide the red beneath it and the
  // order of blending could not be read from the pixels.
  scenery.addComponent<CanvasGroup>().alpha = 0.5f;
  auto& batch = scenery.addComponent<SpriteBatch>();
  batch.origin = {0, 0};
  // The first pair is the piece's centre, measured from the origin, and the second its size. Here
  // x is 20 + 20 - 10 = 30, and the middle row is 80 - 30 = 50 because y goes up in the batch and
  // down in pixels.
  batch.add(nullptr, {20, 30}, {20, 20}, {1, 0, 0, 1});    // pixels 30..49
  batch.add(nullptr, {30, 30}, {20, 20}, {0, 1, 0, 1});    // 40..59, over the red
  batch.add(nullptr, {60, 30}, {40, 20}, {0, 0, 1, 1});    // 60..99, cut at the mask
  batch.add(nullptr, {900, 900}, {20, 20}, {1, 1, 1, 1});  // far off the screen
  scene.frame();
  const auto near = [](Pixel p, Pixel q) {
    for (int c = 0; c < 4; ++c)
      if (std::abs(int(p[c]) - int(q[c])) > 2) return false;
    return true;
  };
  EXPECT_TRUE(near(scene.pixel(35, 50), {128, 0, 0, 255})) << "at the object's alpha";
  // Each piece is blended on its own: the red shows through the later green.
  EXPECT_TRUE(near(scene.pixel(45, 50), {64, 128, 0, 255}));
  // Column 65 lies in the part of the blue piece, 60..69, that the mask leaves.
  EXPECT_TRUE(near(scene.pixel(65, 50), {0, 0, 128, 255})) << "a piece partly inside the clip is drawn";
  const auto box = scene.ink(20);
  // The left edge comes from the red piece and the right edge from the mask cutting the blue one.
  // The rows are the pieces' own 40..59, since the mask reaches further both ways.
  EXPECT_EQ(box.x0, 30);
  EXPECT_EQ(box.x1, 69);
  EXPECT_EQ(box.y0, 40);
  EXPECT_EQ(box.y1, 59);
  // The batch counts as one item however many pieces it holds.
  EXPECT_EQ(scene.renderer.stats().itemsDrawn, 1);
}

TEST(Renderer, RotationTurnsCounterClockwiseAboutTheCentre) {
  RenderScene scene(60, 60, 1);
  auto& bar = scene.add("bar", {}, {40, 10});
  // The two colours show the direction of the turn; a bar of one colour would look the same after
  // 90 and -90 degrees.
  bar.addComponent<RawImage>().texture = solidTexture(8, 2, {255, 0, 0, 255}, {0, 255, 0, 255});
  bar.rect().rotation = 90;
  scene.frame();
  // Turned a quarter counter-clockwise, the bar stands upright and its left (red) half points down.
  const auto box = scene.ink();
  // One pixel of slack is left for the edges of a rotated shape.
  EXPECT_NEAR(box.width(), 10, 1);
  EXPECT_NEAR(box.height(), 40, 1);
  // Upright, the bar covers about rows 10 to 49. Row 45 is in its lower half, where the red must
  // be, and row 15 in its upper, green half. A clockwise turn would swap them.
  EXPECT_EQ(scene.pixel(30, 45)[0], 255);
  EXPECT_EQ(scene.pixel(30, 15)[1], 255);
}

TEST(Renderer, ParticlesAreDrawnWhilePlaying) {
  RenderScene scene(200, 200, 1);
  auto& o = scene.add("coins", {}, {10, 10});
  auto& particles = o.addComponent<ParticleSystem>();
  // With the same colour at start and end, a particle's age does not change its colour, so yellow
  // pixels can be counted at any moment.
  particles.startColor = particles.endColor = {1, 1, 0, 1};
  // Time passes before play() is called, so a system that started by itself would already show
  // yellow here.
  scene.world.advanceFrames(1);
  scene.frame();
  EXPECT_EQ(scene.count({255, 255, 0, 255}), 0);
  particles.play();
  scene.world.advanceFrames(3);
  scene.frame();
  EXPECT_GT(scene.count({255, 255, 0, 255}), 100);
  // All the particles of one system count as a single drawn item.
  EXPECT_EQ(scene.renderer.stats().itemsDrawn, 1);
}

TEST(Renderer, GlyphsAreRasterisedOncePerChangeOfText) {
  RenderScene scene(200, 100, 2);
  auto& o = scene.add("title", {}, {90, 40});
  auto& arabic = o.addComponent<ArabicText>();
  arabic.setText("المرحلة 12");
  scene.frame();
  // Copied before the next frame, because the counts are those of the last frame drawn: the same
  // label reports none the second time.
  const auto first = scene.renderer.stats();
  EXPECT_GT(first.glyphRasterisations, 0);
  EXPECT_GT(first.textureUploads, 0);
  const auto firstInk = scene.ink();

  scene.frame();
  EXPECT_EQ(scene.renderer.stats().glyphRasterisations, 0);
  EXPECT_EQ(scene.renderer.stats().textureUploads, 0);

  // The colour is applied when drawing: a new colour is not a new rasterisation.
  arabic.label().color = {1, 0.8f, 0.2f, 1};
  scene.frame();
  EXPECT_EQ(scene.renderer.stats().glyphRasterisations, 0);

  // Only the last digit differs, which is enough to need new glyphs. The top of the ink must stay
  // where it was, so changing a level number does not make the label jump.
  arabic.setText("المرحلة 13");
  scene.frame();
  EXPECT_GT(scene.renderer.stats().glyphRasterisations, 0);
  EXPECT_EQ(scene.ink().y0, firstInk.y0);
}

TEST(Renderer, LabelsLeftUndrawnAreEvictedAndComeBack) {
  RenderScene scene(100, 100, 1);
  scene.renderer.setTextEvictionFrames(3);
  Text& t = label(scene, "Hello", {}, {80, 40});
  scene.frame();
  EXPECT_EQ(scene.renderer.stats().cachedLabels, 1);
  // An inactive object is not drawn, which starts the count of undrawn frames for its cached
  // label.
  t.gameObject().setActive(false);
  // Kept through two undrawn frames, released on the third.
  for (int i = 0; i < 2; ++i) scene.frame();
  EXPECT_EQ(scene.renderer.stats().cachedLabels, 1);
  scene.frame();
  EXPECT_EQ(scene.renderer.stats().cachedLabels, 0);
  t.gameObject().setActive(true);
  scene.frame();
  // The cached picture is gone, so the label has to be rasterised again, and the ink shows that it
  // really returns.
  EXPECT_GT(scene.renderer.stats().glyphRasterisations, 0);
  EXPECT_FALSE(scene.ink().empty());
}

TEST(Renderer, MissingOwnFontFallsBackToTheChainWithOneLogLine) {
  LogCapture log;
  RenderScene scene(100, 60, 1);
  Text& t = label(scene, "Hi 12", {}, {90, 50});
  t.font = "NoSuchFont.ttf";
  scene.frame();
  // New text makes the label look for its font a second time. The count of one below holds only if
  // the missing name is remembered after the first search.
  t.text = "Hi 13";
  scene.frame();
  EXPECT_EQ(log.count("NoSuchFont.ttf"), 1);
  EXPECT_FALSE(scene.ink().empty());
}

TEST(Renderer, OwnFontIsUsedWhenPresent) {
  // The bundled Latin font named directly draws Latin glyphs as the chain would, Arabic falls back.
  LogCapture log;
  // The capture exists before the scene, so a line logged while the scene is set up would fail the
  // test too.
  RenderScene scene(200, 60, 1);
  Text& t = label(scene, "Ab ", {}, {190, 50});
  t.font = "NotoSans-Regular.ttf";
  // The component is a plain Text here, so the Arabic is shaped by hand before it is appended.
  t.text += shapeArabic("باب");
  scene.frame();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_GT(scene.renderer.stats().glyphRasterisations, 1);  // two runs, two fonts
}

TEST(Renderer, AlignmentPlacesTheTextInsideItsRect) {
  // Rect of 180 x 120 pixels centred on a 200 x 140 screen; the label's ink sits in the matching third.
  for (int a = 0; a < 9; ++a) {
    // The number of the anchor holds both directions: a % 3 is the column from the left and a / 3
    // the row from the top. For example 5 is the right column of the middle row.
    SCOPED_TRACE(a);
    RenderScene scene(200, 140, 1);
    Text& t = label(scene, "Ab", {}, {180, 120});
    t.fontSize = 20;
    t.alignment = static_cast<TextAnchor>(a);
    scene.frame();
    const auto box = scene.ink();
    ASSERT_FALSE(box.empty());
    const int cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    // The rect starts at pixel 10 and each third is 60 pixels wide, so the integer division yields
    // 0, 1 or 2. A centre at 100 gives 90 * 3 / 180 = 1, the middle column.
    EXPECT_EQ((cx - 10) * 3 / 180, a % 3) << "x " << cx;
    EXPECT_EQ((cy - 10) * 3 / 120, a / 3) << "y " << cy;
  }
}

TEST(Renderer, BestFitShrinksUntilTheLabelFitsAndWrapStaysInsideTheWidth) {
  struct Case {
    const char* name;
    bool bestFit, wrap;
    bool fitsWidth, multiline;
  };
  // The first case is the control: it must overflow, which proves that the sentence is too long at
  // size 30 and that the other two fit because of their setting.
  const Case cases[] = {
      {"overflowing without best fit", false, false, false, false},
      {"best fit on one line", true, false, true, false},
      {"wrapped", false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderScene scene(300, 200, 1);
    Text& t = label(scene, "several words that run long", {}, {120, 120});
    t.fontSize = 30;
    t.bestFit = c.bestFit;
    t.minFontSize = 6;
    t.wrap = c.wrap;
    scene.frame();
    const auto box = scene.ink();
    ASSERT_FALSE(box.empty());
    // The rect spans pixels 90..209 across.
    EXPECT_EQ(box.x0 >= 90 && box.x1 <= 209, c.fitsWidth) << box.x0 << ".." << box.x1;
    // Sixty pixels separate one line from several at these sizes. Best fit must stay below it,
    // shrinking the text instead of breaking it.
    EXPECT_EQ(box.height() > 60, c.multiline) << box.height();
  }
}

TEST(Renderer, BoldUsesTheHeavierFace) {
  auto inkOf = [](FontStyle style) {
    RenderScene scene(300, 80, 1);
    Text& t = label(scene, "Bold " + shapeArabic("عريض"), {}, {280, 70});
    t.fontStyle = style;
    scene.frame();
    // Ink is what remains of the 300 x 80 pixels after the black ones are counted.
    return 300 * 80 - scene.count({0, 0, 0, 255}, 60);
  };
  // Bold must cover over a tenth more than normal: 1000 pixels of normal ink need more than 1100.
  // The label mixes Latin and Arabic, and the total takes in both.
  EXPECT_GT(inkOf(FontStyle::Bold), inkOf(FontStyle::Normal) * 11 / 10);
}

// Sliced images and gradients are put together once and copied afterwards: what a later frame copies is
// what the first drew piece by piece, and a change of colour, fade or size shows at once.
TEST(Renderer, KeptSlicesAndGradientsLookAsDrawnAndFollowChanges) {
  RenderScene scene(120, 160, 1, {0.1f, 0.1f, 0.2f, 1});
  auto& bg = scene.add("bg", {}, {});
  bg.rect().stretch();
  auto& ground = bg.addComponent<Image>();
  ground.material = std::make_shared<Material>();
  ground.material->setColor("_ColorA", {1, 0.8f, 0.2f, 1});
  ground.material->setColor("_ColorB", {0.2f, 0.6f, 0.9f, 1});
  ground.material->setColor("_ColorC", {0.3f, 0.1f, 0.5f, 1});
  auto& panel = scene.add("panel", {0, 10}, {90, 70});
  auto& image = panel.addComponent<Image>();
  image.sprite = rendertest::roundedSprite();
  image.type = Image::Type::Sliced;
  image.color = {0.9f, 0.4f, 0.3f, 1};
  auto picture = [&] { return scene.target.rgba(); };
  auto near = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    for (size_t i = 0; i < a.size(); ++i)
      if (std::abs(int(a[i]) - int(b[i])) > 2) return false;
    return true;
  };
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"as it is", [] {}},
      {"another tint",
       [&] {
         image.color = {0.2f, 0.9f, 0.4f, 1};
       }},
      {"half faded", [&] { image.color.a = 0.5f; }},
      {"wider",
       [&] {
         panel.rect().sizeDelta = {100, 70};
       }},
      {"another gradient",
       [&] {
         ground.material->setColor("_ColorB", {0.9f, 0.1f, 0.1f, 1});
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply();
    // A renderer that never drew this look draws it in pieces and strips.
    Renderer once(scene.target.renderer(), rendertest::fontsDir());
    once.render(scene.world, scene.mapping);
    const auto drawn = picture();
    for (int frame = 0; frame < 3; ++frame) {
      scene.frame();
      ASSERT_TRUE(near(picture(), drawn)) << "frame " << frame;
    }
  }
}

// A panel pulsing in size stands still for two frames at each turning point; the sizes it has left are
// let go, so it never keeps more than the one it shows and the one it just left.
TEST(Renderer, APulsingPanelKeepsOnlyTheSizesItShows) {
  RenderScene scene(160, 120, 1);
  auto& panel = scene.add("panel", {}, {90, 60});
  auto& image = panel.addComponent<Image>();
  image.sprite = rendertest::roundedSprite();
  image.type = Image::Type::Sliced;
  // A second panel of the same picture and colour that stays drawn at its own size throughout.
  auto& other = scene.add("other", {0, 45}, {60, 20}).addComponent<Image>();
  other.sprite = image.sprite;
  other.type = Image::Type::Sliced;
  int most = 0;
  for (int beat = 0; beat < 4; ++beat)
    for (const float width : {90.f, 96.f, 102.f, 108.f, 102.f, 96.f}) {
      panel.rect().sizeDelta = {width, 60};
      for (int frame = 0; frame < 2; ++frame) {
        scene.frame();
        most = std::max(most, scene.renderer.stats().keptSlices);
      }
    }
  EXPECT_LE(most, 3);
  EXPECT_GE(scene.renderer.stats().keptSlices, 2) << "the panel that stayed keeps its own";
}

// A screen left behind lets go of its labels and put-together panels with the next screen's first
// frame, though the next screen then stands still and draws no more frames.
TEST(Renderer, ANewScreenLetsGoAtItsFirstFrameOfWhatTheLastOneDrew) {
  RenderScene scene(160, 120, 1);
  label(scene, "Hello", {0, 30}, {120, 30});
  auto& panel = scene.add("panel", {0, -20}, {90, 50}).addComponent<Image>();
  panel.sprite = rendertest::roundedSprite();
  panel.type = Image::Type::Sliced;
  scene.frame();
  scene.frame();
  ASSERT_EQ(scene.renderer.stats().cachedLabels, 1);
  ASSERT_EQ(scene.renderer.stats().keptSlices, 1);
  scene.world.registerScene("Next", [&](World& world) {
    auto& camera = world.createObject("camera").addComponent<Camera>();
    camera.orthographicSize = 60;
    auto& canvas = world.createObject("canvas");
    canvas.addComponent<Canvas>();
    canvas.rect().stretch();
    auto& o = world.createObject("label", &canvas);
    o.rect().sizeDelta = {120, 30};
    o.addComponent<Text>().text = "Other";
  });
  scene.world.loadScene("Next");
  scene.world.step(1.0 / 60);
  scene.frame();
  EXPECT_EQ(scene.renderer.stats().cachedLabels, 1) << "only the new screen's label";
  EXPECT_EQ(scene.renderer.stats().keptSlices, 0);
  EXPECT_FALSE(scene.ink().empty());
}

TEST(Renderer, TexturesUploadOnceAndReplacementsAreNoticed) {
  RenderScene scene(40, 20, 1);
  auto red = solidTexture(4, 4, {255, 0, 0, 255}, {255, 0, 0, 255});
  auto& a = scene.add("a", {-10, 0}, {10, 10}).addComponent<RawImage>();
  auto& b = scene.add("b", {10, 0}, {10, 10}).addComponent<RawImage>();
  a.texture = b.texture = red;
  scene.frame();
  // Two images share one texture, so a single upload serves both.
  EXPECT_EQ(scene.renderer.stats().textureUploads, 1);
  scene.frame();
  EXPECT_EQ(scene.renderer.stats().textureUploads, 0);
  // The old texture dies; a new one may be born at its address and must not show the old pixels.
  a.texture = b.texture = nullptr;
  // Both components let go first, so this gives up the last reference the test holds. Only then is
  // the green texture made, which allows it to land at the freed address.
  red.reset();
  a.texture = b.texture = solidTexture(4, 4, {0, 255, 0, 255}, {0, 255, 0, 255});
  scene.frame();
  EXPECT_EQ(scene.renderer.stats().textureUploads, 1);
  // Image a is centred at x = -10, which is column 20 - 10 = 10. The parentheses keep the macro
  // from splitting the braces at their commas.
  EXPECT_EQ(scene.pixel(10, 10), (Pixel{0, 255, 0, 255}));
}

// A decoded picture lets go of its pixels once uploaded; they come back the same when read, and another
// renderer (a second window, a screenshot) still draws it.
TEST(Renderer, UploadedPicturesFreeTheirPixelsAndStillDrawEverywhere) {
  std::ifstream file(rendertest::assetsDir() + "/map/cactus.webp", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
  auto picture = Texture::fromEncoded(bytes, "cactus");
  ASSERT_NE(picture, nullptr);
  const std::vector<std::uint8_t> decoded = picture->rgba();
  RenderScene scene(64, 64, 1);
  scene.add("picture", {}, {64, 64}).addComponent<RawImage>().texture = picture;
  scene.frame();
  const auto drawn = scene.target.rgba();
  EXPECT_EQ(picture->rgba(), decoded);
  Renderer another(scene.target.renderer(), rendertest::fontsDir());
  another.render(scene.world, scene.mapping);
  EXPECT_EQ(scene.target.rgba(), drawn);
}

// A WebP picture is decoded when it is first drawn, not when it is read: until then it knows its size from
// its header, and drawn it shows what decoding it at once shows. A file whose header reads but whose
// picture is cut off shows clear and says why, once.
TEST(Renderer, WebpPicturesAreDecodedWhenFirstDrawn) {
  std::ifstream file(rendertest::assetsDir() + "/emoji/25b6-fe0f.webp", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
  SDL_Surface* direct = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  ASSERT_NE(direct, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(direct, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* first = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::vector<std::uint8_t> expected(first, first + rgba->w * rgba->h * 4);
  const int w = rgba->w, h = rgba->h;
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(direct);

  auto picture = Texture::fromEncoded(bytes, "play");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), w);
  EXPECT_EQ(picture->height(), h);
  RenderScene scene(64, 64, 1);
  scene.add("picture", {}, {64, 64}).addComponent<RawImage>().texture = picture;
  scene.frame();
  EXPECT_GT(scene.pixel(32, 32)[3], 0) << "drawn";
  EXPECT_EQ(picture->rgba(), expected);

  LogCapture log;
  const std::vector<std::uint8_t> cut(bytes.begin(),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  auto broken = Texture::fromEncoded(cut, "cut");
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->width(), w);
  EXPECT_EQ(log.lines().size(), 0u) << "nothing decoded yet";
  RenderScene other(64, 64, 1);
  other.add("picture", {}, {64, 64}).addComponent<RawImage>().texture = broken;
  other.frame();
  other.frame();
  EXPECT_EQ(broken->pixel(w / 2, h / 2), Color::clear());
  EXPECT_EQ(log.count("\"cut\" could not be decoded"), 1);
}

TEST(Renderer, WithoutAnSdlRendererNothingIsDrawnAndOneLineIsLogged) {
  LogCapture log;
  World world;
  Renderer renderer(nullptr, rendertest::fontsDir());
  // Rendered twice, because a single call could not show that the message is logged once and not
  // on every frame.
  renderer.render(world, ViewMapping{});
  renderer.render(world, ViewMapping{});
  EXPECT_EQ(log.count("no SDL renderer"), 1);
  EXPECT_EQ(renderer.stats().itemsDrawn, 0);
}

}  // namespace
