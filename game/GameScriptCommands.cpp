/*
 * Supplies two script commands, each returning true on success or false with a message in error.
 * One writes the open board to a file; the other alternates frames and short sleeps until the web
 * client has nothing in flight.
 */
#include "game/GameScriptCommands.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "game/puzzles/quick_question/Manger19.h"

namespace {

bool exportBoard(engine::World& world, const std::string& file, std::string& error) {
  const Manger19* board = world.findObjectOfType<Manger19>();
  if (!board) {
    error =
        "the scene '" + world.activeSceneName() + "' has no board to export; open a step of type 19 first";
    return false;
  }
  // Opened only once a board is found, so a missing board leaves an existing file untouched;
  // otherwise its old contents are replaced.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << board->getNewWeb() << "\n";
  // A failed open shows here too, since the stream stays failed through the write.
  if (!out) {
    error = "could not write '" + file + "'";
    return false;
  }
  return true;
}

// The simulated clock outruns the network: frames go on, in real time, until every post has its reply.
bool settleWeb(engine::World& world, const std::string&, std::string& error) {
  engine::WebClient& client = engine::webClient(world);
  // Measured on the real clock, because simulated time advances with the frames.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (client.inFlight() > 0 && std::chrono::steady_clock::now() < giveUp) {
    world.advanceFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The loop also ends at the deadline, so the count tells which of the two happened.
  if (client.inFlight() > 0) {
    error = std::to_string(client.inFlight()) + " web requests still wait after 20 seconds";
    return false;
  }
  world.advanceFrames(2);
  return true;
}

}  // namespace

engine::GameScriptCommands gameScriptCommands() {
  return {{"export", "FILE", "write the open quick-question board as its level record (JSON)", exportBoard},
          {"settle_web", "", "run frames until every web request has its reply (at most 20 s)", settleWeb}};
}
