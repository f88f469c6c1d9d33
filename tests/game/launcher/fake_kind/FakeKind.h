// A puzzle kind that exists only in the tests, built the way a real kind's folder is: its record and the
// record's check, its scene with a controller, its tutorial panel, its hints and a script command.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"

struct PuzzleKind;

struct web_item42 {
  int size = 0;
  HURUF_JSON_MEMBERS(web_item42, size)
};

std::string levelFault(const web_item42& level);

// What the launcher hands over (HandOver).
struct FakeHandOver {
  web_item42 level;
  std::string pictureFolder;
};

// The scene's controller: it reports its tutorial event when it starts, and counts what reaches it.
class FakeBoard : public engine::Component {
 public:
  web_item42 level;
  std::vector<std::string> seen;

 protected:
  void start() override;
};

void describeFakeKind(PuzzleKind& kind);
