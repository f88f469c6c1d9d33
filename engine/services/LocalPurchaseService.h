// The local purchase service: the desktop game's store and the tests'. It sells what its catalogue lists,
// asks the player on a purchase sheet it draws itself (title, price, buy, cancel) and keeps the purchases
// it has charged but not yet seen completed in its own small store file, as a real store keeps them on its
// side: they are delivered again after the next initialisation. Its options (LocalStoreOptions.h) reach
// every path: slow answers, failed initialisation, cancelled and declined purchases, products not for sale.
//
// Notifications are posted to the world's main-thread queue, as a phone store's adapter posts them from its
// own thread, so they arrive at the start of a later frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/LocalCatalogue.h"
#include "engine/services/LocalStoreOptions.h"
#include "engine/services/Purchasing.h"

namespace engine {
class GameObject;
class KeyValueStore;
class World;
}  // namespace engine

namespace engine::purchasing {

class LocalPurchaseService final : public PurchaseService,
                                   public std::enable_shared_from_this<LocalPurchaseService> {
 public:
  // `memory` keeps the charged purchases that are still to be completed (any store; a file to outlive a run).
  static std::shared_ptr<LocalPurchaseService> make(World& world, LocalStoreOptions options,
                                                    LocalCatalogue catalogue,
                                                    std::shared_ptr<KeyValueStore> memory);
  ~LocalPurchaseService() override;
  LocalPurchaseService(const LocalPurchaseService&) = delete;
  LocalPurchaseService& operator=(const LocalPurchaseService&) = delete;

  PurchasingModule defaultModule() const override { return {"local"}; }
  void initialize(ListenerRef listener, const ConfigurationBuilder& builder) override;

  // Transactions charged and not yet completed by the game, oldest first.
  std::vector<std::string> pendingTransactions() const;
  // Purchases charged so far, over every run that used the same memory.
  int chargedCount() const;
  // The purchase sheet while it is up (its root object is "purchase_sheet").
  GameObject* sheet() const;

 private:
  class Controller;
  class Extensions;

  LocalPurchaseService(World& world, LocalStoreOptions options, LocalCatalogue catalogue,
                       std::shared_ptr<KeyValueStore> memory);
  void finishInitialisation(const ConfigurationBuilder& builder);
  void purchase(const std::string& productId);
  void decide(const Product& product);
  void charge(const Product& product);
  void deliver(const std::string& transaction, const Product& product);
  void fail(const Product& product, PurchaseFailureReason reason, const std::string& message);
  void restore(std::function<void(bool)> done);
  // Runs `call` once the store's latency has passed (at once without one).
  void afterLatency(std::function<void()> call);
  // Posts a notification for the listener to the main-thread queue; dropped if the listener is gone.
  void notify(std::function<void(StoreListener&)> call);
  void runDue();

  World& world_;
  LocalStoreOptions options_;
  LocalCatalogue catalogue_;
  std::shared_ptr<KeyValueStore> memory_;
  ListenerRef listener_;
  std::shared_ptr<Controller> controller_;
  std::shared_ptr<Extensions> extensions_;
  // One purchase at a time, from the start to its answer.
  bool purchasing_ = false;
  Ref<GameObject> sheet_;
  struct Due {
    double at;
    std::function<void()> call;
  };
  std::vector<Due> due_;
  int hook_ = 0;
};

}  // namespace engine::purchasing
