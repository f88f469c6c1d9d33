#include "game/MapManger.h"

#include <cmath>
#include <utility>

#include "engine/app/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/Script_main/StoredKeys.h"
#include "game/Script_main/WebsManger.h"
#include "game/Step_btn.h"

using namespace engine;

namespace {

void show(const Ref<GameObject>& object, bool on) {
  if (object) object->setActive(on);
}

}  // namespace

const MapManger::CountryTable& MapManger::countryTable() {
  // Iraq stands twice, so it is drawn twice as often as each other country.
  static const CountryTable table{{{"egypt", "مصر"},
                                   {"iraq", "العراق"},
                                   {"syria", "سوريا"},
                                   {"algeria", "الجزائر"},
                                   {"libya", "ليبيا"},
                                   {"morocco", "المغرب"},
                                   {"saudi", "السعودية"},
                                   {"sudan", "السودان"},
                                   {"yemen", "اليمن"},
                                   {"palestine", "فلسطين"},
                                   {"iraq", "العراق"}}};
  return table;
}

void MapManger::start() {
  step = stored::frontier(world());
  websManger = world().findObjectOfType<WebsManger>(true);

  const int first = step <= 100 ? 1 : step <= 200 ? 101 : step <= 300 ? 201 : 301;
  layOutButtons(first);
  placeMarker(first);

  arr_country = countryTable();
  id_country = random_.range(0, int(arr_country.size()));

  if (step <= 100)
    now_step_in_map = step;
  else if (step <= 200)
    now_step_in_map = step - 100;
  else if (step <= 300)
    now_step_in_map = step - 200;

  if (parent_btns) {
    // The scene stands the buttons there already, so its first frame shows the map as it opens.
    parent_btns->rect().anchoredPosition.y = -openingScroll(step);
    last_pos = parent_btns->rect().anchoredPosition;
  }
}

float MapManger::openingScroll(int frontier) {
  const int inPart = frontier <= 100   ? frontier
                     : frontier <= 200 ? frontier - 100
                     : frontier <= 300 ? frontier - 200
                                       : 0;
  return inPart >= 11 ? float(inPart) * (inPart < 36 ? 40.0f : 52.0f) : 0;
}

void MapManger::layOutButtons(int first) {
  if (!parent_btns) {
    log::error("MapManger: parent_btns is not set; the map shows no step buttons");
    return;
  }
  if (!Manger_base::instance) {
    log::error("MapManger: there is no frame manager (the game starts in \"Main\"); the map shows no steps");
    return;
  }
  const int total = Manger_base::instance->total_step_count;
  const Color passed = passedColor;
  // In 64 bits: five past a frontier near the int limit is past the limit.
  const long long lastShown = static_cast<long long>(step) + kLockedShown;
  int i = 0;
  for (int a = first; a <= total && i < kStepsPerPart && a <= lastShown; ++a, ++i) {
    if (size_t(i) >= parent_btns->childCount()) {
      log::error("MapManger: parent_btns has only " + std::to_string(parent_btns->childCount()) +
                 " children; step " + std::to_string(a) + " and later are not shown");
      return;
    }
    GameObject& child = parent_btns->child(size_t(i));
    child.setActive(true);
    auto* btn = child.getComponent<Step_btn>();
    if (!btn) continue;
    if (btn->id) btn->id->text = std::to_string(a);
    if (a > step) continue;  // locked: the authored look
    show(btn->lock_img, false);
    if (btn->id) btn->id->gameObject().setActive(true);
    if (a < step) {
      if (btn->background) btn->background->color = passed;
      if (btn->id) btn->id->color = Color::white();
    } else if (btn->background) {
      btn->background->color = Color::white();
    }
  }
}

void MapManger::placeMarker(int first) {
  if (!frontier_marker || !parent_btns) return;
  // In 64 bits: a frontier near the negative int limit minus the first number is past the limit.
  const long long index = static_cast<long long>(step) - first;
  const bool shown = index >= 0 && index < kStepsPerPart && size_t(index) < parent_btns->childCount() &&
                     Manger_base::instance && step <= Manger_base::instance->total_step_count;
  frontier_marker->setActive(shown);
  if (!shown) return;
  const engine::Vec2 to = parent_btns->child(size_t(index)).rect().anchoredPosition;
  frontier_marker->rect().anchoredPosition = to;
  placePin(to);
  const int passed = std::exchange(Manger_base::instance->passed_step, 0);
  if (passed == step - 1 && index > 0)
    startRoutine(travel(parent_btns->child(size_t(index - 1)).rect().anchoredPosition, to));
}

