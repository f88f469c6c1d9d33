#include "game/daily/DailyButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Script_main/SoundsManger.h"
#include "game/daily/DailyLaunch.h"
#include "game/daily/DailyPuzzles.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

void buildDailyButton(World& world, GameObject& parent, Vec2 position) {
  Button& daily = button(
      world, "btn_daily", parent, position, {250, 60}, "لغز اليوم", kAccent,
      [&world] {
        if (SoundsManger::instance) SoundsManger::instance->clickSquare();
        world.loadScene("Daily");
      },
      28);
  GameObject& object = daily.gameObject();
  // The calendar leads the words, on their right where Arabic starts.
  if (GameObject* caption = object.childNamed("label")) caption->rect().anchoredPosition = {-18, 4};
  picture(node(world, "icon", &object, {88, 3}, {40, 40}), emoji(world, "1f4c5"));
  GameObject& badge = node(world, "badge", &object, {118, 24}, {26, 26});
  // A deep red, so that the small white count on it reads.
  image(badge, dotSprite(), {0.78f, 0.12f, 0.16f, 1}, false).raycastTarget = false;
  label(world, "text", badge, {0, 1}, {26, 26}, "1", 16, Color::white(), FontStyle::Bold);
  AnimationClip beat;
  beat.name = "beat";
  beat.loop = true;
  beat.restAfterLoops = kAttentionLoops;
  beat.scale = {{0, {1, 1}}, {0.5f, {1.18f, 1.18f}}, {1.0f, {1, 1}}};
  addClip(badge, std::move(beat), true);
  // Reading and checking the pool of puzzles is the dearest part of the main menu, so it waits until the
  // menu is on the screen: the badge comes a frame later.
  badge.setActive(false);
  world.post([&world, shown = Ref<GameObject>(badge)] {
    if (shown) shown->setActive(dailyPoolUsable(world) && !dailyWonToday(world));
  });
}
