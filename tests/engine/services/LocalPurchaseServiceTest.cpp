// The local purchase service as the game meets it: initialisation and its failures, the purchase sheet,
// the other answers a tester can choose, products it does not sell, and purchases delivered again until
// they are completed. Notifications always come on a later frame, through the main-thread queue.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/LocalPurchaseService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/TemporaryPrefs.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"

namespace engine::purchasing {
namespace {

// A transaction id without its random part ("local-00000001-9f3c..." gives "local-00000001"): the count,
// which tells the order of the purchases.
std::string counted(const std::string& transaction) {
  // The search starts at index 6, past the prefix's own dash; from index 0 it would stop at that
  // dash and leave only "local". An id with no second dash comes back whole, because find gives
  // npos.
  return transaction.substr(0, transaction.find('-', std::string("local-").size()));
}
std::vector<std::string> counted(const std::vector<std::string>& transactions) {
  std::vector<std::string> out;
  for (const std::string& t : transactions) out.push_back(counted(t));
  return out;
}

// Writes each notification as one line: "initialized", "init failed: NoProductsAvailable", ...
class RecordingListener : public Component, public StoreListener {
 public:
  // Both forms of a failure add a line, so one failed call leaves two entries, and tests compare
  // their order too.
  std::vector<std::string> events;
  // Null until the first OnInitialized, so buy() may only run after a start that was answered. A
  // restart leaves the old controller here until the new service answers.
  std::shared_ptr<StoreController> controller;
  std::shared_ptr<ExtensionProvider> extensions;
  std::vector<Product> purchases;
  // Given back for each delivered purchase. Pending leaves the purchase in the service's
  // pendingTransactions(), to be delivered again at the next start.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

  void OnInitialized(std::shared_ptr<StoreController> c, std::shared_ptr<ExtensionProvider> e) override {
    controller = std::move(c);
    extensions = std::move(e);
    events.push_back("initialized");
  }
  void OnInitializeFailed(InitializationFailureReason error) override {
    events.push_back(std::string("init failed: ") + reasonName(error));
  }
  void OnInitializeFailed(InitializationFailureReason, const std::string& message) override {
    // Records only whether a message came, not its words, so rewording a message breaks no test
    // while an empty one does.
    events.push_back(message.empty() ? "init failed without a message" : "init failed, told why");
  }
  PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) override {
    // Stores a copy of the product, so its receipt can still be read after the call has ended.
    purchases.push_back(args.purchasedProduct);
    events.push_back("purchased " + args.purchasedProduct.definition.id + " " +
                     counted(args.purchasedProduct.transactionID));
    return answer;
  }
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
    events.push_back("failed " + product.definition.storeSpecificId + ": " + reasonName(reason));
  }
  void OnPurchaseFailed(const Product&, const PurchaseFailureDescription& description) override {
    events.push_back(description.message.empty() ? "failed without a message" : "failed, told why");
  }
};

LocalCatalogue catalogue() {
  LocalCatalogue c;
  c.currency = "USD";
  // Sells two of the three products that packs() asks for; the initialisation test relies on
  // kesh_coin_1000 being absent here.
  c.products = {{"kesh_coin_100", "100 عملة", "", "0.99"}, {"kesh_coin_250", "250 عملة", "", "1.99"}};
  return c;
}

// Options as a tester writes them after --store.
LocalStoreOptions options(const std::string& text) {
  ParsedStoreOptions parsed = parseLocalStoreOptions(text);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_EQ(parsed.error, "") << text;
  return parsed.options;
}

ConfigurationBuilder packs() {
  auto builder = ConfigurationBuilder::instance({"local"});
  builder.addProduct("kesh_coin_100", ProductType::Consumable)
      .addProduct("kesh_coin_250", ProductType::Consumable)
      .addProduct("kesh_coin_1000", ProductType::Consumable);
  return builder;
}

class LocalPurchaseServiceTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so world is ready for makeListener().
  // GoogleTest builds a new fixture for each test, so each begins with its own folder, world and
  // listener.
  LocalPurchaseServiceTest() { listener = &makeListener(); }

  // Kept, like the game's store object, so that a scene load leaves it.
  RecordingListener& makeListener() {
    GameObject& object = world.createObject("listener");
    world.dontDestroyOnLoad(object);
    return object.addComponent<RecordingListener>();
  }

  // A service on the test's memory file, initialised and answered.
  LocalPurchaseService& start(LocalStoreOptions options = {}, LocalCatalogue products = catalogue()) {
    // Replaces the service but keeps the memory file and the recorded events. A test that starts
    // several times clears events() itself, and charges from an earlier start still count.
    service = LocalPurchaseService::make(world, std::move(options), std::move(products), memory);
    service->initialize(*listener, packs());
    // One frame is enough only when the store has no latency. With "latency=0.5" or "init=never"
    // this returns before the listener has been answered.
    world.advanceFrames(1);
    return *service;
  }
  // The game closed and started again: the same memory file, a fresh service and listener answers.
  void restart(LocalStoreOptions options = {}) {
    // The fixture lets go of the service and the store before opening the file again. Assigning to
    // memory alone would open the new store first, while the old one was still held.
    service.reset();
    memory.reset();
    memory = KeyValueStore::open(folder.directory() + "local-store.db");
    // The listener object is the same one, so its answer and its list of purchases carry over;
    // only the events begin afresh.
    listener->events.clear();
    start(std::move(options));
  }
  void buy(const std::string& id) {
    const Product* product = listener->controller->products().withID(id);
    // A failed ASSERT leaves only this helper, not the test that called it; here it prevents the
    // null product from being dereferenced below.
    ASSERT_NE(product, nullptr) << id;
    listener->controller->initiatePurchase(*product);
  }
  void tapOnSheet(const std::string& button) {
    ASSERT_NE(service->sheet(), nullptr) << "the purchase sheet is up";
    GameObject* card = service->sheet()->childNamed("card");
    ASSERT_NE(card, nullptr);
    GameObject* key = card->childNamed(button);
    ASSERT_NE(key, nullptr) << button;
    key->getComponent<Button>()->click();
    // Runs the frame on which the notification caused by the tap reaches the listener, so callers
    // can check events() straight away.
    world.advanceFrames(1);
  }
  std::string sheetText(const std::string& name) {
    // The sheet and its card must be up, as neither is checked; only a missing child of the card
    // gives "(none)".
    GameObject* object = service->sheet()->childNamed("card")->childNamed(name);
    return object ? object->getComponent<ArabicText>()->text() : "(none)";
  }
  std::vector<std::string>& events() { return listener->events; }

  // The order of these members matters. memory opens a file inside folder, so folder comes first.
  // Destruction runs backwards: the service goes before the world it was made with, and the folder
  // goes last, after the fixture has released the store.
  TemporaryPrefs folder;
  std::shared_ptr<KeyValueStore> memory = KeyValueStore::open(folder.directory() + "local-store.db");
  World world;
  // Owns nothing: the component lives on an object in world. A test that destroys that object must
  // set this again before using start() or events().
  RecordingListener* listener = nullptr;
  std::shared_ptr<LocalPurchaseService> service;
};

TEST_F(LocalPurchaseServiceTest, InitialisesOnALaterFrameWithTheCataloguedProductsPriced) {
  service = LocalPurchaseService::make(world, {}, catalogue(), memory);
  // Calls the service directly because start() would run a frame, and the check that nothing has
  // been told yet would come too late.
  service->initialize(*listener, packs());
  EXPECT_TRUE(events().empty()) << "the answer comes through the main-thread queue";
  world.advanceFrames(1);
  ASSERT_EQ(events(), std::vector<std::string>{"initialized"});

  const ProductCollection& products = listener->controller->products();
  ASSERT_EQ(products.all().size(), 2u) << "only what the catalogue sells";
  const Product* small = products.withID("kesh_coin_100");
  ASSERT_NE(small, nullptr);
  // The price text is the catalogue's price, a space and the catalogue's currency: "0.99" and
  // "USD".
  EXPECT_EQ(small->metadata.localizedPriceString, "0.99 USD");
  EXPECT_EQ(small->metadata.localizedTitle, "100 عملة");
  EXPECT_EQ(small->definition.storeSpecificId, "kesh_coin_100");
  EXPECT_TRUE(small->availableToPurchase);
  EXPECT_EQ(products.withID("kesh_coin_1000"), nullptr) << "asked for, but not in the catalogue";
  EXPECT_EQ(products.withID("KESH_COIN_100"), nullptr) << "identifiers are matched exactly";
}

