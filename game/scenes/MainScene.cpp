#include "game/scenes/MainScene.h"

#include <string>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/MainBtns.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/StoredKeys.h"
#include "game/scenes/FollowOfferCard.h"
#include "game/scenes/KeptObjects.h"
#include "game/scenes/MainMenuExtras.h"
#include "game/scenes/MapLandscape.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/SettingsButton.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

template <class F>
std::function<void()> onMenu(MainBtns& menu, F call) {
  return [ref = Ref<MainBtns>(&menu), call] {
    if (ref) call(*ref);
  };
}

// A slow breath on the play button, so the eye finds it first.
void pulse(GameObject& object) {
  AnimationClip clip;
  clip.name = "pulse";
  clip.loop = true;
  clip.restAfterLoops = kAttentionLoops;
  clip.scale = {{0, {1, 1}}, {0.9f, {1.05f, 1.05f}}, {1.8f, {1, 1}}};
  addClip(object, std::move(clip), true);
}

void buildLogo(World& world, GameObject& parent) {
  GameObject& logo = node(world, "logo", &parent, {0, 226}, {380, 220});
  // The game's letters as raised tiles, tilted a little each way like pieces of a board game.
  const char* letters[] = {"ف", "و", "ر", "ح"};
  const Color colors[] = {kPrimary, kGood, kLogoPink, kAccent};
  const float tilt[] = {-6, 4, -3, 6};
  for (int i = 0; i < 4; ++i) {
    GameObject& tile =
        node(world, std::string("tile") + std::to_string(i), &logo, {-111.0f + 74.0f * i, 62}, {64, 64});
    // Stretched whole: a sliced sprite shows its seams once it is turned.
    image(tile, keySprite(), colors[i], false).raycastTarget = false;
    tile.rect().rotation = tilt[i];
    label(world, "letter", tile, {0, 5}, {64, 60}, letters[i], kBannerText.withSize(44));
  }
  // A soft shadow under the title lifts it off the gradient.
  constexpr TextStyle kLogoTitle = kBannerText.withSize(92);
  label(world, "title_shadow", logo, {0, -34 - 4}, {380, 120}, "حروف",
        kLogoTitle.withColor({0.10f, 0.08f, 0.30f, 0.28f}));
  label(world, "title", logo, {0, -34}, {380, 120}, "حروف", kLogoTitle);
  label(world, "subtitle", logo, {0, -104}, {380, 44}, "ألغاز الكلمات العربية",
        TextStyle{.fontSize = 28, .color = {1, 1, 1, 0.9f}});
}

void buildPlay(World& world, GameObject& parent, MainBtns& menu) {
  Button& play = button(world, "btn_play", parent, {0, -24}, {280, 100}, "العب", kGood,
                        onMenu(menu, [](MainBtns& m) { m.btn_star_play(); }), 46);
  GameObject& object = play.gameObject();
  // The play sign leads the word (on its right, where Arabic starts).
  if (GameObject* caption = object.childNamed("label")) caption->rect().anchoredPosition = {-22, 5};
  picture(node(world, "icon", &object, {64, 5}, {50, 50}), emoji(world, "25b6-fe0f"));
  pulse(object);

  const int step = stored::frontier(world);
  GameObject& progress = node(world, "progress", &parent, {0, -106}, {220, 44});
  image(progress, panelSprite(), {0.10f, 0.12f, 0.30f, 0.30f}).raycastTarget = false;
  // Past the last step there is no step to name: the game is finished.
  const int last = Manger_base::instance ? Manger_base::instance->total_step_count : 0;
  const bool finished = last > 0 && step > last;
  label(world, "text", progress, {0, 2}, {200, 40}, finished ? "أنهيت كل المراحل" : "المرحلة " + std::to_string(step),
        kBannerText.withSize(24));
}

