/*
 * Builds one canvas by hand that exercises the engine's drawing, pointer input and sound.
 * buildDemo creates the objects and wires them to each other through Ref fields; after that the
 * scene runs on events. A press on the play button goes through DemoCounter::next to the step
 * label, the particles, the sound and the animation, while pointer events on the letter tiles
 * build up the traced word.
 */
#include "game/scenes/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Material.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// A short rising two-tone click, made from samples so the demo needs no sound files.
std::shared_ptr<const AudioClip> clickClip() {
  std::vector<float> samples;
  const int frames = AudioClip::kRate / 12;
  for (int i = 0; i < frames; ++i) {
    const float t = float(i) / AudioClip::kRate;
    const float envelope = std::exp(-t * 40);
    // The frequency is itself multiplied by t, so the pitch heard climbs as 660 + 1760t: from 660
    // Hz to about 807 Hz when the clip ends after 1/12 s. The envelope is down to about 0.04 by
    // then, which keeps the cut at the end faint.
    const float tone = 0.35f * envelope * std::sin(2 * 3.14159265f * (660 + 880 * t) * t);
    // Pushed twice, once for the left and once for the right channel, to match the channel count
    // of 2 given to fromSamples.
    samples.push_back(tone);
    samples.push_back(tone);
  }
  return AudioClip::fromSamples("click", samples, 2, AudioClip::kRate);
}

// One letter of the traced row: lights up when the held pointer enters it, and adds its letter.
class DemoTile : public Component, public PointerDownHandler, public PointerEnterHandler {
 public:
  std::string letter;
  Ref<ArabicText> traced;

  void onPointerDown(const PointerEvent&) override {
    // A press starts a new word. The dimming and clearing come before add(), which would otherwise
    // have its own light and letter wiped.
    for (auto* tile : gameObject().parent()->getComponentsInChildren<DemoTile>()) tile->light(false);
    if (traced) traced->setText("");
    add();
  }
  void onPointerEnter(const PointerEvent&) override { add(); }

 private:
  // Does not check whether the tile is already lit, so entering it again in the same drag appends
  // its letter again.
  void add() {
    light(true);
    if (traced) traced->setText(traced->text() + letter);
  }
  void light(bool on) {
    if (auto* tile = gameObject().getComponent<Image>()) tile->color = on ? kGood : kCard;
  }
};

// The play button's handler: counts the steps, bursts coins and clicks.
class DemoCounter : public Component {
 public:
  Ref<ArabicText> stepLabel;
  Ref<ParticleSystem> coins;
  Ref<AudioSource> sound;
  Ref<Animation> pulse;
  // Matches the 12 written into the label by buildDemo, so the first press shows 13.
  int step = 12;

  // Each target is tested separately, so an unset one drops only its own effect.
  void next() {
    ++step;
    if (stepLabel) stepLabel->setText("المرحلة " + std::to_string(step));
    if (coins) coins->play();
    if (sound) sound->playOneShot(sound->clip);
    if (pulse) pulse->play("pulse");
  }
};

