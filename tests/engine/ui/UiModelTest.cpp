// The UI data model the game writes and the renderer reads: labels, buttons, input fields, layout,
// animation clips, particle bursts and native sizes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Builds small object trees in a fresh World for each test, sets component fields, and checks what
// the components did to rects, text and alpha. gtest constructs the fixture anew per test, so no
// object or clock time carries over. The world tests share one order: create objects, run a frame
// so that components start and layouts are applied, then read results. Rects placed by a layout
// group are read after another frame whenever its fields change, while text, clicks and native
// sizes are checked straight after the call.
struct UiModel : testing::Test {
  World w;
  GameObject& make(const std::string& name, GameObject* parent = nullptr) { return w.createObject(name, parent); }
};

TEST_F(UiModel, ArabicTextShowsTheVisualFormAndKeepsTheLogicalText) {
  auto& o = make("title");
  auto& label = o.addComponent<ArabicText>();
  w.advanceFrames(1);
  label.setText("المرحلة 12");
  EXPECT_EQ(label.text(), "المرحلة 12");
  ASSERT_NE(o.getComponent<Text>(), nullptr);
  // The expected value comes from the same shaper, so this proves that the label passes its text
  // through it, not that the shaping is right. The next check rules out a shaper that returns its
  // input.
  EXPECT_EQ(o.getComponent<Text>()->text, shapeArabic("المرحلة 12"));
  EXPECT_NE(o.getComponent<Text>()->text, "المرحلة 12");
  // Someone overwrote the label: setting the same text again must restore it.
  o.getComponent<Text>()->text = "x";
  label.setText("المرحلة 12");
  EXPECT_EQ(o.getComponent<Text>()->text, shapeArabic("المرحلة 12"));
}

TEST_F(UiModel, ButtonClicksOnlyWhenInteractableAndActive) {
  auto& o = make("btn");
  o.addComponent<Image>();
  auto& b = o.addComponent<Button>();
  int clicks = 0;
  b.onClick.addListener([&] { ++clicks; });
  w.advanceFrames(1);
  // The test never sets the target, so the button has found the Image on its own object by the end
  // of the first frame.
  EXPECT_EQ(b.targetGraphic.get(), o.getComponent<Image>());
  b.click();
  b.interactable = false;
  b.click();
  // Switched back on so that the inactive object alone can stop the third click.
  b.interactable = true;
  o.setActive(false);
  b.click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiModel, InputFieldCleansLimitsAndReportsEachChangeOnce) {
  auto& o = make("code");
  auto& field = o.addComponent<InputField>();
  auto& shown = make("text", &o).addComponent<Text>();
  auto& hint = make("placeholder", &o);
  hint.addComponent<Text>();
  field.textComponent = &shown;
  field.placeholder = hint.getComponent<Text>();
  field.characterLimit = 6;
  std::vector<std::string> changes;
  field.onValueChanged.addListener([&](const std::string& t) { changes.push_back(t); });
  w.advanceFrames(1);
  EXPECT_TRUE(hint.activeSelf());

  field.insert("AB\n12");   // a pasted line break is dropped
  // "AB12" holds four characters, so two of these four fit. The result is six characters but eight
  // bytes in UTF-8, where each Arabic letter takes two.
  field.insert("كود9");      // cut at six characters, not six bytes
  field.setText("AB12كو");   // unchanged: no event
  // Removes the whole last letter, both of its bytes.
  field.deleteBackward();
  // Three entries for four calls, in logical order; only the Text component receives the shaped
  // form.
  EXPECT_EQ(changes, (std::vector<std::string>{"AB12", "AB12كو", "AB12ك"}));
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_EQ(shown.text, shapeArabic("AB12ك"));

  // Neither byte can occur in valid UTF-8, so the field goes from "AB12ك" to empty and the
  // placeholder returns.
  field.setText("\xff\xfe");  // nothing printable survives
  EXPECT_EQ(field.text(), "");
  EXPECT_TRUE(hint.activeSelf());
}

