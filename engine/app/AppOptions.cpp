/*
 * Turns the command line into the options a run is started with, or into one error text. A single
 * pass reads the arguments from left to right; an option that takes a value consumes the next
 * argument, and number values go through strict helpers that refuse leftover characters. The first
 * problem ends the pass with the error set and the options only partly filled, so a caller must
 * check the error before it uses them, as runApp does. When an option is repeated, the later value
 * replaces the earlier one.
 */
#include "engine/app/AppOptions.h"

#include <charconv>

namespace engine {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The end check refuses text that only begins with a number: from "12ab" from_chars reads 12 and
  // stops at the a.
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parseScreen(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  // For "828x1792" the x is at index 3, giving "828" and "1792". A second x stays in the height's
  // text, so "828x1792x2" fails there. Width may already be written when the height is refused.
  return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width > 0 &&
         height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

const char* appUsage() {
  return "usage: huruf [--headless] [--script FILE] [--data-dir DIR] [--platform NAME] [--seed N] [--screen WxH]\n"
         "             [--assets DIR] [--frames N] [--scene NAME] [--step N] [--store OPTIONS] [--ads OPTIONS] [--show-redraws]"
         " [--quit-after S]";
}

ParsedOptions parseAppOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  AppOptions& o = parsed.options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        parsed.error = arg + " needs a value";
        return false;
      }
      // Moving i here keeps the loop from reading the value as an option of its own. Whatever
      // follows is taken, so "--script --headless" names a script "--headless".
      out = arguments[++i];
      // An empty value would quietly mean the default (the real per-user folder for --data-dir).
      if (out.empty()) {
        parsed.error = arg + " needs a value, not an empty text";
        return false;
      }
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--script") {
      if (!value(o.script)) break;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) break;
    } else if (arg == "--scene") {
      if (!value(o.scene)) break;
    } else if (arg == "--assets") {
      if (!value(o.assets)) break;
    } else if (arg == "--platform") {
      if (!value(v)) break;
      bool ok = false;
      RuntimePlatform p = platformFromName(v, &ok);
      if (!ok) {
        parsed.error = "unknown platform '" + v + "' (android, ios, linux, windows, osx)";
        break;
      }
      o.platform = p;
    } else if (arg == "--seed") {
      if (!value(v)) break;
      std::uint64_t seed = 0;
      if (!parseNumber(v, seed)) {
        parsed.error = "--seed needs a whole number, not '" + v + "'";
        break;
      }
      o.seed = seed;
    } else if (arg == "--screen") {
      if (!value(v)) break;
      if (!parseScreen(v, o.screenWidth, o.screenHeight)) {
        parsed.error = "--screen needs WIDTHxHEIGHT in pixels, like 828x1792, not '" + v + "'";
        break;
      }
    } else if (arg == "--show-redraws") {
      o.showRedraws = true;
    } else if (arg == "--step") {
      if (!value(v)) break;
      if (!parseNumber(v, o.step) || o.step < 1) {
        parsed.error = "--step needs a step number from 1, not '" + v + "'";
        break;
      }
    } else if (arg == "--quit-after") {
      if (!value(v)) break;
      // Written as a negated comparison so that "nan", which from_chars accepts for a double, is
      // refused too: every comparison with it is false.
      if (!parseNumber(v, o.quitAfter) || !(o.quitAfter > 0)) {
        parsed.error = "--quit-after needs a number of seconds above 0, not '" + v + "'";
        break;
      }
    } else if (arg == "--frames") {
      if (!value(v)) break;
      if (!parseNumber(v, o.frames) || o.frames < 0) {
        parsed.error = "--frames needs a whole number, not '" + v + "'";
        break;
      }
    } else if (arg == "--store") {
      if (!value(v)) break;
      purchasing::ParsedStoreOptions store = purchasing::parseLocalStoreOptions(v);
      if (!store.error.empty()) {
        parsed.error = "--store: " + store.error;
        break;
      }
      o.store = std::move(store.options);
    } else if (arg == "--ads") {
      if (!value(v)) break;
      ads::ParsedAdOptions ads = ads::parseLocalAdOptions(v);
      if (!ads.error.empty()) {
        parsed.error = "--ads: " + ads.error;
        break;
      }
      o.ads = ads.options;
    } else {
      parsed.error = "unknown option '" + arg + "'";
      break;
    }
  }
  // Only the headless run plays a script, so naming one selects that mode. Done after the loop, it
  // holds wherever --script stood among the arguments.
  if (parsed.error.empty() && !o.script.empty() && !o.headless) o.headless = true;
  return parsed;
}

}  // namespace engine
