// Links: opening a web address, an app's deep link or a store page, a per-world service. A world opens
// nothing on its own: it records the link and logs it, which is what headless runs and tests need; the
// windowed app hands links to the system (useSystem). Only well-formed links of an allowed scheme are
// opened or recorded (http and https, plus the app schemes the game allows); anything else is refused
// with a log line, so text from a settings file can never reach the system's URL handler as an option.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Links {
 public:
  using Opener = std::function<void(const std::string& url)>;

  Links();
  // Opens (or records) the link; a link that is empty, malformed or of a scheme not allowed is refused.
  void open(const std::string& url);
  // Every link accepted so far, in order, whether or not the system was asked to open it.
  const std::vector<std::string>& opened() const { return opened_; }
  // Hands accepted links to the system (SDL_OpenURL) from now on.
  void useSystem();
  // Hands accepted links to `opener` instead (null: record only).
  void setOpener(Opener opener) { opener_ = std::move(opener); }
  // Lower-case scheme without the colon, e.g. "market".
  void allowScheme(std::string scheme);

  // Why the link may not be opened, or the empty text when it may.
  std::string refusal(std::string_view url) const;

 private:
  std::set<std::string, std::less<>> schemes_;
  std::vector<std::string> opened_;
  Opener opener_;
};

}  // namespace engine
