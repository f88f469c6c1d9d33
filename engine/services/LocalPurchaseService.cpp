/*
 * Plays a store inside one world. Initialisation offers the products that the game asks for and
 * the catalogue lists; a purchase then passes through purchase(), decide(), charge() and
 * deliver(). The key-value memory holds a pending key for each charge until the listener reports
 * it complete, and what is left over is delivered again at the next initialisation. Delayed work
 * waits in due_ for the frame hook, listener calls are posted to the world, and purchasing_ admits
 * one undecided purchase at a time.
 */
#include "engine/services/LocalPurchaseService.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/PurchaseSheet.h"
#include "engine/store/KeyValueStore.h"

namespace engine::purchasing {
namespace {

// The memory's keys: the count of purchases ever charged, and one key per purchase still to be completed,
// holding its product's identifier. Zero-padded numbers keep the keys in the order they were charged.
constexpr const char* kChargedKey = "charged";
constexpr std::string_view kPendingPrefix = "pending.";

// The count keeps the ids in the order charged; the random part keeps them unique across the store's
// own files. The count starts again when the file is lost (deleted, or moved aside as damaged), and the
// game's purchase records, which outlive it, already list the ids it handed out before: an id made of
// the count alone would complete the next paid pack as credited, without its coins.
std::string transactionName(int number) {
  // Two draws fill the 64 bits, one for the upper half and one for the lower.
  std::random_device entropy;
  const auto unique = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
  char name[48];
  // Number 7 gives "local-00000007-" and sixteen hexadecimal digits, 31 characters in all. The
  // padding keeps text order equal to number order up to 99999999; the buffer has room for longer
  // numbers.
  std::snprintf(name, sizeof name, "local-%08d-%016llx", number, static_cast<unsigned long long>(unique));
  return name;
}

}  // namespace

// What the game holds to buy with. The service owns its controller, so the pointer back is weak; a
// strong one would keep both alive for ever. Once the service is gone a purchase does nothing and
// the listener hears nothing.
class LocalPurchaseService::Controller final : public StoreController {
 public:
  Controller(std::weak_ptr<LocalPurchaseService> service, ProductCollection products)
      : service_(std::move(service)), products_(std::move(products)) {}
  const ProductCollection& products() const override { return products_; }
  void initiatePurchase(const Product& product) override {
    // Only the identifier is passed on. The service looks the product up again, so a changed copy
    // in the game's hands has no effect on what is sold.
    if (auto service = service_.lock()) service->purchase(product.definition.id);
  }

 private:
  std::weak_ptr<LocalPurchaseService> service_;
  ProductCollection products_;
};

// One object fills both roles: it is the provider and also the extension it provides.
class LocalPurchaseService::Extensions final : public ExtensionProvider, public AppleExtensions {
 public:
  explicit Extensions(std::weak_ptr<LocalPurchaseService> service) : service_(std::move(service)) {}
  AppleExtensions& appleExtensions() override { return *this; }
  void restoreTransactions(std::function<void(bool)> done) override {
    if (auto service = service_.lock()) service->restore(std::move(done));
  }

