// CloudSync: keeps this device's progress in step with its account on the game's service, in the
// background of the frame (routines on the world's web client; nothing waits for the network). It syncs
// a moment after start, every few minutes while the game is open and soon after a win, a credited
// purchase or a gift code. The merge: the larger frontier, the review and follow flags "1 wins", the
// daily puzzle's won dates as a union, and the coins as the ledger of every device's changes
// (CoinLedger.h). A failed sync changes nothing here and is tried again later, less and less often.
//
// It also drives the transfer panel ("نقل التقدم" in the settings): the one-time code that lets another
// device join this account, and the field where a code from another device is typed.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ArabicText;
class GameObject;
class InputField;
class Text;
class WebClient;
struct WebReply;
}  // namespace engine

namespace sync_messages {
struct SyncReply;
}

// The daily puzzle's record of won dates, as the sync sends and merges it; a world without a daily
// puzzle sends none. The daily puzzle puts its two calls here: world.service<DailyWinsLink>().
struct DailyWinsLink {
  std::function<std::vector<std::string>()> dates;
  // The union with the dates of the account's other devices (the streak is recomputed from them).
  std::function<void(const std::vector<std::string>&)> merge;
};

class CloudSync : public engine::Component {
 public:
  static engine::Ref<CloudSync> instance;

  engine::Ref<engine::GameObject> panel_transfer;
  // The one-time code of this device's account, "ABCD EFGH".
  engine::Ref<engine::Text> txt_code;
  engine::Ref<engine::ArabicText> txt_transfer_status;
  // The status line's inks: while waiting, when it went through, when it was refused.
  engine::Color status_ink;
  engine::Color good_ink;
  engine::Color refusal_ink;
  engine::Ref<engine::InputField> input_transfer;
  // Said once when the service has revoked the account.
  engine::Ref<engine::GameObject> panel_revoked;

  // The service's base address; empty: the one the run was given (engine::ServiceAddress), else, in a
  // window, the build setting "sync_service".
  std::string serviceAddress;

  // A sync in a moment, on the world's instance (after a win, a credited purchase, a gift code).
  static void soon();
  void syncSoon(double delay);
  // Opens the transfer panel and asks the service for a code.
  void openTransfer();
  void onTransferInput(const std::string& typed);

  // Syncs that ended with the service's merge taken in, and that failed (for tests and the log).
  int syncsDone() const { return syncsDone_; }
  int syncsFailed() const { return syncsFailed_; }
  bool busy() const { return busy_; }
  // The code last shown, without its space.
  const std::string& shownCode() const { return shownCode_; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  enum class Outcome { merged, more, failed, revoked };

  std::string address();
  engine::WebClient& client();
  engine::Routine syncRoutine();
  engine::Routine transferRoutine();
  engine::Routine joinRoutine(std::string code);
  // Takes a POST /v1/accounts reply; false when it brought no account.
  bool takeAccount(const engine::WebReply& reply);
  Outcome takeSyncReply(const engine::WebReply& reply, const std::string& accountId,
                        const std::vector<std::string>& sent);
  void merge(const sync_messages::SyncReply& reply, const std::vector<std::string>& sent);
  void scheduleNext(Outcome outcome);
  // Logs a refusal by its code once per run; true when the account is revoked.
  bool noteRefusal(const std::string& what, const engine::WebReply& reply);
  void sayRevoked();
  enum class Tone { info, good, refusal };
  void status(const std::string& text, Tone tone = Tone::info);

  bool busy_ = false;
  bool again_ = false;
  int failures_ = 0;
  int syncsDone_ = 0;
  int syncsFailed_ = 0;
  std::string shownCode_;
  std::set<std::string> refusalsLogged_;
  bool ignoreInput_ = false;
};
