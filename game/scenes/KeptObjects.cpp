#include "game/scenes/KeptObjects.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "game/AutoHide.h"
#include "game/Script_main/AdsManger.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SettingsPanel.h"
#include "game/Script_main/SoundsManger.h"
#include "game/Script_main/TrackingPermission.h"
#include "game/Script_main/WonCelebration.h"
#include "game/scenes/CardRows.h"
#include "game/scenes/CoinPacks.h"
#include "game/scenes/FollowOfferCard.h"
#include "game/scenes/GiftCodePanel.h"
#include "game/scenes/HighContrastPalette.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/TransferPanel.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// Sorting orders: the frame's title and panels over a level's own canvas, the wallet's panels over both.
constexpr int kFrameCanvasOrder = 10;
constexpr int kWalletCanvasOrder = 20;
// The balance and the level title: over the screen's own canvas (0), under everything that dims it.
constexpr int kBalanceCanvasOrder = 1;

void hideOnClick(Button& button, GameObject& panel) {
  button.onClick.addListener([ref = Ref<GameObject>(&panel)] {
    if (ref) ref->setActive(false);
  });
}

template <class F>
std::function<void()> onFrame(F call) {
  return [call] {
    if (Manger_base::instance) call(*Manger_base::instance);
  };
}

// The light that bursts over a solved board, and the reward line of the won card (WonCelebration).
void buildWonCelebration(World& world, GameObject& won) {
  auto& celebration = won.addComponent<WonCelebration>();
  celebration.dim = Ref<Image>(won.getComponent<Image>());
  GameObject& card = cardOf(won);
  AnimationClip show;
  show.name = "show";
  show.scale = {{0, {0.82f, 0.82f}}, {0.2f, {1.05f, 1.05f}}, {0.32f, {1, 1}}};
  show.alpha = {{0, {0}}, {0.16f, {1}}};
  celebration.card = Ref<Animation>(&addClip(card, show));

  // A glow that swells and fades, rays that turn as they go, and sparks. After the card (which stays the
  // panel's first child), and gone by the time the card is fully in.
  GameObject& burst = node(world, "burst", &won, {0, 40}, {420, 420});
  GameObject& glow = node(world, "glow", &burst, {}, {420, 420});
  image(glow, glowSprite(), {1.0f, 0.93f, 0.62f, 1}, false).raycastTarget = false;
  for (int i = 0; i < 8; ++i) {
    GameObject& ray = node(world, "ray" + std::to_string(i), &burst, {}, {26, 560});
    const float angle = 22.5f * static_cast<float>(i);
    ray.rect().rotation = angle;
    image(ray, glowSprite(), {1, 1, 0.85f, 0.8f}, false).raycastTarget = false;
    AnimationClip turn;
    turn.name = "turn";
    turn.rotation = {{0, {angle}}, {0.7f, {angle + 30}}};
    addClip(ray, turn);
  }
  AnimationClip swell;
  swell.name = "burst";
  swell.scale = {{0, {0.25f, 0.25f}}, {0.35f, {1.1f, 1.1f}}, {0.9f, {1.35f, 1.35f}}};
  swell.alpha = {{0, {0}}, {0.08f, {1}}, {0.4f, {1}}, {0.7f, {0}}};
  celebration.burst = Ref<Animation>(&addClip(burst, swell));
  // Sparks fly out on fixed paths, alternately near and far (no generator of their own: the game's
  // random sequence stays as it was).
  for (int i = 0; i < 16; ++i) {
    const float angle = (22.5f * static_cast<float>(i) + 11) * 3.14159265f / 180;
    const float reach = i % 2 == 0 ? 250.0f : 180.0f;
    const Vec2 out{std::cos(angle) * reach, std::sin(angle) * reach};
    GameObject& spark = node(world, "spark" + std::to_string(i), &burst, {}, {14, 14});
    image(spark, dotSprite(), {1, 0.9f, 0.45f, 1}, false).raycastTarget = false;
    AnimationClip fly;
    fly.name = "fly";
    fly.position = {{0, out * 0.15f}, {0.6f, out}};
    fly.scale = {{0, {1.3f, 1.3f}}, {0.6f, {0.4f, 0.4f}}};
    addClip(spark, fly);
  }
  burst.setActive(false);

  // The reward paid for a frontier win, between the message and the button.
  GameObject& reward = node(world, "reward", &card, {0, -40}, {200, 40});
  GameObject& coin = node(world, "coin", &reward, {44, 0}, {30, 30});
  image(coin, dotSprite(), kCoin, false).raycastTarget = false;
  GameObject& amount = node(world, "text", &reward, {-16, 0}, {100, 40});
  auto& amountText = amount.addComponent<Text>();
  amountText.setStyle(kBannerText.withSize(30).withColor(kAccent));
  celebration.txt_reward = Ref<Text>(&amountText);
  celebration.reward = Ref<GameObject>(&reward);
  reward.setActive(false);
}

