/*
 * Exchanges stored progress and pending coin changes with the service in coroutines that a timer
 * starts. One cycle runs from syncSoon through syncRoutine, which obtains an account if there is
 * none and posts rounds of changes, to takeSyncReply and merge, and ends in scheduleNext, which
 * arms the timer again. busy_ spans that cycle, and a request made meanwhile is remembered in
 * again_. The transfer panel's two routines run beside it on the same stored account, so the
 * account can change while a sync waits for its reply.
 */
#include "game/Script_main/CloudSync.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/ServiceAddress.h"
#include "engine/net/WebClient.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/Script_main/BuildSettings.h"
#include "game/Script_main/CoinLedger.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/FollowOffer.h"
#include "game/Script_main/Singleton.h"
#include "game/Script_main/StoredKeys.h"
#include "game/Script_main/SyncMessages.h"

engine::Ref<CloudSync> CloudSync::instance;

namespace {

constexpr const char* kTimer = "cloud_sync";
// The first sync waits for the first frames; then one every few minutes while the game is open.
constexpr double kFirstSync = 1;
constexpr double kEvery = 240;
// The delay soon() asks for, and also the longest wait after a sync during which another one was
// requested.
constexpr double kSoon = 1;
// After a failure: longer and longer, the last repeating.
constexpr double kBackoff[] = {10, 30, 90, 300};
// Rounds of one sync when more changes wait than one request carries.
constexpr int kMaxRounds = 20;
// Whether the revoked account's notice has been shown (settings store: once per installation).
constexpr const char* kRevokedTold = "cloud_revoked_told";

constexpr const char* kAsking = "جارٍ طلب الرمز…";
constexpr const char* kNoConnection = "تعذّر الاتصال، تحقّق من الإنترنت وأعد المحاولة";
constexpr const char* kJoining = "جارٍ نقل التقدم…";
constexpr const char* kJoined = "تم نقل التقدم إلى هذا الجهاز";
constexpr const char* kBadCode = "الرمز غير صحيح أو انتهت صلاحيته";
constexpr const char* kTooMany = "محاولات كثيرة، انتظر قليلاً ثم أعد المحاولة";
constexpr const char* kOwnCode = "هذا رمز هذا الجهاز، اكتبه في جهازك الآخر";
constexpr const char* kRevoked = "أُوقفت مزامنة هذا الحساب، وتقدّمك باقٍ على هذا الجهاز";
constexpr const char* kUnavailable = "النقل غير متاح في هذه النسخة";
// The code's box while no code is shown.
constexpr const char* kNoCode = "- - - -  - - - -";

// Joins id and secret with a dot: id "a1" and secret "s9" give "Authorization: Bearer a1.s9". The
// result holds the account's secret, so keep it out of the log.
std::string bearer(const coin_ledger::Account& account) {
  return "Authorization: Bearer " + account.id + "." + account.secret;
}

// "ABCDEFGH" shown as "ABCD EFGH", easier to read out and type.
std::string spaced(const std::string& code) {
  // Needs at least four characters: substr(4) throws std::out_of_range on a shorter code.
  return code.substr(0, 4) + " " + code.substr(4);
}

}  // namespace

void CloudSync::awake() {
  claimSingleton(*this, instance);
}

void CloudSync::onDestroy() {
  // Another CloudSync being destroyed must leave the pointer to the one in use alone.
  if (instance.get() == this) instance = nullptr;
}

void CloudSync::start() {
  // A change a kill left half-moved finds its place before anything else can change the balance.
  coin_ledger::settle(world());
  if (input_transfer) {
    // The listener holds a Ref and tests it, so a change of the field after this component is gone
    // does nothing.
    input_transfer->onValueChanged.addListener([self = engine::Ref<CloudSync>(this)](const std::string& s) {
      if (self) self->onTransferInput(s);
    });
  }
  if (coin_ledger::revoked(world())) return sayRevoked();
  if (!address().empty()) syncSoon(kFirstSync);
}

// An empty result means there is no service to talk to, and callers test for it before starting a
// routine. The request paths start with their own slash and are appended as they are, so the
// address is expected without one at its end.
std::string CloudSync::address() {
  if (!serviceAddress.empty()) return serviceAddress;
  const auto& given = world().service<engine::ServiceAddress>();
  if (!given.sync.empty()) return given.sync;
  return given.buildAddressAllowed ? BuildSettings::of(world()).sync_service : std::string();
}

