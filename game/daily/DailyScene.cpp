/*
 * Builds the "Daily" screen from one reading of the calendar and the win record. buildDaily works
 * out today's number, whether it is won and the streak, and passes them to the functions that lay
 * out the back key, the streak card, the month and the play button. These draw the state once and
 * do not refresh it, so a new win shows when the scene is next built. The play button leads into
 * openDailyPuzzle, which names this scene as the one to return to.
 */
#include "game/daily/DailyScene.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LocalDate.h"
#include "engine/core/World.h"
#include "engine/store/Settings.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/SoundsManger.h"
#include "game/daily/DailyLaunch.h"
#include "game/daily/DailyPuzzles.h"
#include "game/puzzles/connect_letters/DailyRecord.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

constexpr std::array<const char*, 12> kMonths = {"يناير", "فبراير", "مارس",   "أبريل",  "مايو",   "يونيو",
                                                 "يوليو", "أغسطس",  "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
// Sunday first, on the right, as an Arabic calendar reads.
constexpr std::array<const char*, 7> kWeekdays = {"أحد", "إثنين", "ثلاثاء", "أربعاء", "خميس", "جمعة", "سبت"};
// Seven columns of 50 take 350 of the card's 384, which leaves 17 on each side.
constexpr float kCellPitch = 50;
constexpr Vec2 kCalendarSize{384, 392};
constexpr Color kWon{0.30f, 0.72f, 0.45f, 1};
constexpr Color kMissed{0.86f, 0.88f, 0.94f, 1};

// Places a node by the distance of its upper edge from the top of its parent. The position is that
// of the centre, so half the height is added: top 150 with height 104 puts the centre at -202. The
// anchor at the top keeps that distance whatever the screen's height.
GameObject& topNode(World& world, const std::string& name, GameObject& parent, float top, Vec2 size) {
  GameObject& object = node(world, name, &parent, {0, -top - size.y / 2}, size);
  object.rect().anchorMin = object.rect().anchorMax = {0.5f, 1};
  belowTopInset(object);
  return object;
}

void click() {
  if (SoundsManger::instance) SoundsManger::instance->clickSquare();
}

void buildBack(World& world, GameObject& canvas) {
  GameObject& back = node(world, "btn_back", &canvas, {40, -38}, {56, 56});
  // Anchored to the top left corner: a centre at (40, -38) and a size of 56 leave 12 on the left
  // and 10 above, before the inset is added.
  back.rect().anchorMin = back.rect().anchorMax = {0, 1};
  belowTopInset(back);
  intoColumn(back);
  image(back, keySprite(), kQuiet);
  back.addComponent<Button>().onClick.addListener([&world] {
    click();
    world.loadScene("Main");
  });
  picture(node(world, "icon", &back, {0, 3}, {34, 34}), emoji(world, "1f3e0"));
}

void buildStreak(World& world, GameObject& canvas, int streak, int reward, bool wonToday) {
  GameObject& card = topNode(world, "streak", canvas, 150, {384, 104});
  image(card, panelSprite(), kCard).raycastTarget = false;
  picture(node(world, "icon", &card, {150, 0}, {64, 64}), emoji(world, "1f525"));
  label(world, "txt_streak", card, {-20, 20}, {300, 40}, "سلسلة الأيام: " + std::to_string(streak),
        kTitleText.withSize(28));
  // The reward is named only while today is unsolved; after the win the line sends the player to
  // tomorrow.
  const std::string line =
      wonToday ? "حللت لغز اليوم، عُد غداً" : "جائزة اليوم: " + std::to_string(reward) + " عملة";
  label(world, "txt_reward", card, {-20, -24}, {300, 36}, line, kBodyText.withSize(22));
}

void buildCalendar(World& world, GameObject& canvas, const LocalDate& today, const DailyRecord& record) {
  GameObject& card = topNode(world, "calendar", canvas, 270, kCalendarSize);
  image(card, panelSprite(), kCard).raycastTarget = false;
  // Positions on the card count from its centre, so its upper edge is at 392 / 2 = 196 and the
  // rows below are measured down from there.
  const float top = kCalendarSize.y / 2;
  label(world, "month", card, {0, top - 30}, {300, 40},
        std::string(kMonths[static_cast<size_t>(today.month - 1)]) + " " + std::to_string(today.year),
        kTitleText.withSize(26));
  // Column 0 (Sunday) on the right.
  auto columnX = [](int weekday) { return (3 - static_cast<float>(weekday)) * kCellPitch; };
  // Weekday 0 lands at x = 150, weekday 3 at 0 and weekday 6 at -150, and the day cells use the
  // same columns.
  for (int d = 0; d < 7; ++d)
    label(world, std::string("weekday") + std::to_string(d), card, {columnX(d), top - 72}, {kCellPitch, 28},
          kWeekdays[static_cast<size_t>(d)], kBodyText.withSize(16));
  const LocalDate first{today.year, today.month, 1};
  const int firstDay = first.dayNumber();
  // The empty cells before day 1: a month that starts on a Wednesday has 3.
  const int offset = first.weekday();
  const int todayNumber = today.dayNumber();
  GameObject& days = node(world, "days", &card, {}, {0, 0});
  for (int day = 1; day <= today.daysInMonth(); ++day) {
    // Slots count cells from the first row's Sunday. With an offset of 3, day 1 is slot 3, in
    // column 3 of row 0, and day 5 is slot 7, which starts row 1.
    const int slot = offset + day - 1;
    const int number = firstDay + day - 1;
    // Rows are 46 apart. A month that starts late in the week can need a sixth row: its centre is
    // at 196 - 112 - 230 = -146 and its cells end at -167, still inside the card's lower edge at
    // -196.
    const Vec2 at{columnX(slot % 7), top - 112 - static_cast<float>(slot / 7) * (kCellPitch - 4)};
    const bool won = record.won(number);
    // "_won" in the name lets the automation dump and the tests read which dates show as won.
    GameObject& cell = node(world, "day" + std::to_string(day) + (won ? "_won" : ""), &days, at, {42, 42});
    // Today's ring is made before the disc so that it lies behind it; 48 against 42 leaves a rim
    // of 3 showing.
    const bool isToday = number == todayNumber;
    if (isToday)
      image(node(world, "ring", &cell, {}, {48, 48}), dotSprite(), kAccent, false).raycastTarget = false;
    // Won is tested first, so a solved day is green whether past or today. Only days before today
    // count as missed: an unsolved today stays white like the days to come, and is told from them
    // by its ring and darker number.
    const Color disc = won ? kWon : number < todayNumber ? kMissed : Color{1, 1, 1, 1};
    image(node(world, "disc", &cell, {}, {42, 42}), dotSprite(), disc, false).raycastTarget = false;
    auto& text = label(world, "text", cell, {0, 1}, {42, 42}, std::to_string(day), 20,
                       won                    ? Color::white()
                       : number > todayNumber ? kMutedInk
                                              : kInk,
                       FontStyle::Bold);
    text.label().wrap = false;
  }
}

void buildPlay(World& world, GameObject& canvas, bool wonToday, bool available) {
  GameObject& holder = node(world, "play", &canvas, {0, 130}, {0, 0});
  holder.rect().anchorMin = holder.rect().anchorMax = {0.5f, 0};
  aboveBottomInset(holder);
  // A missing pool outranks a win. A solved puzzle can still be opened, so after the win the
  // button changes its words and colour but stays usable.
  const std::string caption = !available ? "لا لغز اليوم" : wonToday ? "عرض لغز اليوم" : "العب لغز اليوم";
  Button& play = button(
      world, "btn_play_daily", holder, {}, {300, 88}, caption, wonToday ? kPrimary : kGood,
      [&world] {
        click();
        openDailyPuzzle(world);
      },
      32);
  play.interactable = available;
}

// Takes the date and the record once and derives every part from them, so the streak card, the
// calendar and the button cannot disagree about today.
void buildDaily(World& world) {
  GameObject& canvas = buildSceneBasics(world);
  const LocalDate today = world.service<Calendar>().today();
  const DailyRecord record(settings(world));
  const int number = today.dayNumber();
  const bool wonToday = record.won(number);
  const int streak = record.streakOn(number);
  buildBack(world, canvas);
  GameObject& title = topNode(world, "title", canvas, 60, {300, 70});
  picture(node(world, "icon", &title, {112, 0}, {52, 52}), emoji(world, "1f4c5"));
  label(world, "text", title, {-20, 2}, {220, 60}, "لغز اليوم", kBannerText.withSize(40));
  // A win today would make the streak one longer, unless the clock stands before the last date won.
  const auto last = record.lastWon();
  // On day 100, a last win on 99 with a streak of 4 makes the next win the 5th; a last win on 97,
  // or none, starts again at 1. Once the last win is today or later this also gives 1, but with
  // today won buildStreak shows no reward.
  const int next = last && *last == number - 1 ? streak + 1 : 1;
  buildStreak(world, canvas, streak, DailyRecord::rewardFor(next), wonToday);
  buildCalendar(world, canvas, today, record);
  // The first call in a run reads and checks the whole pool; later ones reuse the answer.
  buildPlay(world, canvas, wonToday, dailyPoolUsable(world));
}

}  // namespace

void registerDailyScene(World& world) {
  world.registerScene("Daily", buildDaily);
}
