// A gift code played through the game binary against the gift-code service this test runs on loopback:
// the panel opened from the buy-coins panel, the code typed with the script's `type`, the coins paid and
// shown. The run gets a copy of the assets whose build settings name this service and its test CA.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/TestFiles.h"
#include "tests/e2e/DumpReading.h"
#include "tests/e2e/HeadlessRun.h"
#include "tests/tls/TestTls.h"

namespace {

// The balance on the wallet's pill.
std::string balanceIn(const engine::Json& dump) {
  const auto* pill = e2e::findInDump(dump, "balance");
  return pill ? e2e::readingText(e2e::findInDump(*pill, "text")) : "";
}

bool activeIn(const engine::Json& dump, const std::string& name) {
  const auto* node = e2e::findInDump(dump, name);
  return node && (*node)["active"].get<bool>();
}

TEST(GiftCodeE2e, ACodeTypedInThePanelFromTheShopIsPaidAndShown) {
  testtls::TempFolder folder;
  testtls::TestCa ca(folder.path, "e2e");
  testtls::LoopbackGiftService service(ca);
  ASSERT_GT(service.port, 0);
  service.book.add({"HADIA", 75, std::nullopt, 1, 0, false});

  e2e::HeadlessRun run;
  const std::filesystem::path assets = run.file("assets");
  std::filesystem::copy(HURUF_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
  const auto settingsFile = assets / "game_data" / "build_settings.json";
  engine::Json settings = testfiles::readJsonFile(settingsFile.string());
  settings["gift_code_service"] = service.base();
  settings["gift_code_ca_bundle"] = ca.caFile();
  testfiles::writeFile(settingsFile.string(), settings.dump(2));

  const std::string script =
      "frames 3\ntap wallet_balance/balance/btn_add\nwait 0.5\n"
      "tap CoinsManger/panel_buy_coins/card/BtnPanelCode\nwait 0.5\ndump opened.json\n"
      "type HADIA\nsettle_web\nwait 1\ndump paid.json\nscreenshot paid.png\n";
  e2e::Launch launch;
  launch.givenAssets = false;
  ASSERT_EQ(run.play(script, "--screen 414x896 --assets '" + assets.string() + "'", launch), 0)
      << run.errors();

  std::filesystem::create_directories(HURUF_BINARY_DIR "/screenshots");
  std::filesystem::copy_file(run.file("paid.png"), HURUF_BINARY_DIR "/screenshots/e2e_gift_code_paid.png",
                             std::filesystem::copy_options::overwrite_existing);
  const auto opened = run.dump("opened.json");
  EXPECT_TRUE(activeIn(opened, "coins_code_panel"));
  EXPECT_EQ(balanceIn(opened), "100");
  const auto paid = run.dump("paid.json");
  EXPECT_FALSE(activeIn(paid, "coins_code_panel"));
  EXPECT_FALSE(activeIn(paid, "panel_buy_coins"));
  EXPECT_FALSE(activeIn(paid, "err"));
  EXPECT_EQ(balanceIn(paid), "175");
  ASSERT_EQ(service.log().size(), 1u);
  EXPECT_NE(service.log().front().find("POST /check 200"), std::string::npos);
}

}  // namespace
