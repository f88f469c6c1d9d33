#include "engine/app/AutomationScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/ObjectPath.h"
#include "engine/app/SceneDump.h"
#include "engine/core/HelpText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// '\r' is in the set so that a script saved with Windows line endings still parses: "tap A/B \r"
// becomes "tap A/B". Text of nothing but blanks gives an empty string.
std::string trim(const std::string& text) {
  const char* space = " \t\r";
  size_t begin = text.find_first_not_of(space);
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(space);
  return text.substr(begin, end - begin + 1);
}

// The whole text as a number, nothing left over.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  // from_chars stops at the first character that does not fit, so `end` must reach the end of the
  // text: "1.5" read as an int stops at the dot and is refused. Leading blanks, a leading '+' and
  // values too large for T are refused as well.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Where a tap on the object lands, in screen pixels: its centre as drawn this frame.
bool centreOnScreen(World& world, GameObject& object, Vec2& pixel, std::string& error) {
  if (!object.activeInHierarchy()) {
    error = "'" + object.path() + "' is not visible (it or a parent is inactive)";
    return false;
  }
  // The mapping is built anew for each lookup, so the centre follows the object as the current
  // frame draws it, even when it has moved since the last command.
  const ViewMapping mapping = ViewMapping::of(world);
  const std::optional<DrawItem> item = drawItemOf(object, mapping);
  if (!item) {
    error = "'" + object.path() + "' is not visible";
    return false;
  }
  // toPixels is needed because the item's rectangle is in view units while the pointer takes
  // pixels. A pixel rectangle at (100, 200) sized 50x40 gives (125, 220).
  Rect px = mapping.toPixels(item->rect);
  pixel = {px.x + px.w / 2, px.y + px.h / 2};
  // The right and bottom edges are outside: on a screen 828 wide, x = 827.5 passes and x = 828 is
  // refused.
  if (pixel.x < 0 || pixel.y < 0 || pixel.x >= float(mapping.screenWidth) ||
      pixel.y >= float(mapping.screenHeight)) {
    error = "'" + object.path() + "' is not visible (its centre is off the screen)";
    return false;
  }
  // Both the clip and this centre are in the item's own units, so the unconverted rectangle is
  // used here, not `px`.
  if (item->clip && !item->clip->contains(item->rect.center())) {
    error = "'" + object.path() + "' is not visible (its centre is clipped by a scroll view)";
    return false;
  }
  return true;
}

bool writeText(const std::string& file, const std::string& text, std::string& error) {
  // Binary mode keeps "\n" as one byte on Windows too; an existing file is replaced. A failed open
  // leaves the stream in a failed state, so the test after the write reports it too.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    error = "could not write '" + file + "'";
    return false;
  }
  return true;
}

// Checks a command's argument before the run starts, so a bad line stops the script before it plays.
using ArgumentCheck = bool (*)(const std::string& argument, std::string& error);
// Carries out one command whose argument passed its check.
using Action = bool (*)(AutomationHost& host, const std::string& argument, std::string& error);

bool secondsArgument(const std::string& argument, std::string& error) {
  double seconds = 0;
  // from_chars also reads "nan" and "inf"; the range test turns both away, since a comparison with
  // NaN is false and infinity is above 3600.
  if (parseNumber(argument, seconds) && seconds >= 0 && seconds <= 3600) return true;
  error = "needs a number of seconds from 0 to 3600";
  return false;
}

bool framesArgument(const std::string& argument, std::string& error) {
  int frames = 0;
  // 216000 frames is the same limit as for seconds: 3600 seconds at 60 frames a second.
  if (parseNumber(argument, frames) && frames >= 0 && frames <= 216000) return true;
  error = "needs a whole number of frames";
  return false;
}

bool keyArgument(const std::string& argument, std::string& error) {
  if (argument == "back") return true;
  error = "the only key is 'back', not " + log::echo(argument);
  return false;
}

bool noArgument(const std::string& argument, std::string& error) {
  if (argument.empty()) return true;
  error = "takes no argument";
  return false;
}

// An object inside scroll views is brought into view first, as a player scrolls to what they mean to press:
// each scroll view above it, the innermost first, moves the least that shows it whole.
void scrollIntoView(GameObject& object) {
  for (GameObject* o = object.parent(); o; o = o->parent())
    if (auto* scroll = o->getComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled())
      if (!scroll->shows(object.worldRect())) scroll->reveal(object.worldRect());
}

// The centre of the object a path names, in screen pixels, when a finger could reach it; `scroll`: after
// bringing it into the scroll views it is in (a press that starts a gesture; not a move while held).
bool target(AutomationHost& host, const std::string& path, Vec2& pixel, std::string& error,
            bool scroll = false) {
  GameObject* object = findObjectByPath(host.world, path, error);
  if (object && scroll) scrollIntoView(*object);
  return object && centreOnScreen(host.world, *object, pixel, error);
}

