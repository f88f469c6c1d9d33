// CoinsCode: the gift-code panel. Five characters typed into the field send the code to the gift-code
// service; an accepted code the player has not redeemed yet pays its coins through the wallet and joins
// the redeemed-code list of the store ("countcodes", "code0", "code1", ...), which the frontier win wipes,
// so a code meant once is enforced by the service. Checks run side by side, each on its own reply.
//
// Each check carries a request id made for it, so the service answers a repeated request as it answered
// the first and counts the code once. A request that went out and got no answer (a time-out, a cut
// connection) may have been counted, so it is asked again with the same id until an answer comes: once
// more under the loading cover, then behind the refusal notice, less and less often.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

// The service's reply: the code it accepted and its coins, a decimal whole number written as text.
struct CoinsCodeItem {
  std::string code;
  std::string coins;

  // The reply body read defensively: a JSON object whose "code" and "coins" are both strings; nothing
  // for anything else.
  static std::optional<CoinsCodeItem> parse(const std::string& body);
  // The coins as a count that can be paid: digits only, within 0 .. the largest 32-bit value. A negative
  // or oversized amount would take coins away or wrap round, so it is no amount at all.
  std::optional<int> amount() const;
};

class CoinsCode : public engine::Component {
 public:
  engine::Ref<engine::GameObject> coins_code_panel;
  engine::Ref<engine::GameObject> err;
  // "The connection failed": no reply came (no connection, or it timed out); the typed code stays.
  engine::Ref<engine::GameObject> err_connection;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::GameObject> panel_loading;

  // The service's base address; empty: the build setting "gift_code_service".
  std::string serviceAddress;

  void onInputFieldChange(const std::string& s);
  void check(const std::string& code);
  void storeCode(const std::string& code);
  bool checkIfCodeStore(const std::string& code);
  void goToInstagram();
  void goToFacebook();

  // Checks waiting for their reply under the loading cover.
  int waiting() const { return waiting_; }
  // Checks whose request is being asked again out of sight, after the cover went.
  int retrying() const { return retrying_; }

 protected:
  void start() override;

 private:
  engine::Routine checkRoutine(std::string code);
  void settle(const std::string& body);

  int waiting_ = 0;
  int retrying_ = 0;
  // Puts the code back in the field without checking it again.
  void keepTyped(const std::string& code);
  bool keepingTyped_ = false;
};
