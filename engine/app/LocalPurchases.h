// The desktop's purchases, as the app and the tests set them up in a world: the purchase records on
// "purchases.db" and the local purchase service, selling what the catalogue resource lists, with its
// memory on "local-store.db", both in the data folder.
#pragma once

#include <string>

#include "engine/services/LocalStoreOptions.h"

namespace engine {

class World;

// `catalogue` is a resource path (the JSON of LocalCatalogue.h); a missing or malformed one is logged and
// the store offers nothing. `dataDir` is the --data-dir folder (empty: the per-user folder).
void useLocalPurchases(World& world, const purchasing::LocalStoreOptions& options,
                       const std::string& catalogue, const std::string& dataDir);

}  // namespace engine