void MapManger::placePin(engine::Vec2 button) {
  GameObject* pin = frontier_marker ? frontier_marker->childNamed("pin") : nullptr;
  if (!pin || !parent_btns) return;
  // Above first, then leaning in from either side: the road's neighbours are never on all of them.
  constexpr engine::Vec2 kSpots[] = {{0, 60}, {-56, 50}, {56, 50}, {-60, 6}, {60, 6}};
  // The pin and the room its bounce takes, against each shown button, the frontier's own included.
  const engine::Vec2 pinSize{42, 52}, buttonSize = frontier_marker->rect().sizeDelta;
  const auto covers = [&](engine::Vec2 spot) {
    const engine::Vec2 centre = button + spot + engine::Vec2{0, 5};
    for (size_t i = 0; i < parent_btns->childCount(); ++i) {
      const GameObject& other = parent_btns->child(i);
      if (&other == frontier_marker.get() || !other.activeSelf() || !other.getComponent<Step_btn>()) continue;
      const engine::Vec2 d = other.rect().anchoredPosition - centre;
      if (std::abs(d.x) < (pinSize.x + buttonSize.x) / 2 && std::abs(d.y) < (pinSize.y + buttonSize.y) / 2)
        return true;
    }
    return false;
  };
  engine::Vec2 chosen = kSpots[0];
  for (const engine::Vec2 spot : kSpots)
    if (!covers(spot)) {
      chosen = spot;
      break;
    }
  pin->rect().anchoredPosition = chosen;
  // Leaning so that its point shows the button.
  pin->rect().rotation = std::atan2(-chosen.x, chosen.y) * 180 / 3.14159265f;
}

engine::Routine MapManger::travel(engine::Vec2 from, engine::Vec2 to) {
  constexpr int kFrames = 30;  // half a second at 60 frames a second
  for (int i = 0; i <= kFrames; ++i) {
    if (!frontier_marker) co_return;
    float u = static_cast<float>(i) / kFrames;
    u = u * u * (3 - 2 * u);
    // A small hop on the way, so it reads as the pin moving on rather than sliding.
    const float hop = 40 * 4 * u * (1 - u);
    frontier_marker->rect().anchoredPosition = from + (to - from) * u + engine::Vec2{0, hop};
    world().requestFrame();
    co_await engine::seconds(1.0 / 60);
  }
}

void MapManger::clickStep(int id) {
  if (stageRunning_) return;
  if (step < id) {
    if (SoundsManger::instance) SoundsManger::instance->run_false_effect();
    show(panel_lock_step, true);
    return;
  }
  show(parent_btns, false);
  if (name_country) name_country->setText("المرحلة " + std::to_string(id));
  stageRunning_ = true;
  startRoutine(starStep(id));
}

Routine MapManger::starStep(int id) {
  if (SoundsManger::instance) SoundsManger::instance->clickBtn();
  if (name_country) name_country->gameObject().setActive(true);
  co_await seconds(kCaptionSeconds);

  const std::string& key = arr_country[size_t(id_country) % arr_country.size()][0];
  showCountry(key);
  if (map_animation) map_animation->play(key);
  if (name_country) name_country->gameObject().setActive(false);
  // A sound effect like any other: silent while the player has turned effects off.
  if (map_zoom_effect && (!SoundsManger::instance || SoundsManger::instance->effectsOn()))
    map_zoom_effect->play();
  co_await seconds(kAnimationSeconds);

  const bool opened = websManger && websManger->startStep(id);
  stageRunning_ = false;
  if (opened) {
    if (Manger_base::instance) Manger_base::instance->now_step = id;
    co_return;
  }
  // A refused step (no usable record) opens no scene: give the player the map back, and say so.
  if (!websManger)
    log::error("MapManger: the map has no level launcher; step " + std::to_string(id) + " cannot open");
  show(parent_btns, true);
  show(panel_refused, true);
}

void MapManger::showCountry(const std::string& key) {
  if (!map_animation) return;
  GameObject& holder = map_animation->gameObject();
  for (size_t i = 0; i < holder.childCount(); ++i) {
    GameObject& flag = holder.child(i);
    if (flag.name() == "glow") continue;
    flag.setActive(flag.name() == key);
    // Read on first show (usually decoded already by the map's idle preparation).
    GameObject* picture = flag.name() == key ? flag.childNamed("flag") : nullptr;
    if (auto* image = picture ? picture->getComponent<Image>() : nullptr; image && !image->sprite)
      image->sprite = world().service<Resources>().sprite("map/flags/" + key);
  }
}

void MapManger::onValueChanged(Vec2 vector) {
  if (!parent_btns) return;
  if (float(now_step_in_map) * 0.01f < vector.y)
    parent_btns->rect().anchoredPosition = last_pos;
  else
    last_pos = parent_btns->rect().anchoredPosition;
}