void buildDemo(World& world) {
  GameObject& cameraObject = world.createObject("Main Camera");
  auto& camera = cameraObject.addComponent<Camera>();

  GameObject& canvasObject = fill(world, "Canvas", nullptr);
  canvasObject.addComponent<Canvas>().worldCamera = Ref<Camera>(&camera);

  // Its own gradient: there is no frame here to lend the theme's.
  GameObject& background = fill(world, "background", &canvasObject);
  auto& gradient = background.addComponent<Image>();
  gradient.material = std::make_shared<Material>();
  gradient.material->setColor("_ColorA", {0.36f, 0.56f, 0.96f, 1});
  gradient.material->setColor("_ColorB", {0.58f, 0.47f, 0.93f, 1});
  gradient.material->setColor("_ColorC", {0.98f, 0.66f, 0.62f, 1});
  gradient.raycastTarget = false;

  label(world, "title", canvasObject, {0, 360}, {380, 90}, "حروف", kBannerText.withSize(64));
  auto& step = label(world, "text_step_type", canvasObject, {0, 280}, {380, 56}, "المرحلة 12",
                     TextStyle{.fontSize = 36});

  // The play button: a raised key with a label, a pulse, the coin burst and a click sound.
  Button& button =
      widgets::button(world, "play_btn", canvasObject, {0, 180}, {240, 76}, "العب", kAccent, nullptr, 34);
  GameObject& play = button.gameObject();
  AnimationClip clip;
  // DemoCounter::next plays the clip by this name, so the two strings must stay the same.
  clip.name = "pulse";
  // Swells by 12% within 0.08 s and ends at 1 after 0.2 s, so the button is left at its normal
  // size.
  clip.scale = {{0, {1, 1}}, {0.08f, {1.12f, 1.12f}}, {0.2f, {1, 1}}};
  Animation& pulse = addClip(play, std::move(clip));
  auto& coins = node(world, "coins_effect", &canvasObject, {0, 180}, {10, 10}).addComponent<ParticleSystem>();
  auto& sound = play.addComponent<AudioSource>();
  sound.clip = clickClip();
  auto& counter = play.addComponent<DemoCounter>();
  counter.stepLabel = Ref<ArabicText>(&step);
  counter.coins = Ref<ParticleSystem>(&coins);
  counter.sound = Ref<AudioSource>(&sound);
  counter.pulse = Ref<Animation>(&pulse);
  // Added here, with nullptr given to the button helper above, because the counter sits on the
  // object that the helper creates.
  button.onClick.addListener([&counter] { counter.next(); });

  // A row of letters, read right to left, traced by dragging across it.
  auto& traced = label(world, "traced", canvasObject, {0, 90}, {380, 50}, "", kTitleText.withSize(32));
  GameObject& row = node(world, "letters", &canvasObject, {0, 20}, {380, 72});
  auto& layout = row.addComponent<HorizontalLayoutGroup>();
  layout.spacing = 8;
  // The letters below are listed in reading order; reversing puts the first one on the right. Four
  // tiles and three gaps take 4 * 72 + 3 * 8 = 312 of the row's 380 units.
  layout.reverseArrangement = true;
  for (const char* letter : {"ك", "ت", "ا", "ب"}) {
    GameObject& tile = node(world, letter, &row, {}, {72, 72});
    image(tile, keySprite(), kCard);
    auto& t = tile.addComponent<DemoTile>();
    t.letter = letter;
    t.traced = Ref<ArabicText>(&traced);
    label(world, "letter", tile, {0, 3}, {64, 64}, letter, kTitleText.withSize(36));
  }

  // A name field.
  GameObject& field = node(world, "name_field", &canvasObject, {0, -80}, {320, 60});
  image(field, panelSprite(), kCard);
  auto& input = field.addComponent<InputField>();
  auto& typed = label(world, "Text", field, {}, {296, 52}, "", TextStyle{.color = kInk});
  auto& hint = label(world, "Placeholder", field, {}, {296, 52}, "اكتب اسمك", TextStyle{.color = kMutedInk});
  input.textComponent = Ref<Text>(&typed.label());
  input.placeholder = Ref<Text>(&hint.label());
  input.characterLimit = 20;

  // A scroll list of steps.
  GameObject& viewport = node(world, "list", &canvasObject, {0, -290}, {320, 300});
  image(viewport, panelSprite(), {1, 1, 1, 0.35f});
  viewport.addComponent<RectMask>();
  GameObject& content = world.createObject("content", &viewport);
  // Anchored and pivoted on the viewport's top edge, so the list is as wide as the viewport and
  // hangs down from its first step.
  content.rect().anchorMin = {0, 1};
  content.rect().anchorMax = {1, 1};
  content.rect().pivot = {0.5f, 1};
  // Must follow the item count, height and spacing below: 56 + 8 = 64 for each of 20 steps, plus
  // 16 of padding, gives 1296 units behind a 300-unit window.
  content.rect().sizeDelta = {0, 20 * 64 + 16};
  auto& column = content.addComponent<VerticalLayoutGroup>();
  column.spacing = 8;
  column.padding = {8, 8, 8, 8};
  column.childAlignment = TextAnchor::UpperCenter;
  for (int i = 1; i <= 20; ++i) {
    GameObject& item = node(world, std::to_string(i), &content, {}, {296, 56});
    image(item, panelSprite(), kCard);
    label(world, "label", item, {}, {280, 50}, "المرحلة " + std::to_string(i),
          TextStyle{.fontSize = 26, .color = kInk});
  }
  auto& scroll = viewport.addComponent<ScrollRect>();
  scroll.content = Ref<GameObject>(&content);
}

}  // namespace

void registerDemoScene(World& world) { world.registerScene("Demo", buildDemo); }
