/*
 * Holds the parts of purchasing that do not depend on a platform: reason names for the log, the
 * product list a game builds, lookup by identifier, and the choice of a world's service. A service
 * set through Purchasing::use is returned as it is; without one, a silent local service is created
 * on first request and kept.
 */
#include "engine/services/Purchasing.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/LocalPurchaseService.h"
#include "engine/store/KeyValueStore.h"

namespace engine::purchasing {

// There is no default case, so compilers that check switches can report a reason added without a
// name; the final return covers values outside the enum.
const char* reasonName(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
      return "AppNotKnown";
  }
  return "Unknown";
}

const char* reasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

ConfigurationBuilder ConfigurationBuilder::instance(PurchasingModule module) {
  return ConfigurationBuilder(std::move(module));
}

// The identifier also serves as the store's own. Duplicates are not filtered out.
ConfigurationBuilder& ConfigurationBuilder::addProduct(std::string id, ProductType type) {
  products_.push_back({id, id, type});
  return *this;
}

// The first match wins. The pointer leads into the collection's vector, so a later add() may
// invalidate it.
const Product* ProductCollection::withID(std::string_view id) const {
  for (const Product& p : products_)
    if (p.definition.id == id) return &p;
  return nullptr;
}

// The message is logged only when the fallback is created. A later use() replaces the service, so
// fetch it again rather than keeping the reference.
PurchaseService& Purchasing::service(World& world) {
  if (!service_) {
    log::info(
        "No purchase service was given to this world, so its store never answers (the app gives one with "
        "Purchasing::use).");
    LocalStoreOptions silent;
    silent.init = LocalStoreOptions::Init::Never;
    service_ = LocalPurchaseService::make(world, silent, {}, KeyValueStore::openInMemory());
  }
  return *service_;
}

PurchaseService& purchaseService(World& world) {
  return world.service<Purchasing>().service(world);
}

}  // namespace engine::purchasing