Manger_base& buildFrame(World& world) {
  GameObject& root = fill(world, "Manger_base", nullptr);
  auto& canvas = root.addComponent<Canvas>();
  canvas.sortingOrder = kFrameCanvasOrder;
  auto& frame = root.addComponent<Manger_base>();
  frame.canvas = Ref<Canvas>(&canvas);
  frame.material = std::make_shared<Material>();
  frame.text_qus_color = kInk;
  frame.highContrastPalette = highContrastSwaps;
  // The found words' colours, each deep enough for the white letters on it (3:1 and more).
  // Deep enough for the found tiles' and pills' white letters (4.5:1), light enough to stand out (3:1)
  // from the deep board under the tiles.
  frame.ArrayColors = {{0.74f, 0.30f, 0.02f, 1}, {0.10f, 0.50f, 0.26f, 1}, {0.22f, 0.40f, 0.86f, 1},
                       {0.76f, 0.26f, 0.50f, 1}, {0.50f, 0.34f, 0.86f, 1}, {0.04f, 0.48f, 0.52f, 1}};
  frame.simple_square = makeRoundedSprite("simple_square", {64, 12, 0});
  frame.d3_square = makeRoundedSprite("d3_square", {64, 12, 6});

  // The level title, at the top under the balance. On a canvas of its own under the screen's panels (as
  // the balance), so that a panel or a picture opened over the level dims it too.
  GameObject& titleBar = fill(world, "frame_title", nullptr);
  titleBar.addComponent<Canvas>().sortingOrder = kBalanceCanvasOrder;
  GameObject& title = node(world, "text_step_type", &titleBar, {0, 0}, {380, 48});
  title.rect().anchorMin = title.rect().anchorMax = {0.5f, 1};
  title.rect().anchoredPosition = {0, -84};
  belowTopInset(title);
  auto& titleText = title.addComponent<ArabicText>();
  titleText.label().setStyle(kBannerText.withSize(30));
  frame.text_step_type = Ref<ArabicText>(&titleText);
  frame.title_bar = Ref<GameObject>(&titleBar);

  GameObject& won = modal(world, "won_panel", root, "أحسنت!", "حللت المرحلة بنجاح\nهيا إلى المرحلة التالية", {360, 320});
  button(world, "btn_next", cardOf(won), {0, -96}, {220, 68}, "التالي", kGood, onFrame([](Manger_base& m) { m.Qut_btn(true); }));
  buildWonCelebration(world, won);
  frame.won_panel = Ref<GameObject>(&won);

  GameObject& review = modal(world, "panel_Review", root, "هل أعجبتك اللعبة؟", "قيّمنا في المتجر\nفرأيك يساعدنا على التحسين", {360, 330});
  Button& rate = button(world, "btn_rate", cardOf(review), {0, -70}, {240, 64}, "قيّم اللعبة", kAccent,
                        onFrame([](Manger_base& m) { m.goToStore(); }));
  Button& later =
      button(world, "btn_later", cardOf(review), {0, -134}, {160, 48}, "لاحقاً", kQuiet, nullptr, 24);
  hideOnClick(later, review);
  keepApart(cardOf(review), rate.gameObject(), later.gameObject());
  frame.panel_Review = Ref<GameObject>(&review);

  GameObject& quit = modal(world, "panel_Qut", root, "الخروج من المرحلة", "هل تريد العودة إلى الخريطة؟", {360, 280});
  button(world, "btn_yes", cardOf(quit), {80, -80}, {136, 64}, "نعم", kPrimary, onFrame([](Manger_base& m) { m.Qut_btn(true); }));
  hideOnClick(button(world, "btn_no", cardOf(quit), {-80, -80}, {136, 64}, "لا", kQuiet, nullptr), quit);
  frame.panel_Qut = Ref<GameObject>(&quit);

  GameObject& video = modal(world, "panel_video", root, "تلميح مجاني", "شاهد إعلاناً قصيراً\nواحصل على حرف مجاناً", {360, 344});
  Button& watch = button(world, "btn_watch", cardOf(video), {0, -72}, {220, 64}, "شاهد الإعلان", kAccent, [] {
    if (AdsManger::instance) AdsManger::instance->playVideo();
  });
  Button& closeVideo =
      button(world, "btn_close", cardOf(video), {0, -136}, {160, 48}, "إغلاق", kQuiet, nullptr, 24);
  hideOnClick(closeVideo, video);
  keepApart(cardOf(video), watch.gameObject(), closeVideo.gameObject());
  frame.panel_video = Ref<GameObject>(&video);

  GameObject& noVideo = modal(world, "panel_no_video", root, "لا يوجد إعلان الآن", "لا يتوفر إعلان في هذه اللحظة\nحاول مرة أخرى بعد قليل", {360, 300});
  hideOnClick(button(world, "btn_ok", cardOf(noVideo), {0, -90}, {180, 64}, "حسناً", kPrimary, nullptr), noVideo);
  frame.panel_no_video = Ref<GameObject>(&noVideo);

  // One switch a row, each caption saying its state; on a small phone the keys grow for a thumb and the
  // rows and the card with them. Five switches, moving progress to another device, the privacy options.
  const float step = std::max(72.0f, minTarget(world) + 8);
  const float closeHeight = reachable(world, {160, 48}).y;
  constexpr int kRows = 7;
  const float cardHeight = 130 + kRows * step + closeHeight / 2 + 24;
  GameObject& settings = modal(world, "panel_settings", root, "الإعدادات", "", {360, cardHeight});
  auto& switches = settings.addComponent<SettingsPanel>();
  float row = cardHeight / 2 - 130;
  auto addSwitch = [&](const char* name, void (SettingsPanel::*toggle)(),
                       Ref<ArabicText> SettingsPanel::*caption, const std::string& text = "",
                       Color color = kPrimary) -> Button& {
    Button& key = button(
        world, name, cardOf(settings), {0, row}, {300, 60}, text, color,
        [ref = Ref<SettingsPanel>(&switches), toggle] {
          if (ref) ((*ref).*toggle)();
        },
        24);
    if (caption) switches.*caption = Ref<ArabicText>(key.gameObject().child(0).getComponent<ArabicText>());
    row -= step;
    return key;
  };
  addSwitch("btn_sound", &SettingsPanel::toggleEffects, &SettingsPanel::txt_effects);
  addSwitch("btn_music", &SettingsPanel::toggleMusic, &SettingsPanel::txt_music);
  addSwitch("btn_text_size", &SettingsPanel::nextTextSize, &SettingsPanel::txt_text_size);
  addSwitch("btn_contrast", &SettingsPanel::toggleContrast, &SettingsPanel::txt_contrast);
  addSwitch("btn_vibration", &SettingsPanel::toggleVibration, &SettingsPanel::txt_vibration);
  // Moving progress is a setting players look for.
  buildCloudSync(world, cardOf(settings), {0, row});
  row -= step;
  // Shown while the advertising manager offers privacy options (SettingsPanel::onEnable).
  Button& privacy =
      addSwitch("btn_privacy", &SettingsPanel::privacyOptions, nullptr, "خيارات الخصوصية", kQuiet);
  privacy.gameObject().setActive(false);
  switches.btn_privacy = Ref<GameObject>(&privacy.gameObject());
  Button& closeSettings =
      button(world, "btn_close", cardOf(settings), {0, row}, {160, 48}, "إغلاق", kQuiet, nullptr, 24);
  hideOnClick(closeSettings, settings);
  // The rows close up over the privacy options while they are not offered.
  auto& rows = cardOf(settings).addComponent<CardRows>();
  rows.top = cardHeight / 2 - 100;
  rows.spacing = step - 60;
  rows.bottomMargin = 24;
  for (const char* name : {"btn_sound", "btn_music", "btn_text_size", "btn_contrast", "btn_vibration",
                           "btn_transfer", "btn_privacy"})
    rows.rows.push_back(Ref<GameObject>(cardOf(settings).childNamed(name)));
  rows.rows.push_back(Ref<GameObject>(&closeSettings.gameObject()));
  frame.panel_settings = Ref<GameObject>(&settings);

  GameObject& loading = modal(world, "panel_loading", root, "جارٍ التحميل…", "", {300, 160});
  frame.panel_loading = Ref<GameObject>(&loading);
  return frame;
}

