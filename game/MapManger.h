// MapManger: the map screen. When the scene starts it lays the step buttons out for the stored frontier
// (passed, open and the next five locked), scrolls them to the frontier's place, and limits how far up
// the player may scroll. A press on an open step plays the stage routine (caption, country animation,
// zoom sound) and hands the step to the level launcher; a locked one shows the lock notice. A step the
// launcher refuses gives the player the buttons back with a notice that it cannot open now.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class ArabicText;
class AudioSource;
class GameObject;
}  // namespace engine

class WebsManger;

class MapManger : public engine::Component {
 public:
  // Steps in one part of the map; the part's buttons are the first children of parent_btns.
  static constexpr int kStepsPerPart = 100;
  // Locked steps shown past the frontier.
  static constexpr int kLockedShown = 5;
  // A passed step, under its white number: a byte from the boards' green, so that high contrast keeps it
  // deep on the light meadow while the boards' green goes light on their near-black boards.
  static constexpr engine::Color passedColor{0.06f, 0.47f, 0.22f, 1};
  // The stage routine's two waits, in seconds.
  static constexpr double kCaptionSeconds = 1;
  static constexpr double kAnimationSeconds = 2;
  // Rows of (key, Arabic name); the key names the country's animation clip.
  using CountryTable = std::array<std::array<std::string, 2>, 11>;
  static const CountryTable& countryTable();
  // How far down the buttons (and the landscape under them) stand when the map opens on a frontier, so
  // that the frontier's step is in view: 0 up to the tenth step of a part.
  static float openingScroll(int frontier);

  engine::Ref<engine::GameObject> parent_btns;
  engine::Ref<WebsManger> websManger;
  int step = 0;
  engine::Ref<engine::GameObject> panel_lock_step;
  engine::Ref<engine::Animation> map_animation;
  CountryTable arr_country{};
  engine::Ref<engine::ArabicText> name_country;
  int id_country = 0;
  engine::Vec2 last_pos{};
  engine::Ref<engine::AudioSource> map_zoom_effect;
  int now_step_in_map = 0;
  // "You are here": moved over the frontier's button after the layout, hidden when it is not shown.
  engine::Ref<engine::GameObject> frontier_marker;
  // Tells the player that a step the launcher refused cannot open now; it goes by itself or on a tap.
  engine::Ref<engine::GameObject> panel_refused;

  // Opens step `id`, or refuses it with the lock notice when it lies past the frontier.
  void clickStep(int id);
  // The scroll view's value-changed event (0..1 on each axis, 1 the top): scrolling past the player's
  // share of the part is undone.
  void onValueChanged(engine::Vec2 vector);
  // The stage animation, then the launcher.
  engine::Routine starStep(int id);

  // Shows the flag of the country about to play (its picture read on first show) and hides the others.
  void showCountry(const std::string& key);

  // True from an accepted press until the launcher has answered.
  bool stageRunning() const { return stageRunning_; }

 protected:
  void start() override;

 private:
  void layOutButtons(int first);
  void placeMarker(int first);
  // Stands the marker's pin beside the frontier's button on the first side where it covers no step.
  void placePin(engine::Vec2 button);
  // After a frontier win: the pin travels from the passed step's button to the new frontier's.
  engine::Routine travel(engine::Vec2 from, engine::Vec2 to);

  engine::Random random_;
  bool stageRunning_ = false;
};
