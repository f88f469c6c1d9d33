// How each puzzle kind's shipped levels are played to the win, for the test that opens every shipped step
// through the launcher (tests/game/ShippedLevelsTest.cpp). Each kind's test folder adds its own play with one
// line: `const bool added = addShippedPlay("crossword", 10, [] { return std::make_unique<...>(); });`.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class World;
}

// One run over a kind's shipped levels; a fresh one for every run of the test.
class ShippedPlay {
 public:
  virtual ~ShippedPlay() = default;
  // Plays the level open in `world` to the win through the real controller: empty, or what went wrong.
  virtual std::string solve(engine::World& world) = 0;
  // The kind's own expectations (gtest) of the level open in `world`, before it is solved.
  virtual void checkOpened(engine::World& /*world*/) {}
  // Once all its `levels` are won.
  virtual void checkAll(int /*levels*/) {}
};

struct ShippedPlays {
  // Its name in the table of kinds.
  std::string kind;
  // At least this many of its steps ship.
  int fewest = 1;
  std::function<std::unique_ptr<ShippedPlay>()> make;
};

// gtest names a run by its kind.
inline void PrintTo(const ShippedPlays& plays, std::ostream* out) {
  *out << plays.kind;
}

const std::vector<ShippedPlays>& shippedPlays();
bool addShippedPlay(std::string kind, int fewest, std::function<std::unique_ptr<ShippedPlay>()> make);