engine::WebClient& CloudSync::client() {
  engine::WebClient& web = engine::webClient(world());
  // One service for the gift codes and the cloud save: the same CA bundle signs both.
  const std::string& caBundle = BuildSettings::of(world()).gift_code_ca_bundle;
  // The options are replaced only when the bundle differs, starting from the client's current ones
  // so that its other settings stay as they were.
  if (!caBundle.empty() && web.options().caBundle != caBundle) {
    auto options = web.options();
    options.caBundle = caBundle;
    web.setOptions(options);
  }
  return web;
}

void CloudSync::soon() {
  if (instance) instance->syncSoon(kSoon);
}

void CloudSync::syncSoon(double delay) {
  if (address().empty() || coin_ledger::revoked(world())) return;
  // A sync in progress is not interrupted or doubled. The requested delay is dropped; scheduleNext
  // sees again_ and waits at most kSoon.
  if (busy_) {
    again_ = true;
    return;
  }
  cancelInvoke(kTimer);
  // The repeating timer serves as a one-shot: its first tick cancels it before starting the
  // routine. Cancelling just above also means a newer request replaces a waiting one, even when
  // the newer delay is longer.
  invokeRepeating(kTimer, delay, delay, [this] {
    cancelInvoke(kTimer);
    startRoutine(syncRoutine());
  });
}

engine::Routine CloudSync::syncRoutine() {
  // Every way out of this routine has to pass through scheduleNext, which clears busy_. A path
  // that skipped it would leave syncSoon setting again_ for good, with no timer ever armed.
  busy_ = true;
  again_ = false;
  const std::string base = address();
  coin_ledger::settle(world());
  if (coin_ledger::account(world()).empty()) {
    const engine::WebReply reply = co_await client().postJson(base + "/v1/accounts", std::string());
    if (!takeAccount(reply)) {
      scheduleNext(Outcome::failed);
      co_return;
    }
  }
  Outcome outcome = Outcome::failed;
  for (int round = 0; round < kMaxRounds; ++round) {
    // Account, changes and progress are read afresh in each round, because the previous reply has
    // altered them and play goes on during the wait.
    const coin_ledger::Account account = coin_ledger::account(world());
    std::vector<coin_ledger::Change> changes = coin_ledger::pending(world());
    // The rest stays pending and goes in a later round.
    if (changes.size() > sync_messages::kMaxChangesPerSync) changes.resize(sync_messages::kMaxChangesPerSync);
    engine::KeyValueStore& progress = engine::prefs(world());
    sync_messages::Progress mine;
    mine.frontier = stored::frontier(world());
    mine.review = stored::review.read(progress) == 1 ? 1 : 0;
    mine.follow = stored::follow.read(progress) == 1 ? 1 : 0;
    const DailyWinsLink& daily = world().service<DailyWinsLink>();
    if (daily.dates) mine.dailyWon = daily.dates();
    const std::string body = sync_messages::syncBody(mine, changes, coin_ledger::cursor(world()));
    const engine::HeaderLines auth{bearer(account)};
    const engine::WebReply reply = co_await client().postJson(base + "/v1/sync", body, auth);
    // Only the ids that really went out are passed on, so a change recorded while the request was
    // under way is not taken for a sent one.
    std::vector<std::string> sent;
    for (const coin_ledger::Change& change : changes) sent.push_back(change.id);
    outcome = takeSyncReply(reply, account.id, sent);
    if (outcome != Outcome::more) break;
  }
  // Still having more after kMaxRounds rounds counts as a finished sync; what is left waits for
  // the next one.
  scheduleNext(outcome == Outcome::more ? Outcome::merged : outcome);
}

bool CloudSync::takeAccount(const engine::WebReply& reply) {
  if (reply.status != 201) {
    noteRefusal("making an account", reply);
    return false;
  }
  const auto account = sync_messages::parseAccount(reply.body);
  if (!account) {
    engine::log::error(
        "CloudSync: the service's new account is not an account id and secret of the agreed "
        "form; none is kept and the next sync asks again");
    return false;
  }
  coin_ledger::adoptAccount(world(), *account);
  engine::log::info("CloudSync: this device has an account now; its progress so far is its opening change");
  return true;
}

