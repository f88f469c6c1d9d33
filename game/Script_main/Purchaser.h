// Purchaser: the coin-pack store. When it starts it registers the three consumable packs of 100, 250 and
// 1000 coins with the platform's purchase service; a pack button starts that pack's purchase; when the
// service reports a purchase of a known pack its coins go to the wallet, once per transaction. On Apple
// platforms it can ask the service to restore earlier transactions, and only logs the outcome. Every
// failure is only logged: payment screens and their messages are the service's.
//
// Its fields are shared by every store object of a world and outlive scene loads (Purchaser::Shared, a
// per-world service), so a store object that starts later finds the store already initialised.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/Purchasing.h"

class Purchaser : public engine::Component, public engine::purchasing::StoreListener {
 public:
  struct Shared {
    std::shared_ptr<engine::purchasing::StoreController> m_StoreController;
    std::shared_ptr<engine::purchasing::ExtensionProvider> m_StoreExtensionProvider;
    std::string coin_100;
    std::string coin_250;
    std::string coin_1000;
  };
  Shared& shared() const;

  void InitializePurchasing();
  bool IsInitialized() const;
  // The pack buttons' operations: each sounds the click twice (once in BuyProductID).
  void BuyCoin_100();
  void BuyCoin_250();
  void BuyCoin_1000();
  void BuyProductID(const std::string& productId);
  void RestorePurchases();

  // The purchase service's notifications.
  void OnInitialized(std::shared_ptr<engine::purchasing::StoreController> controller,
                     std::shared_ptr<engine::purchasing::ExtensionProvider> extensions) override;
  void OnInitializeFailed(engine::purchasing::InitializationFailureReason error) override;
  void OnInitializeFailed(engine::purchasing::InitializationFailureReason error,
                          const std::string& message) override;
  engine::purchasing::PurchaseProcessingResult ProcessPurchase(
      const engine::purchasing::PurchaseEventArgs& args) override;
  void OnPurchaseFailed(const engine::purchasing::Product& product,
                        engine::purchasing::PurchaseFailureReason failureReason) override;
  void OnPurchaseFailed(const engine::purchasing::Product& product,
                        const engine::purchasing::PurchaseFailureDescription& failureDescription) override;

 protected:
  void start() override;

 private:
  void buyPack(const std::string& productId);
};