TEST_F(UiModel, HorizontalLayoutPlacesChildrenWithSpacingPaddingAndReverseOrder) {
  auto& row = make("row");
  row.rect().setSize({300, 60});
  auto& layout = row.addComponent<HorizontalLayoutGroup>();
  layout.spacing = 10;
  layout.padding.left = 5;
  for (int i = 0; i < 3; ++i) make("c" + std::to_string(i), &row).rect().setSize({40, 40});
  // An inactive child must take no room: its gap alone would shift the centred run by 5 units.
  make("hidden", &row).setActive(false);
  w.advanceFrames(1);
  // Centred run of 3 * 40 + 2 * 10 = 140 in 295 units after the padding.
  float left = row.worldRect().x + 5 + (295 - 140) / 2.0f;
  EXPECT_FLOAT_EQ(row.child(0).worldRect().x, left);
  EXPECT_FLOAT_EQ(row.child(1).worldRect().x, left + 50);
  EXPECT_FLOAT_EQ(row.child(2).worldRect().center().y, row.worldRect().center().y);

  layout.reverseArrangement = true;
  layout.childAlignment = TextAnchor::UpperRight;
  w.advanceFrames(1);
  // Taking 77.5 off `left` gives the padded left edge, x + 5; adding the free 155 gives x + 160.
  // Reversed, child 2 leads at 160, child 1 follows at 210 and child 0 at 260, ending at the right
  // edge, 300.
  EXPECT_FLOAT_EQ(row.child(2).worldRect().x, left - (295 - 140) / 2.0f + (295 - 140));
  EXPECT_FLOAT_EQ(row.child(0).worldRect().x + 40, row.worldRect().x + 300);
  // A rect's y is its lower edge and grows upwards, so upper alignment means equal top edges.
  EXPECT_FLOAT_EQ(row.child(0).worldRect().y + 40, row.worldRect().y + 60);
}

TEST_F(UiModel, VerticalLayoutRunsTopToBottom) {
  auto& column = make("column");
  column.rect().setSize({100, 200});
  column.addComponent<VerticalLayoutGroup>().spacing = 8;
  for (int i = 0; i < 2; ++i) make("c", &column).rect().setSize({100, 30});
  w.advanceFrames(1);
  // One child height of 30 plus the gap of 8.
  EXPECT_FLOAT_EQ(column.child(0).worldRect().y, column.child(1).worldRect().y + 38);
  // The run is 30 + 8 + 30 = 68 high and centred, so the first child's centre lies 34 - 15 = 19
  // above the middle.
  EXPECT_FLOAT_EQ(column.child(0).worldRect().center().y - column.worldRect().center().y, 19);
}

TEST_F(UiModel, GridLayoutFillsRowsInReadingOrderAndSizesItsCells) {
  auto& grid = make("grid");
  grid.rect().setSize({200, 200});
  auto& layout = grid.addComponent<GridLayoutGroup>();
  layout.columns = 2;
  layout.cellSize = {40, 30};
  layout.spacing = {10, 6};
  // Sized unlike the cells, so that 40 x 30 below can only come from the layout.
  for (int i = 0; i < 3; ++i) make("c" + std::to_string(i), &grid).rect().setSize({5, 5});
  make("hidden", &grid).setActive(false);
  w.advanceFrames(1);
  // Two columns of 40 and a gap of 10, two rows of 30 and a gap of 6, centred in 200 x 200.
  const Rect g = grid.worldRect();
  const float left = g.x + (200 - 90) / 2.0f, top = g.y + (200 + 66) / 2.0f;
  EXPECT_EQ(grid.child(0).size(), (Vec2{40, 30}));
  EXPECT_FLOAT_EQ(grid.child(0).worldRect().x, left);
  EXPECT_FLOAT_EQ(grid.child(0).worldRect().y + 30, top);
  EXPECT_FLOAT_EQ(grid.child(1).worldRect().x, left + 50);
  EXPECT_FLOAT_EQ(grid.child(2).worldRect().x, left);
  EXPECT_FLOAT_EQ(grid.child(2).worldRect().y + 30, top - 36);

  // Right to left: the first cell of a row is its rightmost.
  layout.rightToLeft = true;
  w.advanceFrames(1);
  EXPECT_FLOAT_EQ(grid.child(0).worldRect().x, left + 50);
  EXPECT_FLOAT_EQ(grid.child(1).worldRect().x, left);
  // The third child is alone in its row and still takes the right-hand column.
  EXPECT_FLOAT_EQ(grid.child(2).worldRect().x, left + 50);
}

// Keys are pairs of time in seconds and value. There is no rotation track, which lets the test
// tell tracked values from untracked ones.
AnimationClip pop() {
  AnimationClip c;
  c.name = "pop";
  c.scale = {{0, {0, 0}}, {0.5f, {1, 1}}};
  c.alpha = {{0, 0}, {0.5f, 1}};
  return c;
}