void buildSecondaryButtons(World& world, GameObject& parent, MainBtns& menu) {
  GameObject& row = node(world, "buttons", &parent, {0, -262}, {414, 130});
  roundButton(world, "btn_store", row, {0, 0}, 80, "emoji/2b50", "قيّمنا",
              onMenu(menu, [](MainBtns& m) { m.goToStore(); }));

  // Right to left: the group first, then the profile.
  GameObject& social = fill(world, "BtnsFaceInsta", &row);
  roundButton(world, "btn_group", social, {132, 0}, 80, "emoji/1f465", "مجموعتنا",
              onMenu(menu, [](MainBtns& m) { m.goToFacebookGroup(); }));
  roundButton(world, "btn_profile", social, {-132, 0}, 80, "emoji/1f4f7", "تابعنا",
              onMenu(menu, [](MainBtns& m) { m.goToInstagram(); }));
  social.setActive(false);
  menu.BtnsFaceInsta = Ref<GameObject>(&social);

  // Top-left, across from the balance: the settings, and beside them the privacy options, which the
  // advertising manager shows when consent asks for it.
  buildSettingsButton(world, parent, {40, -38});
  Button& ads = roundButton(world, "AdsBtn", parent, {}, 56, "emoji/1f6e1-fe0f", "الخصوصية",
                            onMenu(menu, [](MainBtns& m) { m.btnAds(); }));
  RectTransform& adsRect = ads.gameObject().rect();
  adsRect.anchorMin = adsRect.anchorMax = {0, 1};
  adsRect.anchoredPosition = {116, -42};
  belowTopInset(ads.gameObject());
  intoColumn(ads.gameObject());
  ads.gameObject().setActive(false);
  menu.AdsBtn = Ref<GameObject>(&ads.gameObject());
}

// The maker's other games: a strip card between the title and the play button, so the menu stays usable
// under it; the cross puts it away until the menu opens again.
void buildOtherGames(World& world, GameObject& parent, MainBtns& menu) {
  GameObject& panel = node(world, "panel_my_game", &parent, {0, 68}, {396, 72});
  GameObject& card = fill(world, "card", &panel);
  image(card, panelSprite(), kCard);
  label(world, "title", card, {136, 0}, {120, 56}, "ألعابنا الأخرى",
        kCaptionText.withSize(22).withColor(kInk));
  auto gameButton = [&](const char* name, float x, const char* iconCode, const char* caption, int which) {
    Button& b = button(world, name, card, {x, 0}, {106, 52}, caption, kQuiet,
                       onMenu(menu, [which](MainBtns& m) { m.try_my_game(which); }), 22);
    GameObject& object = b.gameObject();
    if (GameObject* text = object.childNamed("label")) text->rect().anchoredPosition = {-14, 3};
    pictureOf(node(world, "icon", &object, {32, 3}, {30, 30}), std::string("emoji/") + iconCode);
  };
  gameButton("btn_game1", 18, "1f4dd", "كلمات", 1);
  gameButton("btn_game2", -92, "1f9e9", "ألغاز", 0);
  button(
      world, "btn_close", card, {-172, 0}, {44, 44}, "×", kQuiet,
      [ref = Ref<GameObject>(&panel)] {
        if (ref) ref->setActive(false);
      },
      26);
  panel.setActive(false);
  menu.panel_my_game = Ref<GameObject>(&panel);
}

void buildMain(World& world) {
  buildKeptObjects(world);
  GameObject& canvas = buildSceneBasics(world);
  GameObject& root = fill(world, "MainBtns", &canvas);
  auto& menu = root.addComponent<MainBtns>();
  buildLogo(world, root);
  buildPlay(world, root, menu);
  for (const MainMenuExtras::Build& extra : world.service<MainMenuExtras>().buttons) extra(world, root, {0, -172});
  buildSecondaryButtons(world, root, menu);
  // Last on the menu, under its other buttons.
  buildFollowOffer(world, "follow_offer", root, kFollowOfferPosition + Vec2{0, bottomInset(world)});
  buildOtherGames(world, root, menu);
  // Play leads to the map: while the menu is still, the map gets ready to open at once.
  prepareMap(world, stored::frontier(world));
}

}  // namespace

std::vector<std::string> mainMenuPictures() {
  // The play sign, the rating star, the settings gear, the daily puzzle's calendar and the follow
  // offer's camera; the buttons hidden at first read theirs when they show.
  return {"emoji/25b6-fe0f", "emoji/2b50", "emoji/2699-fe0f", "emoji/1f4c5", "emoji/1f4f7"};
}

void registerMainScene(World& world) {
  world.registerScene("Main", buildMain);
}
