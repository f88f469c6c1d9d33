#include "tests/game/ShippedSolvers.h"

namespace {

// Filled while the test binary starts, by each kind's one line; read once the tests run.
std::vector<ShippedPlays>& plays() {
  static std::vector<ShippedPlays> all;
  return all;
}

}  // namespace

const std::vector<ShippedPlays>& shippedPlays() {
  return plays();
}

bool addShippedPlay(std::string kind, int fewest, std::function<std::unique_ptr<ShippedPlay>()> make) {
  plays().push_back({std::move(kind), fewest, std::move(make)});
  return true;
}
