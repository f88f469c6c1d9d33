#include "engine/app/AutomationScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/app/ObjectPath.h"
#include "engine/app/SceneDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/DrawList.h"

namespace engine {
namespace {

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
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

struct Verb {
  const char* verb;
  bool needsArgument;
};
constexpr Verb kVerbs[] = {{"wait", true}, {"frames", true},    {"tap", true}, {"press", true},
                           {"move", true}, {"release", false},  {"key", true}, {"type", true},
                           {"dump", true}, {"screenshot", true}};

// Where a tap on the object lands, in screen pixels: its centre as drawn this frame.
bool centreOnScreen(World& world, GameObject& object, Vec2& pixel, std::string& error) {
  if (!object.activeInHierarchy()) {
    error = "'" + pathOf(object) + "' is not visible (it or a parent is inactive)";
    return false;
  }
  const ViewMapping mapping = ViewMapping::of(world);
  const std::optional<DrawItem> item = drawItemOf(object, mapping);
  if (!item) {
    error = "'" + pathOf(object) + "' is not visible";
    return false;
  }
  Rect px = mapping.toPixels(item->rect);
  pixel = {px.x + px.w / 2, px.y + px.h / 2};
  if (pixel.x < 0 || pixel.y < 0 || pixel.x >= float(mapping.screenWidth) ||
      pixel.y >= float(mapping.screenHeight)) {
    error = "'" + pathOf(object) + "' is not visible (its centre is off the screen)";
    return false;
  }
  if (item->clip && !item->clip->contains(item->rect.center())) {
    error = "'" + pathOf(object) + "' is not visible (its centre is clipped by a scroll view)";
    return false;
  }
  return true;
}

bool writeText(const std::string& file, const std::string& text, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    error = "could not write '" + file + "'";
    return false;
  }
  return true;
}

}  // namespace

ParsedScript parseAutomationScript(const std::string& text) {
  ParsedScript parsed;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    size_t space = line.find_first_of(" \t");
    ScriptCommand command{number, line.substr(0, space),
                          space == std::string::npos ? "" : trim(line.substr(space))};
    const Verb* known = nullptr;
    for (const Verb& v : kVerbs)
      if (command.verb == v.verb) known = &v;
    if (!known) {
      parsed.error = "line " + std::to_string(number) + ": unknown command '" + command.verb + "'";
      return parsed;
    }
    if (known->needsArgument && command.argument.empty()) {
      parsed.error = "line " + std::to_string(number) + ": '" + command.verb + "' needs an argument";
      return parsed;
    }
    if (command.verb == "key" && command.argument != "back") {
      parsed.error =
          "line " + std::to_string(number) + ": the only key is 'back', not '" + command.argument + "'";
      return parsed;
    }
    parsed.commands.push_back(std::move(command));
  }
  return parsed;
}

std::string runAutomationScript(AutomationHost& host, const std::vector<ScriptCommand>& commands) {
  World& world = host.world;
  for (const ScriptCommand& c : commands) {
    std::string error;
    auto failed = [&] {
      return "line " + std::to_string(c.line) + " (" + c.verb + " " + c.argument + "): " + error;
    };
    auto target = [&](Vec2& pixel) {
      GameObject* object = findObjectByPath(world, c.argument, error);
      return object && centreOnScreen(world, *object, pixel, error);
    };
    Vec2 pixel;
    if (c.verb == "wait") {
      double seconds = 0;
      if (!parseNumber(c.argument, seconds) || !(seconds >= 0) || seconds > 3600) {
        error = "needs a number of seconds from 0 to 3600";
        return failed();
      }
      world.advanceSeconds(seconds);
    } else if (c.verb == "frames") {
      int frames = 0;
      if (!parseNumber(c.argument, frames) || frames < 0 || frames > 216000) {
        error = "needs a whole number of frames";
        return failed();
      }
      world.advanceFrames(frames);
    } else if (c.verb == "tap") {
      if (!target(pixel)) return failed();
      host.pointer.press(pixel);
      world.advanceFrames(1);
      host.pointer.release();
      world.advanceFrames(1);
    } else if (c.verb == "press") {
      if (!target(pixel)) return failed();
      host.pointer.press(pixel);
      world.advanceFrames(1);
    } else if (c.verb == "move") {
      if (!host.pointer.held()) {
        error = "the pointer is not held; 'press' first";
        return failed();
      }
      if (!target(pixel)) return failed();
      host.pointer.moveTo(pixel);
      world.advanceFrames(1);
    } else if (c.verb == "release") {
      host.pointer.release();
      world.advanceFrames(1);
    } else if (c.verb == "key") {
      host.pointer.pressBack();
      world.advanceFrames(1);
    } else if (c.verb == "type") {
      host.pointer.typeText(c.argument);
      world.advanceFrames(1);
    } else if (c.verb == "dump") {
      if (!writeText(c.argument, dumpWorld(world).dump(2, ' ', false, Json::error_handler_t::replace) + "\n",
                     error))
        return failed();
    } else if (c.verb == "screenshot") {
      if (!host.screenshot || !host.screenshot(c.argument)) {
        error = "could not write the screenshot";
        return failed();
      }
    }
    log::info("script line " + std::to_string(c.line) + ": " + c.verb +
              (c.argument.empty() ? "" : " " + c.argument));
  }
  return {};
}

}  // namespace engine
