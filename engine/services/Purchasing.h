// The in-app purchase service as the game sees it on every platform: the game registers its products with
// a catalogue builder, initialises the service with a listener, looks products up, starts purchases and,
// on Apple platforms, restores earlier transactions. Payment screens, receipts and accounts are the
// platform service's affair: the local one on the desktop and in tests (LocalPurchaseService.h), the phone
// stores' adapters on phones (docs/purchases.md).
//
// Every notification reaches the listener on the main thread, through World::post, whichever thread the
// platform answers on; a listener whose object is gone by then is skipped. A purchase is delivered to
// ProcessPurchase until the listener answers Complete: one cut short by a kill is delivered again after the
// next initialisation. The notifications carry the game's own names, since the game's store object
// implements them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class World;
}

namespace engine::purchasing {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
// The reason as the log writes it: "PurchasingUnavailable", "UserCancelled", ...
const char* reasonName(InitializationFailureReason reason);
const char* reasonName(PurchaseFailureReason reason);

enum class PurchaseProcessingResult { Complete, Pending };

struct ProductDefinition {
  // The game's identifier.
  std::string id;
  // The store's own identifier for it; the same unless a store names its products differently.
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
  std::string localizedTitle;
  std::string localizedDescription;
  // Ready to show: "0.99 USD".
  std::string localizedPriceString;
  std::string isoCurrencyCode;
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  // Set on the product that a purchase notification carries.
  std::string transactionID;
  std::string receipt;
};

struct PurchaseEventArgs {
  Product purchasedProduct;
};

struct PurchaseFailureDescription {
  std::string productId;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string message;
};

// Which store a catalogue is sold through.
struct PurchasingModule {
  std::string storeName;
};

// The products the game asks the store for, in the order they were added.
class ConfigurationBuilder {
 public:
  static ConfigurationBuilder instance(PurchasingModule module);
  ConfigurationBuilder& addProduct(std::string id, ProductType type);

  const PurchasingModule& module() const { return module_; }
  const std::vector<ProductDefinition>& products() const { return products_; }

 private:
  explicit ConfigurationBuilder(PurchasingModule module) : module_(std::move(module)) {}
  PurchasingModule module_;
  std::vector<ProductDefinition> products_;
};

// The products the store knows of among those asked for.
class ProductCollection {
 public:
  // The product with exactly this identifier (no case folding), or null.
  const Product* withID(std::string_view id) const;
  const std::vector<Product>& all() const { return products_; }
  void add(Product product) { products_.push_back(std::move(product)); }

 private:
  std::vector<Product> products_;
};

class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual const ProductCollection& products() const = 0;
  // Later ProcessPurchase or OnPurchaseFailed for this product.
  virtual void initiatePurchase(const Product& product) = 0;
};

class AppleExtensions {
 public:
  virtual ~AppleExtensions() = default;
  // Asks the store to deliver earlier transactions again; `done` gets whether the store answered.
  virtual void restoreTransactions(std::function<void(bool success)> done) = 0;
};

class ExtensionProvider {
 public:
  virtual ~ExtensionProvider() = default;
  virtual AppleExtensions& appleExtensions() = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(std::shared_ptr<StoreController> controller,
                             std::shared_ptr<ExtensionProvider> extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason error, const std::string& message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason failureReason) = 0;
  virtual void OnPurchaseFailed(const Product& product,
                                const PurchaseFailureDescription& failureDescription) = 0;
};

// A listener together with the life of the engine object that carries it (a component), so that a
// notification arriving after the object is gone is dropped instead of reaching freed memory.
class ListenerRef {
 public:
  ListenerRef() = default;
  template <class T>
  requires(std::is_base_of_v<Object, T>&& std::is_base_of_v<StoreListener, T>) ListenerRef(T& listener)
      : listener_(&listener), alive_(static_cast<const Object&>(listener).lifeToken()) {}

  StoreListener* get() const { return alive_.expired() ? nullptr : listener_; }

 private:
  StoreListener* listener_ = nullptr;
  std::weak_ptr<const void> alive_;
};

// The platform's purchase service.
class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  virtual PurchasingModule defaultModule() const = 0;
  // Later exactly one of OnInitialized or OnInitializeFailed, then any purchases still to be delivered.
  virtual void initialize(ListenerRef listener, const ConfigurationBuilder& builder) = 0;
};

// The world's purchase service, a per-world service. The app puts the platform's in place; a world given
// none gets one that never answers, so its store stays uninitialised without failing.
class Purchasing {
 public:
  PurchaseService& service(World& world);
  void use(std::shared_ptr<PurchaseService> service) { service_ = std::move(service); }

 private:
  std::shared_ptr<PurchaseService> service_;
};

// world.service<Purchasing>().service(world).
PurchaseService& purchaseService(World& world);

}  // namespace engine::purchasing