CloudSync::Outcome CloudSync::takeSyncReply(const engine::WebReply& reply, const std::string& accountId,
                                            const std::vector<std::string>& sent) {
  if (reply.status != 200) return noteRefusal("syncing", reply) ? Outcome::revoked : Outcome::failed;
  // A device that moved to another account meanwhile does not take in the old one's reply.
  if (coin_ledger::account(world()).id != accountId) return Outcome::failed;
  const auto parsed = sync_messages::parseSyncReply(reply.body);
  if (!parsed) {
    engine::log::error("CloudSync: the sync reply is not of the agreed form (" +
                       engine::log::echo(reply.body) +
                       "); nothing of it is taken and the sync is tried again later");
    return Outcome::failed;
  }
  merge(*parsed, sent);
  // A full request's worth went: more may wait for another round at once.
  return sent.size() == sync_messages::kMaxChangesPerSync && !coin_ledger::pending(world()).empty()
             ? Outcome::more
             : Outcome::merged;
}

void CloudSync::merge(const sync_messages::SyncReply& reply, const std::vector<std::string>& sent) {
  // Read before the reply is applied, to compare against. With 12 here, a reply of 15 advances the
  // frontier and a reply of 9 leaves it alone.
  const int frontier = stored::frontier(world());
  bool followed = false;
  const long long gained =
      coin_ledger::applySynced(world(), sent, reply.changes, reply.cursor, [&](engine::KeyValueStore& store) {
        // Another device got further: this one stands where it stands, and the old frontier's half-played
        // state goes as after a win.
        if (reply.progress.frontier > frontier) stored::advanceFrontier(world(), reply.progress.frontier);
        if (reply.progress.review == 1) stored::review.write(store, 1);
        // followed is set only when the flag changes here, so the offers are hidden once, after
        // the ledger call has returned.
        if (reply.progress.follow == 1 && stored::follow.read(store) != 1) {
          stored::follow.write(store, 1);
          followed = true;
        }
      });
  // Has to come after applySynced, which is what brings in the other devices' coins.
  if (CoinsManger::instance) CoinsManger::instance->loadBalance();
  if (followed) FollowOffer::hideAll(world());
  const DailyWinsLink& daily = world().service<DailyWinsLink>();
  if (daily.merge) daily.merge(reply.progress.dailyWon);
  engine::log::info("CloudSync: synced; frontier " + std::to_string(stored::frontier(world())) + ", " +
                    std::to_string(gained) + " coins from the account's other devices");
}

void CloudSync::scheduleNext(Outcome outcome) {
  // Cleared first, since syncSoon below would otherwise only set again_ and arm nothing.
  busy_ = false;
  if (outcome == Outcome::revoked) return sayRevoked();
  double wait = kEvery;
  if (outcome == Outcome::failed) {
    ++syncsFailed_;
    // The index is the number of earlier failures in a row, capped at the last entry: waits of 10,
    // 30, 90, then 300 seconds for the fourth and later ones. A success starts the count over.
    wait = kBackoff[std::min<std::size_t>(failures_++, std::size(kBackoff) - 1)];
  } else {
    ++syncsDone_;
    failures_ = 0;
  }
  syncSoon(again_ ? std::min(wait, kSoon) : wait);
}

bool CloudSync::noteRefusal(const std::string& what, const engine::WebReply& reply) {
  const std::string code = reply.status == 0 ? "no_connection" : sync_messages::refusalCode(reply.body);
  // A reply without a readable code is told apart by its status, for example "status_502", so
  // different failures each get their own log line.
  const std::string key = code.empty() ? "status_" + std::to_string(reply.status) : code;
  if (refusalsLogged_.insert(key).second) {
    if (reply.status == 0)
      engine::log::info("CloudSync: no connection to the service while " + what + " (" +
                        engine::log::echoText(reply.error) +
                        "); progress stays as it is and it is tried later");
    else
      engine::log::error("CloudSync: the service refused " + what + " with HTTP " +
                         std::to_string(reply.status) + " \"" + key + "\"; progress stays as it is");
  }
  // Stands outside the once-only logging, so a revocation is acted on even if its code was logged
  // before. Both the 403 status and the code are required.
  if (reply.status == 403 && code == "revoked") {
    coin_ledger::markRevoked(world());
    return true;
  }
  return false;
}

