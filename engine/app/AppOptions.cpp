/*
 * Turns the command line into an AppOptions and writes the usage text. parseAppOptions walks the
 * arguments from left to right, looks each one up by its exact name and hands its value to that
 * option's apply function, which either changes the options or returns the reason for refusal. The
 * first refusal ends the walk, so the options are meaningful only while the returned error is
 * empty. appUsage goes through the same table in its own order, so an option added there is both
 * parsed and listed.
 */
#include "engine/app/AppOptions.h"

#include <charconv>

#include "engine/core/HelpText.h"

namespace engine {
namespace {

// Accepts the text only if from_chars consumes all of it: "12x" stops at the x and is refused, as
// are an empty text, a leading space or plus sign, and a number out of T's range. On "12x" the 12
// has already been written to out, so callers must go by the result and not by out.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Splits at the first x: "828x1792" gives 828 and 1792, while "800x600x2" fails because "600x2" is
// not a number. Each side must be from 1 to 16384. A refused text may still have changed width or
// height.
bool parseScreen(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width > 0 &&
         height > 0 && width <= 16384 && height <= 16384;
}

// "T,B,L,R": four insets in canvas units, none negative and each under half the design's height.
bool parseSafeArea(const std::string& text, SafeInsets& out) {
  // Collected here first, so that out stays untouched unless all four numbers pass.
  float values[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The last number runs to the end of the text, so a fifth one is refused: in "1,2,3,4,5" the
    // last piece is "4,5", which does not parse. Too few commas end in npos.
    const size_t comma = i < 3 ? text.find(',', start) : text.size();
    if (comma == std::string::npos) return false;
    // Written so that a "nan" is refused too.
    if (!parseNumber(text.substr(start, comma - start), values[i]) || !(values[i] >= 0 && values[i] < 448))
      return false;
    start = comma + 1;
  }
  out = {values[0], values[1], values[2], values[3]};
  return true;
}

// One option of the binary: how --help writes it and what it does to the options. The help and the parser
// read this one table.
struct AppOption {
  // Compared with the whole argument, so the value must be the next argument: "--seed=5" matches
  // no option.
  const char* name;
  // The value as the help writes it ("FILE"); empty for a flag.
  const char* argument;
  std::string help;
  // Lines of their own under the option (the keys of --store and --ads).
  std::string details;
  // Takes the value (empty for a flag); returns why it is refused, or an empty text.
  std::string (*apply)(AppOptions& o, const std::string& value);
};

// A value kept as given, and a flag: most options are one of them.
template <std::string AppOptions::*field>
std::string setText(AppOptions& o, const std::string& value) {
  // The field is a template argument, not a captured value, so each instance is a plain function
  // that fits the apply pointer.
  o.*field = value;
  return {};
}

template <bool AppOptions::*field>
std::string setFlag(AppOptions& o, const std::string&) {
  // A flag can only be switched on; the value is ignored, since the parser passes an empty text.
  o.*field = true;
  return {};
}

// The help column of the options, and the indent of the --store and --ads keys under them.
constexpr size_t kHelpColumn = 24;
constexpr size_t kKeyIndent = 4;

// The key list is made against an options object; a throwaway one will do, since only the help
// text leaves this function.
std::string storeKeysHelp() {
  purchasing::LocalStoreOptions scratch;
  return optionListHelp(purchasing::localStoreOptionKeys(scratch), kKeyIndent, kHelpColumn);
}

std::string adKeysHelp() {
  ads::LocalAdOptions scratch;
  return optionListHelp(ads::localAdOptionKeys(scratch), kKeyIndent, kHelpColumn);
}

// Built on the first call and kept until the program ends, so the pointers findOption returns stay
// valid. The lambdas must capture nothing, because apply is a plain function pointer.
const std::vector<AppOption>& appOptionTable() {
  static const std::vector<AppOption> table = {
      {"--headless", "", "no window: draw off-screen on the simulated clock (60 frames a second)", "",
       setFlag<&AppOptions::headless>},
      {"--script", "FILE",
       "play the automation script FILE (commands below, at most 1 MiB), then quit;\nimplies --headless", "",
       setText<&AppOptions::script>},
      {"--frames", "N", "headless without a script: frames to run before quitting (default 60)", "",
       [](AppOptions& o, const std::string& v) {
         // Zero is allowed: the headless run then stops after the two frames that open the first
         // scene.
         if (parseNumber(v, o.frames) && o.frames >= 0) return std::string();
         return "--frames needs a whole number, not '" + v + "'";
       }},
      {"--data-dir", "DIR", "keep the progress store in DIR instead of the per-user data folder", "",
       setText<&AppOptions::dataDir>},
      {"--assets", "DIR",
       "the assets folder (else HURUF_ASSETS, else assets/ beside the binary,\nelse ../share/huruf/assets "
       "from the binary's folder)",
       "", setText<&AppOptions::assets>},
      {"--sync", "URL",
       "sync progress with the cloud-save service at URL (https); headless runs\nsync only when given one",
       "",
       [](AppOptions& o, const std::string& v) {
         if (v.rfind("https://", 0) == 0 && v.size() > 8) {
           o.sync = v;
           return std::string();
         }
         return "--sync needs an https address, like https://127.0.0.1:8443, not '" + v + "'";
       }},
      {"--platform", "NAME", "run as that platform: " + platformNames(), "",
       [](AppOptions& o, const std::string& v) {
         bool ok = false;
         // The result counts only when ok is set; a refused name leaves the platform as it was.
         const RuntimePlatform p = platformFromName(v, &ok);
         if (!ok) return "unknown platform '" + v + "' (" + platformNames() + ")";
         o.platform = p;
         return std::string();
       }},
      {"--seed", "N", "the run's random seed (a whole number)", "",
       [](AppOptions& o, const std::string& v) {
         // Unsigned, so a minus sign is refused, and the seed is stored only once it has parsed in
         // full.
         std::uint64_t seed = 0;
         if (!parseNumber(v, seed)) return "--seed needs a whole number, not '" + v + "'";
         o.seed = seed;
         return std::string();
       }},
      {"--screen", "WxH", "the screen in pixels (default 828x1792 headless; a window fits the desktop)", "",
       [](AppOptions& o, const std::string& v) {
         if (parseScreen(v, o.screenWidth, o.screenHeight)) return std::string();
         return "--screen needs WIDTHxHEIGHT in pixels, like 828x1792, not '" + v + "'";
       }},
      {"--safe-area", "T,B,L,R",
       "the screen's safe insets in canvas units: top, bottom, left, right\n(a notch, a home indicator; "
       "default: what the platform reports)",
       "",
       [](AppOptions& o, const std::string& v) {
         if (parseSafeArea(v, o.safeArea)) return std::string();
         return "--safe-area needs four numbers from 0 below 448, like 47,34,0,0, not '" + v + "'";
       }},
      {"--scene", "NAME", "open this scene once the first scene has started (scenes below)", "",
       setText<&AppOptions::scene>},
      {"--step", "N", "open step N of the map at start (for level authors and benchmarks)", "",
       [](AppOptions& o, const std::string& v) {
         if (parseNumber(v, o.step) && o.step >= 1) return std::string();
         return "--step needs a step number from 1, not '" + v + "'";
       }},
      {"--date", "YYYY-MM-DD", "take this date for today (the daily puzzle), for testing", "",
       [](AppOptions& o, const std::string& v) {
         // Assigned before the check, so a refused date leaves the field empty; the error then
         // stops the parse.
         o.date = LocalDate::parse(v);
         if (o.date) return std::string();
         return "--date needs a real date as YYYY-MM-DD, like 2027-01-02, not '" + v + "'";
       }},
      {"--store", "OPTIONS",
       "how the local store behaves: KEY=VALUE,... (init=ok,latency=0.5,purchase=sheet)", storeKeysHelp(),
       [](AppOptions& o, const std::string& v) {
         purchasing::ParsedStoreOptions store = purchasing::parseLocalStoreOptions(v);
         if (!store.error.empty()) return "--store: " + store.error;
         // Replaces the store options as a whole: a second --store does not add to the keys of the
         // first.
         o.store = std::move(store.options);
         return std::string();
       }},
      {"--ads", "OPTIONS",
       "how the local adverts and consent behave: KEY=VALUE,... (fill=ok,consent=required)", adKeysHelp(),
       [](AppOptions& o, const std::string& v) {
         ads::ParsedAdOptions ads = ads::parseLocalAdOptions(v);
         if (!ads.error.empty()) return "--ads: " + ads.error;
         // As with --store, the last --ads given replaces any earlier one entirely.
         o.ads = ads.options;
         return std::string();
       }},
      {"--show-redraws", "",
       "in a window: log each second the frames presented and the longest,\nand how long the first frame "
       "of each scene took",
       "", setFlag<&AppOptions::showRedraws>},
      {"--quit-after", "SECONDS", "in a window: close it after that many seconds (benchmarks)", "",
       [](AppOptions& o, const std::string& v) {
         if (parseNumber(v, o.quitAfter) && o.quitAfter > 0) return std::string();
         return "--quit-after needs a number of seconds above 0, not '" + v + "'";
       }},
      {"--help", "", "this text (also -h)", "", setFlag<&AppOptions::help>},
  };
  return table;
}

const AppOption* findOption(const std::string& name) {
  const std::string wanted = name == "-h" ? "--help" : name;
  for (const AppOption& option : appOptionTable())
    if (wanted == option.name) return &option;
  return nullptr;
}

}  // namespace

std::string appUsage(const std::vector<std::string>& sceneNames) {
  std::string usage = "usage: huruf [OPTION]...\nOptions (no value may be empty):";
  for (const AppOption& option : appOptionTable()) {
    // The space is added only before a value: "--script FILE", but plain "--headless".
    const std::string name = std::string(option.name) + (*option.argument ? " " : "") + option.argument;
    usage += "\n" + helpEntry(name, option.help, 2, kHelpColumn);
    if (!option.details.empty()) usage += "\n" + option.details;
  }
  if (!sceneNames.empty()) {
    usage += "\n\nScenes (--scene NAME):\n ";
    for (const std::string& scene : sceneNames) usage += " " + scene;
  }
  return usage;
}

// Expects the arguments without the program's name. When an option is repeated, the later one is
// applied over the earlier.
ParsedOptions parseAppOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  for (size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
    const std::string& arg = arguments[i];
    const AppOption* option = findOption(arg);
    if (!option) {
      parsed.error = "unknown option '" + arg + "'";
      break;
    }
    std::string value;
    if (*option->argument) {
      if (i + 1 >= arguments.size()) {
        parsed.error = arg + " needs a value";
        break;
      }
      // Advancing i here makes the loop skip the value. The value is taken whatever it looks like,
      // so "--script --headless" names a file called "--headless".
      value = arguments[++i];
      // An empty value would quietly mean the default (the real per-user folder for --data-dir).
      if (value.empty()) {
        parsed.error = arg + " needs a value, not an empty text";
        break;
      }
    }
    parsed.error = option->apply(parsed.options, value);
  }
  AppOptions& o = parsed.options;
  // Done after the loop, so --script implies headless wherever it stands among the arguments.
  if (parsed.error.empty() && !o.script.empty() && !o.headless) o.headless = true;
  return parsed;
}

}  // namespace engine
