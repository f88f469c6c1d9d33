// Paying for hints, receiving coins, and the sound source's pitch.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/Script_main/PuzzleKinds.h"
#include "tests/game/GameFixture.h"

namespace {

// Runs on a started game with the crossword's coin hint replaced by a recorder, so a test can see
// which hint was bought and for how much without playing a level.
class WalletTest : public StartedGameFixture {
 protected:
  void SetUp() override {
    StartedGameFixture::SetUp();
    // The crossword's kind, its coin hint recorded; "Daily" is a scene of no kind, with no hint to give.
    PuzzleKind crossword = *world.service<PuzzleKinds>().byType(1);
    // Only the hint of the copied kind changes. Each call adds an entry such as "Game1:10".
    crossword.coinHint = [this](engine::World&, int amount) {
      hints.push_back("Game1:" + std::to_string(amount));
    };
    // The tests rely on this copy taking the place of the registered crossword kind.
    world.service<PuzzleKinds>().add(std::move(crossword));
  }
  std::vector<std::string> hints;
};

TEST_F(WalletTest, PaymentsByBalanceAndScene) {
  struct Case {
    const char* scene;
    int balance, price;
    bool paid;
    bool codeButton;  // after a refused payment
    const char* hint;
  };
  const Case cases[] = {
      {"Game1", 10, 10, true, false, "Game1:10"},  // the exact balance
      {"Game1", 100, 20, true, false, "Game1:20"},
      {"Game1", 9, 10, false, true, nullptr},    // small balance: the gift-code button too
      {"Game1", 60, 70, false, false, nullptr},  // 50 or more: no gift-code button
      {"Daily", 30, 10, true, false, nullptr},   // coins taken, no hint there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.balance) + "/" + std::to_string(c.price));
    openScene(c.scene);
    hints.clear();
    wallet().coins = c.balance;
    wallet().panel_buy_coins->setActive(false);
    // Preset to the opposite of what is expected, so a refused payment passes only if removeCoins
    // really sets the button.
    wallet().BtnPanelCode->setActive(!c.codeButton);
    wallet().removeCoins(c.price);
    EXPECT_EQ(wallet().coins, c.paid ? c.balance - c.price : c.balance);
    EXPECT_EQ(wallet().panel_buy_coins->activeSelf(), !c.paid);
    if (!c.paid) {
      EXPECT_EQ(wallet().BtnPanelCode->activeSelf(), c.codeButton);
    } else {
      // A paid price reaches the store at once. After paying 20 from 100, both the wallet and the
      // store hold 80.
      EXPECT_EQ(store().getInt("coins", -1), wallet().coins);
    }
    // A null hint means the list must be empty, which also proves that a refused payment gives no
    // hint.
    EXPECT_EQ(hints, c.hint ? std::vector<std::string>{c.hint} : std::vector<std::string>{});
  }
}

TEST_F(WalletTest, EveryGainClosesTheBuyPanelAndTheBalanceNeverWraps) {
  // The second round starts with the panel already closed, so a gain that merely toggled it would
  // fail. The two gains take the balance from 100 to 150.
  for (bool open : {true, false}) {
    wallet().panel_buy_coins->setActive(open);
    wallet().addCoins(25);
    EXPECT_FALSE(wallet().panel_buy_coins->activeSelf());
  }
  EXPECT_EQ(wallet().coins, 150);
  // The shown balance counts up to it, with the gain beside it.
  EXPECT_EQ(wallet().txt_gain->text, "+25");
  EXPECT_TRUE(wallet().gain->activeSelf());
  // The label is still counting up from 125, the balance before the second gain, so it must not
  // have reached 150 yet.
  const int early = std::stoi(wallet().text->text);
  EXPECT_GE(early, 125);
  EXPECT_LT(early, 150);
  world.advanceSeconds(0.25);
  EXPECT_GT(std::stoi(wallet().text->text), early);
  world.advanceSeconds(1.5);
  EXPECT_EQ(wallet().text->text, "150");
  EXPECT_FALSE(wallet().gain->activeSelf());
  engine::LogCapture log;
  // The sum would exceed the int range by 150, so the balance stops at INT_MAX and the 150 coins
  // left over are logged.
  wallet().addCoins(INT_MAX);
  EXPECT_EQ(wallet().coins, INT_MAX);
  EXPECT_EQ(log.count("150 coins are not added"), 1) << "what the ceiling swallows is said";
  EXPECT_EQ(store().getInt("coins"), INT_MAX);
  EXPECT_TRUE(wallet().checkCoins(INT_MAX));
}

// The store is changed behind the wallet's back after the start, and opening another scene must
// not make the wallet read it again.
TEST_F(WalletTest, BalanceIsReadOnceFromTheStore) {
  EXPECT_EQ(wallet().text->text, "100");
  store().setInt("coins", 345);
  openScene("Main");
  EXPECT_EQ(wallet().coins, 100) << "the surviving wallet keeps its own balance";
}

// A damaged or hand-edited balance in the store: the wallet never shows a debt or a text, and says once
// what it read instead.
struct StoredBalanceCase {
  // Becomes the suffix of the generated test's name, so it must consist of characters GoogleTest
  // accepts there.
  const char* name;
  std::function<void(engine::KeyValueStore&)> write;
  int shown;
  // A fragment of the expected log line, which must be found exactly once over both the start and
  // the win.
  const char* logged;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const StoredBalanceCase& c, std::ostream* out) {
  *out << c.name;
}

class StoredBalanceTest : public GameFixture, public ::testing::WithParamInterface<StoredBalanceCase> {};

TEST_P(StoredBalanceTest, IsReadAsItsSafeValueAndLoggedOnce) {
  const StoredBalanceCase& c = GetParam();
  // The damaged value has to be in the store before startGame, because the wallet reads its
  // balance at the start. The log capture also comes first, so that it catches the line from that
  // read.
  c.write(store());
  engine::LogCapture log;
  startGame();
  EXPECT_EQ(wallet().coins, c.shown);
  EXPECT_EQ(wallet().text->text, std::to_string(c.shown));
  // The frontier win reads the balance again before its wipe, and pays on the safe value.
  frame().now_step = 1;
  frame().won();
  // The win pays at least 10 on top of the value read: the negative case must end at 10 or more,
  // the text case at 110 or more.
  EXPECT_GE(store().getInt("coins"), c.shown + 10);
  EXPECT_EQ(log.count(c.logged), 1);
}

INSTANTIATE_TEST_SUITE_P(
    NegativeOrText, StoredBalanceTest,
    ::testing::Values(StoredBalanceCase{"negative", [](engine::KeyValueStore& s) { s.setInt("coins", -50); },
                                        0, "is -50, below 0"},
                      StoredBalanceCase{"text", [](engine::KeyValueStore& s) { s.setString("coins", "250"); },
                                        100, "a text where a whole number belongs"}),
    [](const auto& param) { return std::string(param.param.name); });

class SoundsTest : public StartedGameFixture {
 protected:
  engine::AudioSource& source() { return *SoundsManger::instance->audioSource; }
};

// The pitch is drawn at random between 0.8 and 1.2, so the draw is repeated 20 times. The effects
// played after each click must leave the drawn pitch as it is.
TEST_F(SoundsTest, AClickDrawsAPitchThatStaysForWhatFollows) {
  EXPECT_EQ(source().pitch(), 1.0f);
  SoundsManger::instance->run_true_effect();
  EXPECT_EQ(source().pitch(), 1.0f);
  for (int i = 0; i < 20; ++i) {
    SoundsManger::instance->clickSquare();
    const float drawn = source().pitch();
    EXPECT_GE(drawn, 0.8f);
    EXPECT_LE(drawn, 1.2f);
    SoundsManger::instance->run_true_effect();
    SoundsManger::instance->collect_coins_sound();
    EXPECT_EQ(source().pitch(), drawn);
  }
}

// No frame passes between the three calls, so each must add a voice of its own and not replace the
// one before it.
TEST_F(SoundsTest, EffectsStartedInOneFrameAllSound) {
  auto& mixer = world.service<engine::Mixer>();
  const int before = mixer.voiceCount();
  SoundsManger::instance->run_true_effect();
  SoundsManger::instance->run_false_effect();
  SoundsManger::instance->clickBtn();
  EXPECT_EQ(mixer.voiceCount(), before + 3);
}

}  // namespace