// Frames go on until the game asks to quit: a quitting game draws no further frame.
void advance(AutomationHost& host, long long frames) {
  for (long long i = 0; i < frames && !host.world.platform().quitRequested; ++i) host.world.advanceFrames(1);
}

bool waitSeconds(AutomationHost& host, const std::string& argument, std::string&) {
  double seconds = 0;
  parseNumber(argument, seconds);
  advance(host, static_cast<long long>(std::ceil(seconds * Time::simulatedFrameRate - 1e-6)));
  return true;
}

bool advanceFrames(AutomationHost& host, const std::string& argument, std::string&) {
  int frames = 0;
  parseNumber(argument, frames);
  advance(host, frames);
  return true;
}

bool tap(AutomationHost& host, const std::string& path, std::string& error) {
  Vec2 pixel;
  if (!target(host, path, pixel, error, true)) return false;
  host.pointer.press(pixel);
  host.world.advanceFrames(1);
  host.pointer.release();
  host.world.advanceFrames(1);
  return true;
}

bool press(AutomationHost& host, const std::string& path, std::string& error) {
  Vec2 pixel;
  if (!target(host, path, pixel, error, true)) return false;
  host.pointer.press(pixel);
  host.world.advanceFrames(1);
  return true;
}

bool move(AutomationHost& host, const std::string& path, std::string& error) {
  // Tested before the path, so a move without a press reports that cause even when the path is
  // wrong too.
  if (!host.pointer.held()) {
    error = "the pointer is not held; 'press' first";
    return false;
  }
  Vec2 pixel;
  if (!target(host, path, pixel, error)) return false;
  host.pointer.moveTo(pixel);
  host.world.advanceFrames(1);
  return true;
}

bool release(AutomationHost& host, const std::string&, std::string&) {
  host.pointer.release();
  host.world.advanceFrames(1);
  return true;
}

// The argument is ignored because keyArgument accepts nothing but "back".
bool pressKey(AutomationHost& host, const std::string&, std::string&) {
  host.pointer.pressBack();
  host.world.advanceFrames(1);
  return true;
}

// The parser has trimmed the ends of the text but kept the blanks inside it, so "type  a  b" types
// "a  b".
bool typeText(AutomationHost& host, const std::string& text, std::string&) {
  host.pointer.typeText(text);
  host.world.advanceFrames(1);
  return true;
}

bool dump(AutomationHost& host, const std::string& file, std::string& error) {
  return writeText(file, dumpJson(dumpWorld(host.world), 2) + "\n", error);
}

bool screenshot(AutomationHost& host, const std::string& file, std::string& error) {
  // The callback is tested first because calling an empty std::function throws.
  if (host.screenshot && host.screenshot(file)) return true;
  error = "could not write the screenshot";
  return false;
}

// Every command a script knows: the parser, the runner and the help all read this table.
struct Verb {
  const char* name;
  // The argument as the help writes it; "" when the command takes none.
  const char* argument;
  const char* help;
  ArgumentCheck check;  // null: any argument that is not empty
  Action run;
};

constexpr Verb kVerbs[] = {
    {"wait", "SECONDS", "advance the clock (frames at 60 per second)", secondsArgument, waitSeconds},
    {"frames", "N", "advance N frames", framesArgument, advanceFrames},
    {"tap", "PATH", "press and release at the object's centre (one frame each), scrolled into view", nullptr, tap},
    {"press", "PATH", "press at the object's centre, scrolled into view", nullptr, press},
    {"move", "PATH", "move the held pointer to the object's centre", nullptr, move},
    {"release", "", "release the pointer", noArgument, release},
    {"key", "back", "the back key", keyArgument, pressKey},
    {"type", "TEXT", "type TEXT (the rest of the line) into the focused field", nullptr, typeText},
    {"dump", "FILE", "write the scene tree as JSON", nullptr, dump},
    {"screenshot", "FILE", "write the screen as PNG", nullptr, screenshot},
};

// The match is exact, including case: "Tap" is not found.
const Verb* findVerb(const std::string& name) {
  for (const Verb& verb : kVerbs)
    if (name == verb.name) return &verb;
  return nullptr;
}

bool checkArgument(const Verb& verb, const std::string& argument, std::string& error) {
  if (verb.check) return verb.check(argument, error);
  if (!argument.empty()) return true;
  error = "needs an argument (" + std::string(verb.argument) + ")";
  return false;
}

// The pointer leads into `commands`, so it holds as long as that vector is neither changed nor
// destroyed.
const GameScriptCommand* findGameCommand(const GameScriptCommands& commands, const std::string& name) {
  for (const GameScriptCommand& command : commands)
    if (name == command.verb) return &command;
  return nullptr;
}