TEST_F(LocalPurchaseServiceTest, AnswersAfterItsLatencyOrNever) {
  start(options("latency=0.5"));
  // 0.4 seconds on top of the single frame in start() is still short of the 0.5 latency; the next
  // 0.2 brings it past 0.6. The purchase below waits its own 0.5 in the same two steps.
  world.advanceSeconds(0.4);
  EXPECT_TRUE(events().empty());
  world.advanceSeconds(0.2);
  EXPECT_EQ(events(), std::vector<std::string>{"initialized"});

  buy("kesh_coin_100");
  world.advanceSeconds(0.4);
  EXPECT_EQ(service->sheet(), nullptr) << "the sheet waits for the store too";
  world.advanceSeconds(0.2);
  EXPECT_NE(service->sheet(), nullptr);

  // restart() clears the events, so the "initialized" of the first half cannot be mistaken for an
  // answer here.
  restart(options("init=never"));
  world.advanceSeconds(30);
  EXPECT_TRUE(events().empty());
}

TEST_F(LocalPurchaseServiceTest, AFailedInitialisationGivesItsReasonInBothForms) {
  // The last case sets no failure: initialisation is allowed, but an empty catalogue sells none of
  // the requested products, which gives the same reason as "init=noproducts".
  const std::vector<std::tuple<std::string, LocalCatalogue, std::string>> cases = {
      {"init=unavailable", catalogue(), "init failed: PurchasingUnavailable"},
      {"init=noproducts", catalogue(), "init failed: NoProductsAvailable"},
      {"init=appunknown", catalogue(), "init failed: AppNotKnown"},
      {"init=ok", LocalCatalogue{}, "init failed: NoProductsAvailable"},
  };
  for (const auto& [init, products, reason] : cases) {
    SCOPED_TRACE(reason);
    // All cases share one listener and start() does not clear it, so the lines of the case before
    // would still be there.
    events().clear();
    start(options(init), products);
    EXPECT_EQ(events(), (std::vector<std::string>{reason, "init failed, told why"}));
  }
}

TEST_F(LocalPurchaseServiceTest, TheSheetShowsThePackAndEachBuyIsANewTransaction) {
  start();
  buy("kesh_coin_250");
  // Without latency the sheet is up as soon as buy() returns; it is the notifications that wait
  // for a frame.
  ASSERT_NE(service->sheet(), nullptr);
  EXPECT_EQ(sheetText("title"), "250 عملة");
  EXPECT_EQ(sheetText("price"), "1.99 USD");
  world.registerScene("Other", [](World&) {});
  // The listener was marked to survive scene loads as well, so it is still there to receive the
  // purchase after the tap.
  world.loadScene("Other");
  world.advanceFrames(1);
  ASSERT_NE(service->sheet(), nullptr) << "a scene load does not take the sheet away";
  EXPECT_TRUE(events() == std::vector<std::string>{"initialized"}) << "nothing is charged before the tap";

  tapOnSheet("btn_buy");
  EXPECT_EQ(service->sheet(), nullptr);
  EXPECT_EQ(events().back(), "purchased kesh_coin_250 local-00000001");
  EXPECT_NE(listener->purchases.back().receipt.find("local-00000001"), std::string::npos);
  EXPECT_TRUE(service->pendingTransactions().empty()) << "completed by the listener";

  buy("kesh_coin_250");
  tapOnSheet("btn_buy");
  EXPECT_EQ(events().back(), "purchased kesh_coin_250 local-00000002") << "a consumable sells again";
  // Counts both charges although both purchases are completed and no longer pending.
  EXPECT_EQ(service->chargedCount(), 2);
}

TEST_F(LocalPurchaseServiceTest, CancelledDeclinedAndFailedPurchasesChargeNothing) {
  // The first two cases end in the same reason by different ways: "sheet" needs a tap on the
  // cancel button, while "cancel" answers without showing a sheet.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"purchase=sheet", "failed kesh_coin_100: UserCancelled"},
      {"purchase=cancel", "failed kesh_coin_100: UserCancelled"},
      {"purchase=decline", "failed kesh_coin_100: PaymentDeclined"},
      {"purchase=fail", "failed kesh_coin_100: Unknown"},
  };
  for (const auto& [purchase, failure] : cases) {
    SCOPED_TRACE(purchase);
    events().clear();
    start(options(purchase));
    buy("kesh_coin_100");
    // tapOnSheet() runs its own frame, so only the cases without a sheet need one here.
    if (purchase == "purchase=sheet")
      tapOnSheet("btn_cancel");
    else
      world.advanceFrames(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"initialized", failure, "failed, told why"}));
    EXPECT_EQ(service->sheet(), nullptr);
    EXPECT_EQ(service->chargedCount(), 0);
  }
  events().clear();
  start(options("purchase=approve"));
  buy("kesh_coin_100");
  world.advanceFrames(1);
  // The rounds above used the same memory file, so number 1 here also shows that refused purchases
  // use up no transaction number.
  EXPECT_EQ(events().back(), "purchased kesh_coin_100 local-00000001") << "approve needs no sheet";
}