TEST_F(UiModel, AnimationPlaysDefaultOrNamedClipOnTheClockAndHoldsItsEnd) {
  auto& o = make("panel");
  auto& anim = o.addComponent<Animation>();
  anim.addClip(pop());
  AnimationClip spin;
  spin.name = "spin";
  spin.rotation = {{0, 0}, {1, 90}};
  anim.addClip(spin);
  w.advanceFrames(1);

  EXPECT_TRUE(anim.play());  // the first clip added is the default
  // The first key is applied by play() itself, before any frame runs.
  EXPECT_EQ(o.rect().localScale, (Vec2{0, 0}));
  w.advanceSeconds(0.25);
  // 0.25 s is halfway to the key at 0.5 s; the tolerance leaves room for whole frame steps.
  EXPECT_NEAR(o.rect().localScale.x, 0.5f, 0.02f);
  // The test adds no CanvasGroup, so this relies on the animation supplying one for its alpha
  // track.
  EXPECT_GT(o.getComponent<CanvasGroup>()->alpha, 0.4f);
  w.advanceSeconds(0.5);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(o.rect().localScale, (Vec2{1, 1}));

  EXPECT_TRUE(anim.play("spin"));
  EXPECT_TRUE(anim.isPlaying("spin"));
  w.advanceSeconds(2);
  EXPECT_FLOAT_EQ(o.rect().rotation, 90);
  EXPECT_EQ(o.rect().localScale, (Vec2{1, 1}));  // a clip leaves untracked values alone

  LogCapture log;
  EXPECT_FALSE(anim.play("shake"));
  EXPECT_TRUE(log.containsError("no clip \"shake\""));
}

TEST_F(UiModel, ParticleBurstFliesAndIsGoneAfterItsLifetime) {
  auto& o = make("coins_effect");
  auto& ps = o.addComponent<ParticleSystem>();
  w.advanceFrames(1);
  ps.play();
  // The burst exists as soon as play() returns, before a frame has passed.
  ASSERT_EQ(ps.particles().size(), size_t(ps.burstCount));
  w.advanceFrames(6);
  for (auto& p : ps.particles()) EXPECT_GT(std::hypot(p.position.x, p.position.y), 0);
  w.advanceSeconds(ps.lifetime + 0.1);
  EXPECT_FALSE(ps.isPlaying());
  o.setActive(false);
  ps.play();  // an inactive effect stays quiet
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(UiModel, NativeSizeIsTheTexturePixelsAndCollapsesStretchedAnchors) {
  auto& o = make("top_img");
  o.rect().stretch();
  auto& raw = o.addComponent<RawImage>();
  raw.setNativeSize();  // no texture yet: unchanged
  EXPECT_EQ(o.rect().sizeDelta, (Vec2{0, 0}));
  // 3 x 2 pixels at four bytes each make 24.
  raw.texture = Texture::fromRgba(3, 2, std::vector<uint8_t>(24, 255), "pic");
  raw.setNativeSize();
  EXPECT_EQ(o.size(), (Vec2{3, 2}));

  auto& img = make("icon").addComponent<Image>();
  img.sprite = Sprite::fromTexture(raw.texture);
  img.setNativeSize();
  EXPECT_EQ(img.gameObject().size(), (Vec2{3, 2}));

  LogCapture log;
  // 3 x 3 pixels would need 36 bytes; a mismatch yields null and one log line, as does undecodable
  // data.
  EXPECT_EQ(Texture::fromRgba(3, 3, std::vector<uint8_t>(24), "bad"), nullptr);
  EXPECT_EQ(Texture::fromEncoded(std::vector<uint8_t>{1, 2, 3}, "junk.png"), nullptr);
  EXPECT_EQ(log.lines().size(), 2u);
}

// Pixels drawn in code are painted when first asked for, and again once let go; a painter that gives the
// wrong number of bytes leaves the picture clear and says so.
TEST_F(UiModel, PaintedTexturesPaintWhenFirstAskedFor) {
  int painted = 0;
  auto texture = Texture::fromPainter(
      2, 1,
      [&painted] {
        ++painted;
        return std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128};
      },
      "painted");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->size(), (Vec2{2, 1}));
  EXPECT_EQ(painted, 0);
  // The second pixel is bytes 4 to 7, blue at half alpha; this read triggers the first painting.
  EXPECT_EQ(texture->pixel(1, 0).b, 1.0f);
  texture->releasePixels();
  // Releasing does not repaint; the next read does, raising the count to 2.
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(texture->pixel(0, 0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(painted, 2);

  LogCapture log;
  // 2 x 2 needs 16 bytes. Creation still succeeds, because the painter's output is only measured
  // once a pixel is read.
  auto wrong = Texture::fromPainter(2, 2, [] { return std::vector<uint8_t>(3, 255); }, "wrong");
  ASSERT_NE(wrong, nullptr);
  EXPECT_EQ(wrong->pixel(1, 1), Color::clear());
  EXPECT_EQ(log.count("\"wrong\" was painted with 3 bytes"), 1);
  // An empty size or a null painter is refused at creation, without waiting for a read.
  EXPECT_EQ(Texture::fromPainter(0, 2, [] { return std::vector<uint8_t>(); }, "none"), nullptr);
  EXPECT_EQ(Texture::fromPainter(2, 2, nullptr, "none"), nullptr);
}

}  // namespace
