/*
 * Screens links by scheme and shape, then records them and passes them to an opener callback if
 * one is set. open() asks refusal() for a reason first: a non-empty one is logged and ends the
 * call, so opened_ and the opener receive accepted links only. Both allowScheme() and refusal()
 * lower-case the scheme, so the comparison ignores case.
 */
#include "engine/core/Links.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

// What a refusal line echoes of the link: enough to find it, never a flood.
constexpr std::size_t kEchoed = 200;

// A control byte becomes \x and two hex digits: a newline, byte 10, comes out as \x0a. The
// unsigned cast keeps bytes from 0x80 up, negative where char is signed, out of the control range.
std::string echo(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, kEchoed)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  if (url.size() > kEchoed) out += "... (" + std::to_string(url.size()) + " bytes)";
  return out;
}

bool isSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

}  // namespace

Links::Links() : schemes_{"http", "https"} {}

void Links::allowScheme(std::string scheme) {
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  schemes_.insert(std::move(scheme));
}

std::string Links::refusal(std::string_view url) const {
  if (url.empty()) return "it is empty";
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return "it holds a space or a control character";
  }
  const std::size_t colon = url.find(':');
  // The scheme needs a letter first and at least one character before the colon, so ":x" and
  // "1a:x" both stop here.
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])) ||
      !std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), isSchemeChar))
    return "it does not start with a scheme such as https:";
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!schemes_.count(scheme)) return "its scheme '" + scheme + "' is not one the game opens";
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.substr(0, 2) != "//" || rest.size() == 2 || rest[2] == '/') return "it names no host";
  } else if (rest.empty()) {
    return "it has nothing after its scheme";
  }
  return {};
}

void Links::open(const std::string& url) {
  if (const std::string why = refusal(url); !why.empty()) {
    log::error("A link was not opened because " + why + ": '" + echo(url) + "'; check the build settings");
    return;
  }
  // Recorded before the opener runs, so the entry stays whatever the opener does.
  opened_.push_back(url);
  if (!opener_) {
    log::info("Link recorded, not opened (no system opener in this run): " + url);
    return;
  }
  opener_(url);
}

}  // namespace engine