TEST_F(LocalPurchaseServiceTest, ProductsNotForSaleAndASecondPurchaseAtOnceAreRefused) {
  start(options("unavailable=kesh_coin_250"));
  const Product* unavailable = listener->controller->products().withID("kesh_coin_250");
  ASSERT_NE(unavailable, nullptr) << "listed, so a game can show it";
  EXPECT_FALSE(unavailable->availableToPurchase);
  buy("kesh_coin_250");
  // Goes round buy(), which would stop at its own check because withID() does not find "nope". The
  // product is marked as available, yet the service still refuses it.
  listener->controller->initiatePurchase(
      Product{{"nope", "nope", ProductType::Consumable}, {}, true, {}, {}});
  world.advanceFrames(1);
  // Both refusals arrive on the one frame, in the order the purchases were asked for, each in its
  // two forms.
  EXPECT_EQ(events(), (std::vector<std::string>{"initialized", "failed kesh_coin_250: ProductUnavailable",
                                                "failed, told why", "failed nope: ProductUnavailable",
                                                "failed, told why"}));
  EXPECT_EQ(service->sheet(), nullptr);

  events().clear();
  // The first purchase only puts up its sheet and reports nothing yet; the second meets it
  // undecided, so both recorded lines belong to the second.
  buy("kesh_coin_100");
  buy("kesh_coin_100");
  world.advanceFrames(1);
  EXPECT_EQ(events(),
            (std::vector<std::string>{"failed kesh_coin_100: ExistingPurchasePending", "failed, told why"}));
  tapOnSheet("btn_buy");
  EXPECT_EQ(events().back(), "purchased kesh_coin_100 local-00000001") << "the first purchase goes on";
}

TEST_F(LocalPurchaseServiceTest, APurchaseNotCompletedIsDeliveredAgainAtTheNextStartOnly) {
  start(options("purchase=approve"));
  // Stays Pending through the first restart, as the listener is kept, so the purchase is delivered
  // there and still not completed. The second restart delivers it again and completes it, and the
  // third has nothing left to deliver.
  listener->answer = PurchaseProcessingResult::Pending;
  buy("kesh_coin_100");
  world.advanceFrames(1);
  EXPECT_EQ(counted(service->pendingTransactions()), std::vector<std::string>{"local-00000001"});

  restart();
  // Number 1 again: a repeated delivery keeps its transaction and is not a new charge. It follows
  // "initialized" within the same frame.
  EXPECT_EQ(events(), (std::vector<std::string>{"initialized", "purchased kesh_coin_100 local-00000001"}));
  listener->answer = PurchaseProcessingResult::Complete;
  restart();
  EXPECT_EQ(events(), (std::vector<std::string>{"initialized", "purchased kesh_coin_100 local-00000001"}));
  EXPECT_TRUE(service->pendingTransactions().empty());
  restart();
  EXPECT_EQ(events(), std::vector<std::string>{"initialized"}) << "completed, so never again";
}

TEST_F(LocalPurchaseServiceTest, ANotificationForAListenerThatIsGoneIsDroppedAndThePurchaseKept) {
  start(options("purchase=approve"));
  // Takes its own share of the controller, because the listener that holds it is about to be
  // destroyed.
  auto controller = listener->controller;
  world.destroy(listener->gameObject());
  world.advanceFrames(1);
  controller->initiatePurchase(*controller->products().withID("kesh_coin_100"));
  world.advanceFrames(1);
  EXPECT_EQ(counted(service->pendingTransactions()), std::vector<std::string>{"local-00000001"})
      << "nobody completed it, so it waits for the next start";

  bool restored = false;
  listener = &makeListener();
  start();
  // The answer is queued like the others, so restored stays false until the next frame. The lambda
  // refers to a local variable, so that frame has to run before the test ends.
  listener->extensions->appleExtensions().restoreTransactions([&](bool ok) { restored = ok; });
  EXPECT_FALSE(restored);
  world.advanceFrames(1);
  EXPECT_TRUE(restored);
}

}  // namespace
}  // namespace engine::purchasing
