/*
 * Sells the coin packs through the platform's purchase service, which answers later by calling
 * back into this listener. Start takes the product identifiers from the game settings, recovers
 * interrupted credits and then asks the service to initialise; buying and restoring are refused
 * until OnInitialized has stored both service objects. A finished purchase comes back through
 * ProcessPurchase, which maps the product to coins and credits them through the purchase ledger.
 * Controller, provider and identifiers sit in the per-world Shared service, so they do not depend
 * on which store object is alive.
 */
#include "game/Script_main/Purchaser.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Resources/game_data/GameData.h"
#include "game/Script_main/CloudSync.h"
#include "game/Script_main/CoinLedger.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/PurchaseLedger.h"
#include "game/Script_main/SoundsManger.h"

using namespace engine::purchasing;

namespace {

void clickSquare() {
  if (SoundsManger::instance) SoundsManger::instance->clickSquare();
}

}  // namespace

// One Shared per world: what one store object writes here, the next one reads.
Purchaser::Shared& Purchaser::shared() const {
  return world().service<Shared>();
}

void Purchaser::start() {
  Shared& s = shared();
  // The settings object wins whenever the scene has one. Without it, identifiers left by an
  // earlier start are enough to go on; start gives up only when all three are empty.
  if (auto* data = world().findObjectOfType<GameData>()) {
    s.coin_100 = data->coin_100;
    s.coin_250 = data->coin_250;
    s.coin_1000 = data->coin_1000;
  } else if (s.coin_100.empty() && s.coin_250.empty() && s.coin_1000.empty()) {
    engine::log::error(
        "Purchaser: no settings object in the scene and no product identifiers from an earlier start, so the "
        "store is not initialised; put the store object where the frame manager is first created.");
    return;
  }
  // Before the service can deliver anything: a purchase credited just before a kill must read as credited.
  purchase_ledger::recover(world());
  // A controller left by an earlier store object means the service is already up, so its products
  // are not registered again.
  if (!s.m_StoreController) InitializePurchasing();
}

void Purchaser::InitializePurchasing() {
  if (IsInitialized()) return;
  const Shared& s = shared();
  PurchaseService& service = purchaseService(world());
  ConfigurationBuilder builder = ConfigurationBuilder::instance(service.defaultModule());
  // Consumable lets the same pack be bought again and again.
  builder.addProduct(s.coin_100, ProductType::Consumable);
  builder.addProduct(s.coin_250, ProductType::Consumable);
  builder.addProduct(s.coin_1000, ProductType::Consumable);
  // Nothing is ready when this returns: the outcome arrives through OnInitialized or
  // OnInitializeFailed on this object.
  service.initialize(*this, builder);
}

bool Purchaser::IsInitialized() const {
  const Shared& s = shared();
  // Both are needed: purchases go through the controller, restoring goes through the extension
  // provider.
  return s.m_StoreController != nullptr && s.m_StoreExtensionProvider != nullptr;
}

void Purchaser::buyPack(const std::string& productId) {
  BuyProductID(productId);
  clickSquare();
}

void Purchaser::BuyCoin_100() {
  buyPack(shared().coin_100);
}

void Purchaser::BuyCoin_250() {
  buyPack(shared().coin_250);
}

void Purchaser::BuyCoin_1000() {
  buyPack(shared().coin_1000);
}