void CloudSync::sayRevoked() {
  cancelInvoke(kTimer);
  engine::KeyValueStore& settings = engine::settings(world());
  // The timer is cancelled before this test, so syncing stops on later runs too, although the
  // notice is not repeated.
  if (settings.getInt(kRevokedTold, 0) == 1) return;
  settings.setInt(kRevokedTold, 1);
  engine::log::info("CloudSync: the account was revoked; this device keeps its progress and no longer syncs");
  if (panel_revoked) panel_revoked->setActive(true);
}

void CloudSync::status(const std::string& text, Tone tone) {
  if (!txt_transfer_status) return;
  txt_transfer_status->setText(text);
  txt_transfer_status->label().color = tone == Tone::good      ? good_ink
                                       : tone == Tone::refusal ? refusal_ink
                                                               : status_ink;
}

void CloudSync::openTransfer() {
  if (panel_transfer) panel_transfer->setActive(true);
  if (txt_code) txt_code->text = kNoCode;
  // Forgotten along with the box, so a code from an earlier opening no longer counts as this
  // device's own.
  shownCode_.clear();
  if (address().empty()) return status(kUnavailable, Tone::refusal);
  if (coin_ledger::revoked(world())) return status(kRevoked, Tone::refusal);
  startRoutine(transferRoutine());
}

engine::Routine CloudSync::transferRoutine() {
  status(kAsking);
  const std::string base = address();
  if (coin_ledger::account(world()).empty()) {
    const engine::WebReply made = co_await client().postJson(base + "/v1/accounts", std::string());
    if (!takeAccount(made)) {
      status(made.status == 0 ? kNoConnection : kTooMany, Tone::refusal);
      co_return;
    }
    // The new account holds this device's progress before another device can join it.
    syncSoon(0);
  }
  const coin_ledger::Account account = coin_ledger::account(world());
  const engine::HeaderLines auth{bearer(account)};
  const engine::WebReply reply = co_await client().postJson(base + "/v1/transfer", std::string(), auth);
  const auto code = reply.status == 200 ? sync_messages::parseTransferCode(reply.body) : std::nullopt;
  if (!code) {
    if (noteRefusal("making a transfer code", reply)) {
      sayRevoked();
      co_return status(kRevoked, Tone::refusal);
    }
    co_return status(reply.status == 0 ? kNoConnection : kTooMany, Tone::refusal);
  }
  // Kept without the display space, because onTransferInput compares it with the parsed code.
  shownCode_ = *code;
  if (txt_code) txt_code->text = spaced(*code);
  status("");
}

// Runs on each change of the field, so a half-typed code simply returns and joining starts as soon
// as the text parses as a whole one.
void CloudSync::onTransferInput(const std::string& typed) {
  if (ignoreInput_) return;
  const auto code = sync_messages::transferCode(typed);
  if (!code) return;
  // Emptying the field can raise the change event again; the flag turns that nested call away.
  ignoreInput_ = true;
  if (input_transfer) input_transfer->setText("");
  ignoreInput_ = false;
  if (*code == shownCode_) return status(kOwnCode);
  if (address().empty()) return status(kUnavailable, Tone::refusal);
  startRoutine(joinRoutine(*code));
}

// The code is taken by value because the caller's copy is gone by the time the routine resumes
// after its wait.
engine::Routine CloudSync::joinRoutine(std::string code) {
  status(kJoining);
  const engine::WebReply reply =
      co_await client().postJson(address() + "/v1/join", sync_messages::joinBody(code));
  const auto account = reply.status == 200 ? sync_messages::parseAccount(reply.body) : std::nullopt;
  if (!account) {
    noteRefusal("joining with a transfer code", reply);
    co_return status(reply.status == 0     ? kNoConnection
                     : reply.status == 429 ? kTooMany
                                           : kBadCode,
                     Tone::refusal);
  }
  coin_ledger::adoptAccount(world(), *account);
  // The notice belonged to the previous account; without its mark, a revocation of the new one can
  // be announced as well.
  engine::settings(world()).deleteKey(kRevokedTold);
  shownCode_.clear();
  if (txt_code) txt_code->text = kNoCode;
  engine::log::info("CloudSync: this device joined another account with a transfer code");
  status(kJoined, Tone::good);
  syncSoon(0);
}