 private:
  std::weak_ptr<LocalPurchaseService> service_;
};

std::shared_ptr<LocalPurchaseService> LocalPurchaseService::make(World& world, LocalStoreOptions options,
                                                                 LocalCatalogue catalogue,
                                                                 std::shared_ptr<KeyValueStore> memory) {
  std::shared_ptr<LocalPurchaseService> service(
      new LocalPurchaseService(world, std::move(options), std::move(catalogue), std::move(memory)));
  // Held weakly, so the world's hook does not keep the service alive; the destructor removes it.
  service->hook_ = world.addHook(World::Phase::Input, [weak = std::weak_ptr(service)] {
    if (auto s = weak.lock()) s->runDue();
  });
  return service;
}

LocalPurchaseService::LocalPurchaseService(World& world, LocalStoreOptions options, LocalCatalogue catalogue,
                                           std::shared_ptr<KeyValueStore> memory)
    : world_(world),
      options_(std::move(options)),
      catalogue_(std::move(catalogue)),
      memory_(std::move(memory)) {}

LocalPurchaseService::~LocalPurchaseService() {
  world_.removeHook(hook_);
}

void LocalPurchaseService::initialize(ListenerRef listener, const ConfigurationBuilder& builder) {
  // Stored before anything is scheduled, since notify() takes the listener from here. The builder
  // is copied into the waiting call because the caller's may be gone by the time it runs.
  listener_ = listener;
  afterLatency([weak = weak_from_this(), builder] {
    if (auto self = weak.lock()) self->finishInitialisation(builder);
  });
}

void LocalPurchaseService::finishInitialisation(const ConfigurationBuilder& builder) {
  using Init = LocalStoreOptions::Init;
  // The listener gets two calls for one failure, first the form without a message and then the one
  // with it, so its handling has to bear both.
  auto failed = [this](InitializationFailureReason reason, std::string message) {
    notify([reason, message](StoreListener& l) {
      l.OnInitializeFailed(reason);
      l.OnInitializeFailed(reason, message);
    });
  };
  switch (options_.init) {
    case Init::Never:
      // The listener is never answered and controller_ is not set, so a purchase would fail as
      // unavailable.
      return;
    case Init::PurchasingUnavailable:
      return failed(InitializationFailureReason::PurchasingUnavailable,
                    "purchasing is switched off (--store init=unavailable)");
    case Init::NoProductsAvailable:
      return failed(InitializationFailureReason::NoProductsAvailable,
                    "the store offers none of the products (--store init=noproducts)");
    case Init::AppNotKnown:
      return failed(InitializationFailureReason::AppNotKnown,
                    "the store does not know this app (--store init=appunknown)");
    case Init::Ok:
      break;
  }

  ProductCollection products;
  for (const ProductDefinition& definition : builder.products()) {
    const CatalogueEntry* entry = catalogue_.find(definition.id);
    // A product missing from the catalogue is left out without failing the rest: of three asked
    // for with two listed, the store opens with two. Only an empty result is a failure.
    if (!entry) continue;
    Product p;
    // A price of "0.99" in USD reads "0.99 USD".
    p.definition = definition;
    p.metadata = {entry->title, entry->description, entry->price + " " + catalogue_.currency,
                  catalogue_.currency};
    // A product that is switched off stays in the collection with its title and price; purchase()
    // is what refuses it.
    p.availableToPurchase = std::find(options_.unavailable.begin(), options_.unavailable.end(),
                                      definition.id) == options_.unavailable.end();
    products.add(std::move(p));
  }
  if (products.all().empty())
    return failed(InitializationFailureReason::NoProductsAvailable,
                  "the catalogue lists none of the " + std::to_string(builder.products().size()) +
                      " products asked for; add them to the store catalogue");

  controller_ = std::make_shared<Controller>(weak_from_this(), std::move(products));
  extensions_ = std::make_shared<Extensions>(weak_from_this());
  // Posted ahead of the redeliveries below, so that the listener is given the controller before
  // old purchases reach it.
  notify([controller = controller_, extensions = extensions_](StoreListener& l) {
    l.OnInitialized(controller, extensions);
  });
  // Charged before and never completed (the game was closed or killed in between): delivered again.
  for (const std::string& transaction : pendingTransactions()) {
    const std::string id = memory_->getString(std::string(kPendingPrefix) + transaction);
    const Product* known = controller_->products().withID(id);
    Product product = known ? *known : Product{{id, id, ProductType::Consumable}, {}, false, {}, {}};
    deliver(transaction, product);
  }
}

void LocalPurchaseService::purchase(const std::string& productId) {
  // Before initialisation has succeeded there is no controller, and the purchase fails just as for
  // an unknown product.
  const Product* product = controller_ ? controller_->products().withID(productId) : nullptr;
  if (!product) {
    Product unknown{{productId, productId, ProductType::Consumable}, {}, false, {}, {}};
    return fail(unknown, PurchaseFailureReason::ProductUnavailable,
                "the store does not sell '" + productId + "'");
  }
  if (!product->availableToPurchase)
    return fail(*product, PurchaseFailureReason::ProductUnavailable,
                "'" + productId + "' is not for sale now");
  if (purchasing_)
    return fail(*product, PurchaseFailureReason::ExistingPurchasePending,
                "another purchase is still waiting for its answer");
  // Must be set before afterLatency(): without a latency decide() runs inside that call and may
  // already clear the flag, and setting it afterwards would block every later purchase.
  purchasing_ = true;
  afterLatency([weak = weak_from_this(), p = *product] {
    if (auto self = weak.lock()) self->decide(p);
  });
}

void LocalPurchaseService::decide(const Product& product) {
  using Purchase = LocalStoreOptions::Purchase;
  // charge() clears purchasing_ itself, whether or not the purchase could be recorded.
  if (options_.purchase == Purchase::Approve) return charge(product);
  if (options_.purchase != Purchase::Sheet) {
    // Cleared before the failure is reported, so the listener may start another purchase from its
    // call-back.
    purchasing_ = false;
    if (options_.purchase == Purchase::Cancel)
      return fail(product, PurchaseFailureReason::UserCancelled,
                  "the player cancelled (--store purchase=cancel)");
    if (options_.purchase == Purchase::Decline)
      return fail(product, PurchaseFailureReason::PaymentDeclined,
                  "the payment was declined (--store purchase=decline)");
    return fail(product, PurchaseFailureReason::Unknown, "the store failed (--store purchase=fail)");
  }
  // Makes the call-back for either key of the sheet. Both take the sheet down and clear
  // purchasing_ before the charge or the failure. Until then the flag stays set, which keeps a
  // second purchase from opening another sheet.
  auto closeSheetThen = [weak = weak_from_this(), product](bool bought) {
    return [weak, product, bought] {
      auto self = weak.lock();
      if (!self) return;
      if (GameObject* sheet = self->sheet()) self->world_.destroy(*sheet);
      self->sheet_.reset();
      self->purchasing_ = false;
      bought ? self->charge(product)
             : self->fail(product, PurchaseFailureReason::UserCancelled,
                          "the player cancelled on the purchase sheet");
    };
  };
  sheet_ = &buildPurchaseSheet(world_, product, closeSheetThen(true), closeSheetThen(false));
}

void LocalPurchaseService::charge(const Product& product) {
  std::string transaction;
  // The count and the purchase to complete land together: a purchase is never charged without it.
  const bool recorded = memory_->transaction([&] {
    // A stored count of 4 makes this purchase number 5. The name is made inside the transaction so
    // that the count and the pending key agree, and is kept outside it because deliver() needs it
    // afterwards.
    const int number = memory_->getInt(kChargedKey) + 1;
    memory_->setInt(kChargedKey, number);
    transaction = transactionName(number);
    memory_->setString(std::string(kPendingPrefix) + transaction, product.definition.id);
    return true;
  });
  purchasing_ = false;
  // With nothing recorded nothing is delivered: a purchase handed over without its pending key
  // could not be delivered again if the game closed first.
  if (!recorded)
    return fail(product, PurchaseFailureReason::Unknown, "the store could not record the purchase");
  deliver(transaction, product);
}

void LocalPurchaseService::deliver(const std::string& transaction, const Product& product) {
  Product bought = product;
  bought.transactionID = transaction;
  bought.receipt = R"({"Store":"local","TransactionID":")" + transaction + R"(","Payload":")" +
                   product.definition.id + R"("})";
  // The pending key goes only when the listener answers Complete. With another result, or if the
  // game stops before the deletion, the same transaction comes again at the next initialisation,
  // so the listener must recognise an identifier it has already credited.
  notify([weak = weak_from_this(), bought](StoreListener& l) {
    const PurchaseProcessingResult result = l.ProcessPurchase({bought});
    // Looked up after the listener has run. If the service is gone by then, the key stays and the
    // purchase is delivered once more.
    auto self = weak.lock();
    if (self && result == PurchaseProcessingResult::Complete)
      self->memory_->deleteKey(std::string(kPendingPrefix) + bought.transactionID);
  });
}

