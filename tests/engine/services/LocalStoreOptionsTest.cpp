// The --store option's text: every key and value a tester may write, and the refusals that say what is right.
#include <gtest/gtest.h>

#include "engine/services/LocalStoreOptions.h"

namespace engine::purchasing {
namespace {

// Empty text must give the defaults, one long text sets four keys at once, and each bad text must
// come back with an error. Success is told by an empty error string, so that is checked before the
// options.
TEST(LocalStoreOptionsTest, ReadsEveryKeyAndRefusesBadText) {
  using Init = LocalStoreOptions::Init;
  using Purchase = LocalStoreOptions::Purchase;
  const auto none = parseLocalStoreOptions("");
  EXPECT_EQ(none.error, "");
  EXPECT_EQ(none.options.init, Init::Ok);
  EXPECT_EQ(none.options.purchase, Purchase::Sheet);
  EXPECT_EQ(none.options.latency, 0);

  // unavailable is given twice on purpose: repeats add up in the order written, so a then b reads
  // as {"a", "b"}.
  const auto all =
      parseLocalStoreOptions("init=noproducts,latency=0.5,purchase=decline,unavailable=a,unavailable=b");
  ASSERT_EQ(all.error, "");
  EXPECT_EQ(all.options.init, Init::NoProductsAvailable);
  EXPECT_EQ(all.options.latency, 0.5);
  EXPECT_EQ(all.options.purchase, Purchase::Decline);
  EXPECT_EQ(all.options.unavailable, (std::vector<std::string>{"a", "b"}));

  // Messages are matched as substrings, so latency=nan and latency=1s pin only the start of the
  // wording, while latency=-1 pins the range as well.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"init=maybe", "init is one of ok|unavailable|noproducts|appunknown|never, not 'maybe'"},
      {"purchase=", "purchase is one of sheet|approve|cancel|decline|fail, not ''"},
      {"latency=-1", "latency needs seconds from 0 to 3600"},
      {"latency=nan", "latency needs seconds"},
      {"latency=1s", "latency needs seconds"},
      {"unavailable=", "unavailable needs a product identifier"},
      {"init", "'init' is not KEY=VALUE"},
      {"init=ok,,latency=1", "'' is not KEY=VALUE"},
      {"speed=2", "unknown store option 'speed'"},
  };
  for (const auto& [text, message] : bad)
    EXPECT_NE(parseLocalStoreOptions(text).error.find(message), std::string::npos)
        << text << ": " << parseLocalStoreOptions(text).error;
}

}  // namespace
}  // namespace engine::purchasing
