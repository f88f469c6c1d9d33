#include "game/CoinsCode.h"

#include <charconv>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>
#include <random>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "engine/render/Utf8.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/InputField.h"
#include "game/Script_main/BuildSettings.h"
#include "game/Script_main/CloudSync.h"
#include "game/Script_main/CoinLedger.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/StoredKeys.h"

namespace {

constexpr std::size_t kCodeLength = 5;

// Unanswered requests are asked again after these waits (seconds), the last repeating: the first still
// under the cover, the others out of sight.
constexpr double kRetryWaits[] = {1, 4, 15, 60};

// 128 random bits in hex: no two checks share one, on this phone or another.
std::string newRequestId() {
  std::random_device random;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
    id += part;
  }
  return id;
}

// The service may have counted a request that got no answer, or asked for it again (503: nothing was
// counted); the same request id makes asking again safe.
bool askAgain(const engine::WebReply& reply) {
  return reply.sentWithoutAnswer || reply.status == 503;
}

std::size_t characters(const std::string& s) {
  std::size_t count = 0;
  // next moves i past one character, so this counts characters and not bytes: five Arabic letters
  // are ten bytes in UTF-8 but count as 5.
  for (std::size_t i = 0; i < s.size(); ++count) engine::utf8::next(s, i);
  return count;
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace

std::optional<CoinsCodeItem> CoinsCodeItem::parse(const std::string& body) {
  // With exceptions off, malformed text yields a discarded value, which is no object and so fails
  // the next test.
  const auto json = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return std::nullopt;
  const auto code = json.find("code");
  const auto coins = json.find("coins");
  if (code == json.end() || coins == json.end() || !code->is_string() || !coins->is_string()) return std::nullopt;
  return CoinsCodeItem{code->get<std::string>(), coins->get<std::string>()};
}

std::optional<int> CoinsCodeItem::amount() const {
  // from_chars would accept a minus sign, so "-5" has to be stopped here; "007" passes and reads
  // as 7.
  if (coins.empty() || coins.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  long long value = 0;
  const auto [end, ec] = std::from_chars(coins.data(), coins.data() + coins.size(), value);
  // A number too long for 64 bits sets ec; 2147483648 parses but is one past INT_MAX, so it is
  // refused as well.
  if (ec != std::errc() || end != coins.data() + coins.size() || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

void CoinsCode::start() {
  if (inputField) {
    inputField->onValueChanged.addListener([self = engine::Ref<CoinsCode>(this)](const std::string& s) {
      if (self) self->onInputFieldChange(s);
    });
  }
}

void CoinsCode::onInputFieldChange(const std::string& s) {
  if (keepingTyped_) return;
  engine::log::info("CoinsCode: input " + engine::log::echo(s));
  if (characters(s) != kCodeLength) return;
  // Emptied first: a check that ends at once (no connection) puts the code back.
  const std::string code = s;
  if (inputField) inputField->setText("");
  check(code);
}

void CoinsCode::check(const std::string& code) {
  startRoutine(checkRoutine(code));
}

engine::Routine CoinsCode::checkRoutine(std::string code) {
  setActive(err, false);
  setActive(err_connection, false);
  const std::string base =
      serviceAddress.empty() ? BuildSettings::of(world()).gift_code_service : serviceAddress;
  engine::WebClient& client = engine::webClient(world());
  const std::string& caBundle = BuildSettings::of(world()).gift_code_ca_bundle;
  if (!caBundle.empty() && client.options().caBundle != caBundle) {
    auto options = client.options();
    options.caBundle = caBundle;
    client.setOptions(options);
  }
  const engine::FormFields form = {{"code", code}, {"request_id", newRequestId()}};
  setActive(panel_loading, true);
  ++waiting_;
  bool covered = true;
  engine::WebReply reply;
  for (std::size_t attempt = 0;; ++attempt) {
    auto pending = client.postForm(base + "/check", form);
    reply = co_await pending;
    if (!askAgain(reply)) break;
    const double wait = kRetryWaits[std::min(attempt, std::size(kRetryWaits) - 1)];
    engine::log::info("CoinsCode: no answer from the gift-code service for " + engine::log::echo(code) + " (" +
                      engine::log::echoText(reply.error) + "); asking again in " +
                      std::to_string(static_cast<int>(wait)) + " s with the same request");
    if (covered && attempt >= 1) {
      // Out of sight from now on: the player is told as for a failed connection, and paid if an answer
      // comes.
      covered = false;
      if (--waiting_ == 0) setActive(panel_loading, false);
      setActive(err_connection, true);
      ++retrying_;
    }
    co_await engine::seconds(wait);
  }
  if (covered) {
    // The cover stays while another check still waits.
    if (--waiting_ == 0) setActive(panel_loading, false);
  } else {
    --retrying_;
  }
  if (reply.networkError || reply.httpError)
    engine::log::info("CoinsCode: the gift-code service refused " + engine::log::echo(code) + ": " +
                      engine::log::echoText(reply.error));
  if (reply.status == 0) {
    // Nothing was refused: the player may send the same code again once connected.
    setActive(err_connection, true);
    keepTyped(code);
    co_return;
  }
  // A late answer takes back the notice its wait put up.
  if (!covered) setActive(err_connection, false);
  if (reply.status != 200) {
    setActive(err, true);
    co_return;
  }
  settle(reply.body);
}

void CoinsCode::settle(const std::string& body) {
  const auto item = CoinsCodeItem::parse(body);
  if (!item) {
    engine::log::error("CoinsCode: the gift-code reply is not an object with a text \"code\" and \"coins\": " +
                       engine::log::echo(body));
    return;
  }
  const auto amount = item->amount();
  if (!amount) {
    engine::log::error("CoinsCode: the gift-code reply's coins " + engine::log::echo(item->coins) +
                       " are not a whole number of coins; nothing is paid");
    return;
  }
  // The code the service names is the one remembered, whatever was typed.
  if (checkIfCodeStore(item->code)) {
    setActive(err, true);
    return;
  }
  setActive(coins_code_panel, false);
  auto& store = engine::prefs(world());
  // The coins and the code's entry in the redeemed list land together: a game killed between two writes
  // would keep the coins without the entry, and the same code would pay again.
  const bool kept = store.transaction([&] {
    if (CoinsManger::instance) CoinsManger::instance->addCoins(*amount, CoinKind::gift);
    storeCode(item->code);
    return true;
  });
  if (!kept && CoinsManger::instance) CoinsManger::instance->loadBalance();
  coin_ledger::settle(world());
  if (kept) CloudSync::soon();
}

void CoinsCode::keepTyped(const std::string& code) {
  if (!inputField) return;
  keepingTyped_ = true;
  inputField->setText(code);
  keepingTyped_ = false;
}

void CoinsCode::storeCode(const std::string& code) {
  auto& store = engine::prefs(world());
  // The count is also the index of the next free slot: with 2 stored, codes 0 and 1 are taken,
  // this one becomes code 2 and the count 3.
  const int n = stored::countcodes.read(store);
  stored::countcodes.write(store, n + 1);
  store.setString(stored::codeKey(n), code);
}

bool CoinsCode::checkIfCodeStore(const std::string& code) {
  auto& store = engine::prefs(world());
  const int count = stored::countcodes.read(store);
  // Only slots below the count are read, so whatever lies at or past it is ignored and a count of
  // 0 matches nothing.
  for (int n = 0; n < count; ++n) {
    if (store.getString(stored::codeKey(n), "") == code) return true;
  }
  return false;
}

void CoinsCode::goToInstagram() {
  world().service<engine::Links>().open(
      BuildSettings::of(world()).social_profile.forPlatform(world().platform().isIos()));
}

void CoinsCode::goToFacebook() {
  world().service<engine::Links>().open(
      BuildSettings::of(world()).social_page.forPlatform(world().platform().isIos()));
}