void LocalPurchaseService::fail(const Product& product, PurchaseFailureReason reason,
                                const std::string& message) {
  // As with initialisation, one failure reaches the listener as two calls, the second with the
  // message.
  notify([product, reason, message](StoreListener& l) {
    l.OnPurchaseFailed(product, reason);
    l.OnPurchaseFailed(product, PurchaseFailureDescription{product.definition.id, reason, message});
  });
}

void LocalPurchaseService::restore(std::function<void(bool)> done) {
  // Consumables are not restored: the store answers, and what was never completed comes at initialisation.
  afterLatency([this, weak = weak_from_this(), done = std::move(done)] {
    // The lock shows that the service still exists before `this` is used. The answer is posted
    // because without a latency this runs inside restoreTransactions().
    if (weak.lock() && done) world_.post([done] { done(true); });
  });
}

// Gives the transaction names with the prefix cut off, the form deliver() expects. The list is a
// copy, so keys deleted later do not disturb a loop over it.
std::vector<std::string> LocalPurchaseService::pendingTransactions() const {
  std::vector<std::string> out;
  for (const std::string& key : memory_->keys())
    if (key.starts_with(kPendingPrefix)) out.push_back(key.substr(kPendingPrefix.size()));
  return out;
}

// Counts purchases charged, completed or not; completing one removes its pending key and leaves
// this as it is.
int LocalPurchaseService::chargedCount() const {
  return memory_->getInt(kChargedKey);
}

GameObject* LocalPurchaseService::sheet() const {
  return sheet_.get();
}

void LocalPurchaseService::afterLatency(std::function<void()> call) {
  // Without a latency the call runs before this returns, so callers must have their state in place
  // first.
  if (options_.latency <= 0) return call();
  due_.push_back({world_.time().time + options_.latency, std::move(call)});
}

void LocalPurchaseService::notify(std::function<void(StoreListener&)> call) {
  // The listener is fixed when the call is queued but looked up when it runs. One that has gone in
  // between is skipped, and a purchase meant for it keeps its pending key.
  world_.post([listener = listener_, call = std::move(call)] {
    if (StoreListener* l = listener.get()) call(*l);
  });
}

void LocalPurchaseService::runDue() {
  const double now = world_.time().time;
  // Due calls are moved out of due_ before any runs, since a call may add to due_ and that must
  // not happen while it is being walked.
  std::vector<Due> ready;
  std::erase_if(due_, [&](Due& d) {
    if (d.at > now) return false;
    ready.push_back(std::move(d));
    return true;
  });
  for (Due& d : ready) d.call();
}

}  // namespace engine::purchasing
