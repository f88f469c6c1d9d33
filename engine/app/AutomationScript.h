// AutomationScript: plays a game black-box from a script of commands, one a line, through the same hit
// test and input queue a finger uses. Blank lines and lines starting with '#' are skipped. The commands
// (wait, frames, tap, press, move, release, key back, type, dump, screenshot) and what each does are in
// automationScriptHelp(). A game may add commands of its own (GameScriptCommand). A line that cannot be
// carried out (no such object, object not visible, unknown command, bad argument) stops the run with a
// message naming the line. A game that asks to quit ends the run there, with a log line, as a success.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;
class PointerInput;

struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::string argument;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::string error;
};

// A command the game adds to the script's own, such as writing out what a screen holds for an author.
struct GameScriptCommand {
  std::string verb;
  // The argument as the help writes it ("FILE"); empty when the command takes none.
  std::string argument;
  std::string help;
  // Carries it out; false with `error` set when it could not.
  std::function<bool(World& world, const std::string& argument, std::string& error)> run;
};
using GameScriptCommands = std::vector<GameScriptCommand>;

ParsedScript parseAutomationScript(const std::string& text, const GameScriptCommands& gameCommands = {});
// One line per command: "  wait SECONDS        advance the clock (frames at 60 per second)".
std::string automationScriptHelp(const GameScriptCommands& gameCommands = {});

struct AutomationHost {
  World& world;
  PointerInput& pointer;
  // Renders the current frame and writes it as PNG; false (with a reason logged) when it could not.
  std::function<bool(const std::string& file)> screenshot;
  GameScriptCommands gameCommands = {};
};

// Runs every command; returns an empty text on success, else the message for the failed line.
std::string runAutomationScript(AutomationHost& host, const std::vector<ScriptCommand>& commands);

}  // namespace engine
