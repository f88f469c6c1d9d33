/*
 * Adds settle_web to the commands of the puzzle kinds. It alternates one simulated frame with a
 * millisecond of real sleep until the web client has nothing in flight, so that a script's next
 * command finds the replies in.
 */
#include "game/app/GameScriptCommands.h"

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "game/puzzles/PuzzleKindList.h"

namespace {

// The simulated clock outruns the network: frames go on, in real time, until every post has its reply.
bool settleWeb(engine::World& world, const std::string&, std::string& error) {
  engine::WebClient& client = engine::webClient(world);
  // Real time on a clock that never steps back, so a service that does not answer ends the command
  // with an error instead of holding the script.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (client.inFlight() > 0 && std::chrono::steady_clock::now() < giveUp) {
    world.advanceFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (client.inFlight() > 0) {
    error = std::to_string(client.inFlight()) + " web requests still wait after 20 seconds";
    return false;
  }
  // Lets work that the last replies set off for the next frames run before the script goes on.
  world.advanceFrames(2);
  return true;
}

}  // namespace

engine::GameScriptCommands gameScriptCommands() {
  engine::GameScriptCommands commands = puzzleKindScriptCommands();
  commands.push_back(
      {"settle_web", "", "run frames until every web request has its reply (at most 20 s)", settleWeb});
  return commands;
}