void buildWallet(World& world, Manger_base& frame) {
  // The balance: a pill at the top-right with a coin and a plus that opens the buy-coins panel. On a
  // canvas of its own, just over the screen's, so that every panel dims it with the rest of the screen.
  // Made first, so that it is the first "balance" a search of the screen meets (the shop has one too).
  GameObject& bar = fill(world, "wallet_balance", nullptr);
  bar.addComponent<Canvas>().sortingOrder = kBalanceCanvasOrder;
  GameObject& root = fill(world, "CoinsManger", nullptr);
  root.addComponent<Canvas>().sortingOrder = kWalletCanvasOrder;
  auto& wallet = root.addComponent<CoinsManger>();
  wallet.balance_bar = Ref<GameObject>(&bar);
  GameObject& pill = node(world, "balance", &bar, {}, {164, 52});
  pill.rect().anchorMin = pill.rect().anchorMax = {1, 1};
  pill.rect().anchoredPosition = {-98, -38};
  belowTopInset(pill);
  intoColumn(pill);
  image(pill, panelSprite(), {0.10f, 0.12f, 0.24f, 0.55f});
  GameObject& coin = node(world, "coin", &pill, {56, 0}, {36, 36});
  image(coin, dotSprite(), kCoin, false);
  GameObject& amount = node(world, "text", &pill, {-4, 0}, {84, 44});
  auto& amountText = amount.addComponent<Text>();
  amountText.setStyle(kBannerText);
  wallet.text = Ref<Text>(&amountText);
  button(world, "btn_add", pill, {-60, 0}, {44, 44}, "+", kGood, [] {
    if (CoinsManger::instance) CoinsManger::instance->show_panel_coins();
  }, 28);

  // Left of the pill, clear of the level title under it.
  GameObject& gain = node(world, "gain", &pill, {-128, 0}, {80, 40});
  // Gold on a dark pill: over the light background alone it would not read.
  image(gain, panelSprite(), {0.10f, 0.12f, 0.24f, 0.78f}).raycastTarget = false;
  auto& gainText = node(world, "text", &gain, {}, {80, 40}).addComponent<Text>();
  gainText.setStyle(kBannerText.withSize(30).withColor(kCoin));
  gain.addComponent<AutoHide>().seconds = 1.2;
  gain.setActive(false);
  wallet.gain = Ref<GameObject>(&gain);
  wallet.txt_gain = Ref<Text>(&gainText);

  GameObject& effect = node(world, "effect_coins", &pill, {56, 0}, {10, 10});
  auto& particles = effect.addComponent<ParticleSystem>();
  particles.sprite = dotSprite();
  wallet.effect_coins = Ref<ParticleSystem>(&particles);

  // The buy-coins panel: the three packs, the video offer and the gift-code entry (filled by the store,
  // the advertising manager and the gift codes).
  // Taller than its packs need: the balance line sits under the title.
  GameObject& buy = modal(world, "panel_buy_coins", root, "اشترِ عملات", "", {380, 620});
  GameObject& card = cardOf(buy);
  wallet.txt_buy_title = Ref<ArabicText>(card.child(0).getComponent<ArabicText>());
  wallet.txt_buy_balance =
      Ref<ArabicText>(&label(world, "balance", card, {0, 212}, {340, 36}, "", kBodyText.withSize(22)));
  GameObject* restore = buildCoinPacks(world, card, root);
  GameObject& videoOffer = node(world, "video_offer", &card, {0, -110}, {300, 64});
  button(world, "btn_video", videoOffer, {}, {300, 64}, "شاهد إعلاناً: تلميح مجاني", kAccent, [] {
    if (CoinsManger::instance) CoinsManger::instance->watchVideoOffer();
  }, 24);
  wallet.video_offer = Ref<GameObject>(&videoOffer);
  Button& code = button(world, "BtnPanelCode", card, {0, -184}, {300, 56}, "لديك رمز هدية؟", kGood, nullptr, 24);
  wallet.BtnPanelCode = Ref<GameObject>(&code.gameObject());
  buildGiftCodePanel(world, root, code);
  Button& close = button(world, "btn_close", card, {0, -248}, {160, 48}, "إغلاق", kQuiet, nullptr, 24);
  hideOnClick(close, buy);
  // The restore button (Apple's stores only), the video offer (only in a level whose kind gives a video
  // hint) and the gift code (only under 50 coins) come and go: the rows close up over a missing one.
  auto& rows = card.addComponent<CardRows>();
  rows.top = kPacksBottom - rows.spacing;
  rows.rows = {Ref<GameObject>(restore), Ref<GameObject>(&videoOffer), Ref<GameObject>(&code.gameObject()),
               Ref<GameObject>(&close.gameObject())};
  wallet.panel_buy_coins = Ref<GameObject>(&buy);
  // The frame's follow offer stands under the shop's card, where a player looks for coins.
  frame.panel_price_follow = Ref<GameObject>(&buildFollowOffer(world, "panel_price_follow", buy));
}

void buildSounds(World& world) {
  GameObject& root = world.createObject("SoundsManger");
  auto& source = root.addComponent<AudioSource>();
  auto& sounds = root.addComponent<SoundsManger>();
  sounds.audioSource = Ref<AudioSource>(&source);
  auto& music = world.createObject("music", &root).addComponent<AudioSource>();
  music.setVolume(0.5f);
  sounds.musicSource = Ref<AudioSource>(&music);
}

}  // namespace

void buildKeptObjects(World& world) {
  buildWallet(world, buildFrame(world));
  buildSounds(world);
  GameObject& ads = world.createObject("AdsManger");
  ads.addComponent<AdsManger>();
  ads.addComponent<TrackingPermission>();
}
