/*
 * Connects a world's purchasing to the stores in the data folder. One NewStoreFiles service opens
 * both stores: the first goes to the purchase records, the second to the local purchase service,
 * which takes over the parsed catalogue. A catalogue that fails to load stops neither step, so the
 * world ends up with a purchase service either way.
 */
#include "engine/app/LocalPurchases.h"

#include "engine/app/Resources.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/LocalPurchaseService.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/NewStoreFiles.h"
#include "engine/store/PurchaseRecords.h"

namespace engine {

void useLocalPurchases(World& world, const purchasing::LocalStoreOptions& options,
                       const std::string& catalogue, const std::string& dataDir) {
  NewStoreFiles& stores = world.service<NewStoreFiles>();
  world.service<PurchaseRecords>().use(stores.open(purchaseRecordsPath(dataDir)));
  purchasing::LocalCatalogue products;
  if (!catalogue.empty()) {
    // A missing or malformed file has been logged with its cause; this line says what follows from it.
    auto json = world.service<Resources>().json(catalogue);
    // A resource that could not be read becomes an empty result, so it takes the same error branch
    // as malformed JSON.
    auto parsed = json ? fromJsonValue<purchasing::LocalCatalogue>(*json, catalogue)
                       : JsonResult<purchasing::LocalCatalogue>{};
    if (parsed)
      products = std::move(*parsed);
    else
      log::error("The store catalogue '" + catalogue +
                 "' could not be read; the local store offers nothing.");
  }
  world.service<purchasing::Purchasing>().use(purchasing::LocalPurchaseService::make(
      world, options, std::move(products), stores.open(localStorePath(dataDir))));
}

}  // namespace engine