void Purchaser::BuyProductID(const std::string& productId) {
  clickSquare();
  if (!IsInitialized()) {
    engine::log::error("BuyProductID FAIL. Not initialized.");
    return;
  }
  StoreController& controller = *shared().m_StoreController;
  const Product* product = controller.products().withID(productId);
  // An identifier the store does not know gives a null product, so that is tested before its
  // availability is read.
  if (!product || !product->availableToPurchase) {
    engine::log::error(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  engine::log::info("Purchasing product asychronously: '" + product->definition.id + "'");
  controller.initiatePurchase(*product);
}

void Purchaser::RestorePurchases() {
  if (!IsInitialized()) {
    engine::log::error("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const engine::RuntimePlatform platform = world().platform().platform;
  if (platform != engine::RuntimePlatform::IPhonePlayer && platform != engine::RuntimePlatform::OSXPlayer) {
    engine::log::error(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
                       engine::runtimePlatformName(platform));
    return;
  }
  engine::log::info("RestorePurchases started ...");
  // The callback captures nothing, so it stays valid even if this store object is destroyed before
  // the service answers.
  shared().m_StoreExtensionProvider->appleExtensions().restoreTransactions([](bool result) {
    engine::log::info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                      ". If no further messages, no purchases available to restore.");
  });
}

void Purchaser::OnInitialized(std::shared_ptr<StoreController> controller,
                              std::shared_ptr<ExtensionProvider> extensions) {
  engine::log::info("OnInitialized: PASS");
  Shared& s = shared();
  // From here IsInitialized() can be true for every store object of this world, and their buttons
  // work without another initialisation.
  s.m_StoreController = std::move(controller);
  s.m_StoreExtensionProvider = std::move(extensions);
}

void Purchaser::OnInitializeFailed(InitializationFailureReason error) {
  engine::log::error(std::string("OnInitializeFailed InitializationFailureReason:") + reasonName(error));
}

void Purchaser::OnInitializeFailed(InitializationFailureReason, const std::string& message) {
  engine::log::info("OnInitializeFailed: " + message);
}

PurchaseProcessingResult Purchaser::ProcessPurchase(const PurchaseEventArgs& args) {
  const Product& product = args.purchasedProduct;
  const std::string& id = product.definition.id;
  const Shared& s = shared();
  // Exact matches, in this order: an identifier that differs only in letter case is not a pack.
  const int coins = id == s.coin_100 ? 100 : id == s.coin_250 ? 250 : id == s.coin_1000 ? 1000 : 0;
  // 0 stands for "no pack matched", so a real pack must never be worth 0 coins.
  if (coins == 0) {
    engine::log::error("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
    return PurchaseProcessingResult::Complete;
  }
  if (!CoinsManger::instance) {
    // Completing it would lose what the player paid for; the store delivers it again at the next start.
    engine::log::error("ProcessPurchase: no coin wallet is alive to credit '" + id +
                       "'; the purchase stays pending and comes again at the next start.");
    return PurchaseProcessingResult::Pending;
  }
  // A purchase made from a refused hint gives that hint once the coins are in.
  const int askedHint = CoinsManger::instance->askedHint();
  // The ledger decides whether the coins are added. If the 250 pack's transaction is delivered
  // twice, the first delivery runs the lambda and adds 250; the second gets false, adds nothing
  // and is still completed below. The lambda can use the wallet unchecked because its absence was
  // ruled out above.
  const bool paid = purchase_ledger::creditOnce(world(), product.transactionID, [coins] {
    CoinsManger::instance->addCoins(coins, CoinKind::purchase);
  });
  if (paid) {
    // Settling and syncing follow the credit, so both work with the new balance; a repeated
    // delivery changed nothing and skips them.
    coin_ledger::settle(world());
    CloudSync::soon();
  }
  // The hint is paid last, out of a balance that already holds the new coins. A repeated delivery
  // pays no hint, as it brought no coins.
  if (paid && CoinsManger::instance) CoinsManger::instance->payAskedHint(askedHint);
  if (!paid)
    engine::log::info("ProcessPurchase: transaction '" + product.transactionID +
                      "' was credited before; completed without coins.");
  return PurchaseProcessingResult::Complete;
}

// No coins are touched on a failed purchase; crediting happens only in ProcessPurchase.
void Purchaser::OnPurchaseFailed(const Product& product, PurchaseFailureReason failureReason) {
  engine::log::error("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
                     "', PurchaseFailureReason: " + reasonName(failureReason));
}

void Purchaser::OnPurchaseFailed(const Product&, const PurchaseFailureDescription& failureDescription) {
  engine::log::info("OnPurchaseFailed: " + failureDescription.message);
}
