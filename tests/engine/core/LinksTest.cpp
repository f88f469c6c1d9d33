// Links: only well-formed links of an allowed scheme leave the game, and a world on its own only records
// them, so a test or a headless run never starts the system's URL handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(Links, WhatIsOpenedAndWhatIsRefused) {
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"https://www.instagram.com/huruf.game/", true},
      {"http://example.org", true},
      {"HTTPS://example.org/a?b=c", true},  // schemes are case-blind
      {"market://details?id=com.huruf", true},
      {"instagram://user?username=huruf.game", true},
      {"", false},
      {"--help https://example.org", false},  // would reach the handler as an option
      {"-https://example.org", false},
      {"https://exa mple.org", false},
      {std::string("https://example.org/\0x", 21), false},
      {"https://example.org/\nsecond line", false},
      {"https:example.org", false},
      {"https:///path-only", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market:", false},
      {"no scheme at all", false},
      {"1http://example.org", false},
  };
  World world;
  Links& links = world.service<Links>();
  links.allowScheme("market");
  links.allowScheme("Instagram");
  std::vector<std::string> handed;
  links.setOpener([&](const std::string& url) { handed.push_back(url); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    LogCapture log;
    handed.clear();
    links.open(c.url);
    EXPECT_EQ(handed.size(), c.opened ? 1u : 0u);
    EXPECT_EQ(log.count("A link was not opened because"), c.opened ? 0 : 1);
  }
}

TEST(Links, AWorldOnItsOwnRecordsLinksAndRefusalsEchoAShortOneLineCopy) {
  World world;
  Links& links = world.service<Links>();
  LogCapture log;
  links.open("https://example.org/a");
  ASSERT_EQ(links.opened(), std::vector<std::string>{"https://example.org/a"});
  EXPECT_EQ(log.count("Link recorded, not opened"), 1);

  links.open("bad\n" + std::string(100000, 'x'));
  ASSERT_EQ(log.count("A link was not opened"), 1);
  for (const LogLine& line : log.lines()) {
    EXPECT_EQ(line.text.find('\n'), std::string::npos);
    EXPECT_LT(line.text.size(), 400u);
  }
  EXPECT_EQ(links.opened().size(), 1u);
}

}  // namespace
}  // namespace engine
