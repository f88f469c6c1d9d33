// Progress moved to another device, black-box through the game binary: device A (its own data folder)
// wins steps 1 to 3 and a gift code while it syncs with the real service this test runs on loopback (gift
// codes and cloud save on one port, its database in memory), then shows
// its one-time transfer code in the settings; device B, a fresh install, types that code and shows
// frontier 4 and A's balance. The runs get a copy of the assets whose build settings name the test's
// gift-code service and CA; the sync address is the --sync option.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "tests/TestFiles.h"
#include "tests/e2e/DumpReading.h"
#include "tests/e2e/HeadlessRun.h"
#include "tests/e2e/StepPlay.h"
#include "tests/tls/FakeSyncService.h"
#include "tests/tls/TestTls.h"

namespace {

const char* const kScreen = "414x896";

// Taps on the four-pictures keys holding these letter codes, each on the first key with it not tapped yet.
std::string tapKeys(const engine::Json& level) {
  std::string script;
  std::vector<bool> used(level["btns"].size(), false);
  for (int code : level["ans"].get<std::vector<int>>())
    for (size_t j = 0; j < level["btns"].size(); ++j)
      if (!used[j] && level["btns"][j].get<int>() == code) {
        used[j] = true;
        script += "tap Canvas/parent_btns/btn" + std::to_string(j) + "\nwait 0.2\n";
        break;
      }
  return script;
}

std::string balanceIn(const engine::Json& dump) {
  const auto* pill = e2e::findInDump(dump, "balance");
  return pill ? e2e::readingText(e2e::findInDump(*pill, "text")) : "";
}

int storedInt(const e2e::HeadlessRun& run, const std::string& key) {
  auto store = engine::KeyValueStore::open(run.file("data/progress.db"));
  return store->getInt(key, -1);
}

std::string storedText(const e2e::HeadlessRun& run, const std::string& key) {
  auto store = engine::KeyValueStore::open(run.file("data/settings.db"));
  return store->getString(key, "");
}

// From the map to the main menu and its settings, the transfer panel opened and its code asked for.
const char* const kOpenTransfer =
    "tap btn_home\nwait 1\ntap btn_settings\nwait 0.5\ntap btn_transfer\nsettle_web\nwait 0.5\n";

TEST(CloudSaveE2e, DeviceBJoinsWithTheTransferCodeAndShowsFrontierFourAndTheSameBalance) {
  testtls::TempFolder folder;
  testtls::TestCa ca(folder.path, "e2e-sync");
  testtls::LoopbackGiftService gifts(ca);
  gifts.book.add({"HADIA", 75, std::nullopt, 1, 0, false});

  const std::filesystem::path assets = folder.path / "assets";
  std::filesystem::copy(HURUF_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
  const auto settingsFile = assets / "game_data" / "build_settings.json";
  engine::Json settings = testfiles::readJsonFile(settingsFile.string());
  settings["gift_code_service"] = gifts.base();
  settings["gift_code_ca_bundle"] = ca.caFile();
  testfiles::writeFile(settingsFile.string(), settings.dump(2));
  const std::string sync = "--sync " + gifts.base();

  // Device A: steps 1 and 2 (crosswords) and 3 (four pictures, its tutorial ended by the first key).
  e2e::Journey a(1, kScreen, assets.string());
  a.extraOptions = sync;
  a.toMap();
  const std::string next = "wait 2\ntap Manger_base/won_panel/card/btn_next\nwait 1\n";
  for (int step : {1, 2}) {
    ASSERT_TRUE(a.openStep(step)) << a.error;
    ASSERT_TRUE(a.solveStep(step)) << a.error;
    a.script += next;
  }
  ASSERT_TRUE(a.openStep(3)) << a.error;
  a.script += tapKeys(e2e::stepEntry(assets.string(), 3)["json"]) + next;
  // A gift code from the shop, then the transfer panel.
  a.script +=
      "settle_web\ntap wallet_balance/balance/btn_add\nwait 0.5\ntap "
      "CoinsManger/panel_buy_coins/card/BtnPanelCode\n"
      "wait 0.5\ntype HADIA\nsettle_web\nwait 2\nsettle_web\n";
  a.script += kOpenTransfer;
  ASSERT_TRUE(a.replay("dump transfer.json\nscreenshot transfer_code.png\n")) << a.error;
  ASSERT_EQ(storedInt(a.run, "step"), 4);
  const int coins = storedInt(a.run, "coins");
  EXPECT_GE(coins, 100 + 75 + 30);
  const auto transfer = a.run.dump("transfer.json");
  std::string code = e2e::textOf(e2e::findInDump(transfer, "txt_code"));
  ASSERT_EQ(code.size(), 9u) << "a code shown as ABCD EFGH: '" << code << "'";

  // Device B: a fresh install that types A's code.
  e2e::HeadlessRun b;
  const std::string join =
      "frames 3\nsettle_web\nwait 2\nsettle_web\ntap btn_settings\nwait 0.5\n"
      "tap btn_transfer\nsettle_web\ntap input_transfer\ntype " +
      code +
      "\nsettle_web\n"
      "wait 2\nsettle_web\nwait 0.5\nscreenshot transfer_joined.png\ndump joined.json\n"
      "tap CloudSync/panel_transfer/card/btn_close\ntap Manger_base/panel_settings/card/btn_close\n"
      "wait 0.3\ntap btn_play\nwait 1\ndump map.json\nscreenshot map.png\n";
  e2e::Launch launch;
  launch.givenAssets = false;
  ASSERT_EQ(b.play(join, "--screen 414x896 --assets '" + assets.string() + "' " + sync, launch), 0)
      << b.errors();
  const auto joined = b.dump("joined.json");
  EXPECT_EQ(e2e::readingText(e2e::findInDump(joined, "txt_transfer_status")), "تم نقل التقدم إلى هذا الجهاز");
  EXPECT_EQ(balanceIn(joined), std::to_string(coins));
  EXPECT_EQ(storedInt(b, "step"), 4);
  EXPECT_EQ(storedInt(b, "coins"), coins);
  const auto map = b.dump("map.json");
  EXPECT_EQ(map["scene"], "Map");
  EXPECT_TRUE(e2e::stepOpen(map, 4));
  EXPECT_FALSE(e2e::stepOpen(map, 5));

  // Both devices on one account, and no secret in a log.
  EXPECT_EQ(storedText(a.run, "cloud_account"), storedText(b, "cloud_account"));
  for (const std::string& secret : {storedText(a.run, "cloud_secret"), storedText(b, "cloud_secret")}) {
    ASSERT_EQ(secret.size(), 43u);
    EXPECT_EQ(a.run.errors().find(secret), std::string::npos);
    EXPECT_EQ(b.errors().find(secret), std::string::npos);
  }
  EXPECT_TRUE(e2e::keepShot(a.run, "transfer_code.png", "e2e_transfer_code.png"));
  EXPECT_TRUE(e2e::keepShot(b, "transfer_joined.png", "e2e_transfer_joined.png"));
  EXPECT_TRUE(e2e::keepShot(b, "map.png", "e2e_transfer_map.png"));
}

// The binary started on a device's folder with a script, killed with SIGKILL after `lifeMs`.
void playKilled(const e2e::HeadlessRun& run, const std::string& script, const std::vector<std::string>& options,
                int lifeMs) {
  testfiles::writeFile(run.file("script.txt"), script);
  std::vector<std::string> args = {HURUF_BINARY_DIR "/huruf", "--headless", "--script", run.file("script.txt"),
                                   "--data-dir", run.file("data"), "--seed", "7"};
  args.insert(args.end(), options.begin(), options.end());
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(run.file("killed.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(out, 2);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs));
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// A gift code typed in the shop's gift-code panel, and the syncs after it.
std::string redeem(const std::string& code) {
  return "tap wallet_balance/balance/btn_add\nwait 0.5\ntap CoinsManger/panel_buy_coins/card/BtnPanelCode\n"
         "wait 0.5\ntype " + code + "\nsettle_web\nwait 2\nsettle_web\n";
}

TEST(CloudSaveE2e, AGameKilledWhileItSyncsLosesNothingAndDoublesNothing) {
  testtls::TempFolder folder;
  testtls::TestCa ca(folder.path, "e2e-sync-kill");
  testtls::FakeSyncService service(ca);
  testtls::LoopbackGiftService gifts(ca);
  const std::filesystem::path assets = folder.path / "assets";
  std::filesystem::copy(HURUF_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
  const auto settingsFile = assets / "game_data" / "build_settings.json";
  engine::Json settings = testfiles::readJsonFile(settingsFile.string());
  settings["gift_code_service"] = gifts.base();
  settings["gift_code_ca_bundle"] = ca.caFile();
  testfiles::writeFile(settingsFile.string(), settings.dump(2));
  const std::vector<std::string> options = {"--screen", "414x896", "--assets", assets.string(), "--sync",
                                            service.base()};
  std::string joined;
  for (const std::string& option : options) joined += "'" + option + "' ";
  e2e::Launch launch;
  launch.givenAssets = false;

  // A makes the account and shows its code; B joins it.
  e2e::HeadlessRun a, b;
  ASSERT_EQ(a.play("frames 3\nsettle_web\nwait 2\nsettle_web\ntap btn_settings\nwait 0.5\ntap btn_transfer\n"
                   "settle_web\ndump transfer.json\n", joined, launch), 0) << a.errors();
  const std::string code = e2e::textOf(e2e::findInDump(a.dump("transfer.json"), "txt_code"));
  ASSERT_EQ(code.size(), 9u);
  ASSERT_EQ(b.play("frames 3\nsettle_web\ntap btn_settings\nwait 0.5\ntap btn_transfer\nsettle_web\n"
                   "tap input_transfer\ntype " + code + "\nsettle_web\nwait 2\nsettle_web\n", joined, launch), 0)
      << b.errors();

  // Rounds: A redeems a code and syncs; B redeems one and is killed at a random moment, its syncs slowed
  // so that a kill lands on one on its way or being taken in.
  std::mt19937 random(7);
  const int rounds = 6;
  service.replyDelayMs = 120;
  for (int round = 0; round < rounds; ++round) {
    const std::string forA = "GIFA" + std::to_string(round);
    const std::string forB = "GIFB" + std::to_string(round);
    gifts.book.add({forA, 5, std::nullopt, 1, 0, false});
    gifts.book.add({forB, 7, std::nullopt, 1, 0, false});
    ASSERT_EQ(a.play("frames 3\nsettle_web\n" + redeem(forA), joined, launch), 0) << a.errors();
    playKilled(b, "frames 3\nsettle_web\n" + redeem(forB) + "wait 60\n", options,
               std::uniform_int_distribution<int>(150, 1500)(random));
  }
  service.replyDelayMs = 0;
  const std::string syncOnly = "frames 3\nsettle_web\nwait 2\nsettle_web\n";
  for (e2e::HeadlessRun* device : {&b, &a, &b}) ASSERT_EQ(device->play(syncOnly, joined, launch), 0) << device->errors();
  // The shared account is the one with two devices.
  std::string account;
  for (const std::string& id : service.accountIds())
    if (service.account(id).secrets.size() == 2) account = id;
  ASSERT_FALSE(account.empty());
  const int balance = service.balance(account);
  EXPECT_EQ(storedInt(a, "coins"), balance);
  EXPECT_EQ(storedInt(b, "coins"), balance);
  // A's codes all paid; B's paid at most once each, and none of it twice.
  EXPECT_GE(balance, 100 + 5 * rounds);
  EXPECT_LE(balance, 100 + 5 * rounds + 7 * rounds);
}

}  // namespace
