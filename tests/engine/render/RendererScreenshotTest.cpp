// Scenes rendered headless and compared with committed reference pictures within a tolerance
// (tests/ReferencePicture.h).
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ReferencePicture.h"

using namespace engine;
using rendertest::RenderScene;

namespace {

void expectMatchesReference(const OffscreenTarget& target, const std::string& name) {
  reference::expectMatches(target, "tests/engine/render/reference", name);
}

TEST(RendererScreenshot, GradientBackground) {
  RenderScene scene(180, 320);
  auto& bg = scene.add("background", {}, {});
  bg.rect().stretch();
  auto& image = bg.addComponent<Image>();
  image.material = std::make_shared<Material>();
  image.material->setColor("_ColorA", {0.99f, 0.78f, 0.56f, 1});
  image.material->setColor("_ColorB", {0.93f, 0.52f, 0.64f, 1});
  image.material->setColor("_ColorC", {0.36f, 0.38f, 0.82f, 1});
  scene.frame();
  expectMatchesReference(scene.target, "gradient");
}

TEST(RendererScreenshot, NineSlicedButtonWithLabel) {
  RenderScene scene(400, 200, 2, {0.93f, 0.95f, 0.98f, 1});
  auto sprite = rendertest::roundedSprite();
  // Stretched far wider than its 24 x 24 unit sprite, corners untouched.
  auto& button = scene.add("button", {0, 16}, {180, 56});
  auto& image = button.addComponent<Image>();
  image.sprite = sprite;
  image.type = Image::Type::Sliced;
  image.color = {0.16f, 0.62f, 0.46f, 1};
  auto& label = scene.add("label", {}, {}, &button);
  label.rect().stretch();
  label.addComponent<ArabicText>().setText("العب الآن");
  label.getComponent<Text>()->fontSize = 26;
  // A small one, squeezed below its borders.
  auto& small = scene.add("small", {0, -34}, {40, 20});
  auto& smallImage = small.addComponent<Image>();
  smallImage.sprite = sprite;
  smallImage.type = Image::Type::Sliced;
  smallImage.color = {0.95f, 0.55f, 0.2f, 1};
  scene.frame();
  expectMatchesReference(scene.target, "button");
}

TEST(RendererScreenshot, ArabicLabels) {
  RenderScene scene(400, 400, 2, {0.08f, 0.09f, 0.14f, 1});
  struct Line {
    const char* text;
    float y;
    int size;
    Color color;
  };
  const Line lines[] = {
      {"المرحلة 12", 70, 30, {1, 0.84f, 0.3f, 1}},
      {"أربع صور", 30, 30, Color::white()},
      {"المستوى Level 5", -10, 22, {0.7f, 0.85f, 1, 1}},
  };
  for (const Line& line : lines) {
    auto& o = scene.add("label", {0, line.y}, {190, 40});
    o.addComponent<ArabicText>().setText(line.text);
    auto& text = *o.getComponent<Text>();
    text.fontSize = line.size;
    text.color = line.color;
  }
  // Wrapped right to left: the first words read on the top line, from the right.
  auto& paragraph = scene.add("paragraph", {0, -65}, {120, 70});
  paragraph.addComponent<ArabicText>().setText("كلمة أولى ثم كلمة ثانية");
  paragraph.getComponent<Text>()->fontSize = 18;
  paragraph.getComponent<Text>()->alignment = TextAnchor::UpperRight;
  scene.frame();
  expectMatchesReference(scene.target, "arabic_labels");
}

// Marks on the letter they belong to, ligatures with their marks, and mixed directions on one line: each
// row is a word a player meets in the game or a case that goes wrong when shaping and ordering are apart.
TEST(RendererScreenshot, ArabicMarksOnTheirLetters) {
  RenderScene scene(400, 560, 2, {1, 1, 1, 1});
  const char* rows[] = {
      "سؤالاً",         // tanween fath on the final alef, after lam-alef
      "كَتَبَ",          // fatha on each letter
      "كُتُبٌ",          // damma and tanween damm
      "بِنتٍ",          // kasra and tanween kasr
      "مُدَرِّسَة",       // shadda with kasra
      "شَدَّ",           // shadda with fatha
      "قُرْآن",          // sukun, alef madda
      "لأنّ لإن",       // lam-alef with hamza above and below, shadda after
      "المرحلة 12",     // digits keep their order inside Arabic
      "كلمة Word ثم 3.5",  // Latin and a decimal number in one Arabic line
  };
  float y = 122;
  for (const char* row : rows) {
    auto& o = scene.add("row", {0, y}, {190, 26});
    o.addComponent<ArabicText>().setText(row);
    auto& text = *o.getComponent<Text>();
    text.fontSize = 20;
    text.color = {0.1f, 0.1f, 0.15f, 1};
    y -= 27;
  }
  scene.frame();
  expectMatchesReference(scene.target, "arabic_marks");
}

}  // namespace