// Applies the rule of checkArgument to a game command: an empty `argument` in its description
// means it takes none, otherwise the script must give one. The content itself is left to the
// command's `run`.
bool checkGameArgument(const GameScriptCommand& command, const std::string& argument, std::string& error) {
  if (command.argument.empty()) return noArgument(argument, error);
  if (!argument.empty()) return true;
  error = "needs an argument (" + command.argument + ")";
  return false;
}

std::string usageLine(const std::string& usage, const std::string& help) {
  return helpEntry(usage, help, 2, 22);
}

std::string lineLabel(const ScriptCommand& command) {
  return "line " + std::to_string(command.line) + " (" +
         log::echoText(command.verb + (command.argument.empty() ? "" : " " + command.argument)) + ")";
}

}  // namespace

std::string automationScriptHelp(const GameScriptCommands& gameCommands) {
  std::string help;
  for (const Verb& verb : kVerbs) {
    if (!help.empty()) help += "\n";
    // `*verb.argument` reads the first character, which is the terminator for "", so "release"
    // gets no trailing blank.
    help += usageLine(std::string(verb.name) + (*verb.argument ? " " : "") + verb.argument, verb.help);
  }
  for (const GameScriptCommand& command : gameCommands) {
    const std::string usage = command.verb + (command.argument.empty() ? "" : " ") + command.argument;
    help += "\n" + usageLine(usage, command.help);
  }
  return help;
}

// Stops at the first bad line. `commands` then still holds the lines before it, so a caller must
// look at `error` before playing them.
ParsedScript parseAutomationScript(const std::string& text, const GameScriptCommands& gameCommands) {
  ParsedScript parsed;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before blank lines and comments are skipped, so messages give the number an editor
    // shows.
    ++number;
    std::string line = trim(raw);
    // '#' starts a comment at the head of a line and nowhere else: in "tap A # x" the path is "A #
    // x".
    if (line.empty() || line[0] == '#') continue;
    // The first blank ends the verb and the rest is the argument: "wait  2" gives "wait" and "2".
    // Without a blank, substr(0, npos) takes the whole line, and the npos test below avoids
    // substr(npos), which would throw.
    size_t space = line.find_first_of(" \t");
    ScriptCommand command{number, line.substr(0, space),
                          space == std::string::npos ? "" : trim(line.substr(space))};
    const Verb* verb = findVerb(command.verb);
    // A built-in verb wins over a game command of the same name; runCommand looks them up in the
    // same order.
    const GameScriptCommand* gameCommand = verb ? nullptr : findGameCommand(gameCommands, command.verb);
    if (!verb && !gameCommand) {
      // One line, like every error: the commands by name (huruf --help explains each).
      std::string names;
      for (const Verb& v : kVerbs) names += std::string(names.empty() ? "" : ", ") + v.name;
      for (const GameScriptCommand& c : gameCommands) names += ", " + c.verb;
      parsed.error = "line " + std::to_string(number) + ": unknown command " + log::echo(command.verb) +
                     "; the commands are " + names;
      return parsed;
    }
    std::string error;
    if (verb ? !checkArgument(*verb, command.argument, error)
             : !checkGameArgument(*gameCommand, command.argument, error)) {
      parsed.error = lineLabel(command) + ": " + error;
      return parsed;
    }
    // Moved last, because the checks and the error label above still read the command.
    parsed.commands.push_back(std::move(command));
  }
  return parsed;
}

namespace {

// Carries out one command, the script's own or the game's; false with `error` set when it could not.
bool runCommand(AutomationHost& host, const ScriptCommand& command, std::string& error) {
  if (const Verb* verb = findVerb(command.verb))
    return checkArgument(*verb, command.argument, error) && verb->run(host, command.argument, error);
  // Looks in the host's list, so the host must hold the game commands the script was parsed with.
  // An entry whose `run` is empty passes the parser but is refused here.
  const GameScriptCommand* gameCommand = findGameCommand(host.gameCommands, command.verb);
  if (!gameCommand || !gameCommand->run) {
    error = "unknown command";
    return false;
  }
  return checkGameArgument(*gameCommand, command.argument, error) &&
         gameCommand->run(host.world, command.argument, error);
}

}  // namespace

std::string runAutomationScript(AutomationHost& host, const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& command : commands) {
    // Commands may come from elsewhere than the parser: they are checked again.
    std::string error;
    if (!runCommand(host, command, error)) return lineLabel(command) + ": " + error;
    log::info("script line " + std::to_string(command.line) + ": " + command.verb +
              (command.argument.empty() ? "" : " " + command.argument));
    // The game quit (the back key on the main menu): the run ends as the app would, and well.
    if (host.world.platform().quitRequested) {
      log::info("script line " + std::to_string(command.line) + ": the game quit; the run ends here");
      return {};
    }
  }
  return {};
}

}  // namespace engine
